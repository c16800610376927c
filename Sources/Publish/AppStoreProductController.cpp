#include "Publish/AppStoreProductController.h"

#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "Platform/Localized.h"

#include <QLabel>
#include <QStackedWidget>

namespace {

QWidget* messagePage(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #55595f; background: #f3f4f6; padding: 40px;"));
    return label;
}

}

AppStoreProductController* AppStoreProductController::sharedController()
{
    static AppStoreProductController* instance = new AppStoreProductController; // kept for the whole run
    return instance;
}

void AppStoreProductController::makeView()
{
    if (m_view)
        return;
    m_view = new QStackedWidget;
    m_view->setObjectName(QStringLiteral("AppStoreProduct"));
    m_view->addWidget(messagePage(Localized(QStringLiteral("APPSTORE_APP_NOT_ON_SERVER"))));
    m_view->addWidget(messagePage(QString()));
    m_view->addWidget(messagePage(Localized(QStringLiteral("APPSTORE_SIGN_IN"))));
}

QWidget* AppStoreProductController::view()
{
    makeView();
    return m_view;
}

void AppStoreProductController::loginIfNeeded()
{
    makeView();
    MainWindowController* window = MainWindowController::existingController();
    const OneProject* project = window ? window->oneProject() : nullptr;
    if (!project || project->serverAppID() <= 0)
        m_page = Page::NotOnServer;
    else if (!window->orvalisToken().isEmpty())
        m_page = Page::Listing;
    else
        m_page = Page::SignIn;
    m_view->setCurrentIndex(int(m_page));
}
