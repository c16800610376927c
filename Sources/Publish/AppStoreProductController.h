#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class QStackedWidget;
class QWidget;

// The app-store listing tab. It shows one of three pages: the app is not on
// the maker's service yet, the listing, or the sign-in to the service.
//
// The listing's own page is still an empty page.
class AppStoreProductController : public QObject {
public:
    enum class Page { NotOnServer, Listing, SignIn };

    // The one listing editor, made on first use and kept for the whole run.
    static AppStoreProductController* sharedController();

    QWidget* view();
    // Shows the page the open project calls for.
    void loginIfNeeded();
    Page page() const { return m_page; }

private:
    AppStoreProductController() = default;
    void makeView();

    QPointer<QStackedWidget> m_view;
    Page m_page = Page::NotOnServer;
};
