#include "Feeds/AuthorizeSoundCloudWindow.h"

AuthorizeSoundCloudWindow::AuthorizeSoundCloudWindow(const QUrl& authorizeURL, Completion completion, QWidget* parent)
    : AuthorizeSheet(authorizeURL, std::move(completion), parent)
{
    shared<AuthorizeSoundCloudWindow>() = this;
}

AuthorizeSoundCloudWindow* AuthorizeSoundCloudWindow::initWithURL(const QString& address, Completion completion, QWidget* parent)
{
    return create<AuthorizeSoundCloudWindow>(address, std::move(completion), parent);
}

AuthorizeSoundCloudWindow* AuthorizeSoundCloudWindow::sharedController()
{
    return shared<AuthorizeSoundCloudWindow>().data();
}
