#include "Feeds/AuthorizeInstagramWindow.h"

AuthorizeInstagramWindow::AuthorizeInstagramWindow(const QUrl& authorizeURL, Completion completion, QWidget* parent)
    : AuthorizeSheet(authorizeURL, std::move(completion), parent)
{
    shared<AuthorizeInstagramWindow>() = this;
}

AuthorizeInstagramWindow* AuthorizeInstagramWindow::initWithURL(const QString& address, Completion completion, QWidget* parent)
{
    return create<AuthorizeInstagramWindow>(address, std::move(completion), parent);
}

AuthorizeInstagramWindow* AuthorizeInstagramWindow::sharedController()
{
    return shared<AuthorizeInstagramWindow>().data();
}
