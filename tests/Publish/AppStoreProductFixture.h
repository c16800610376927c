/*
 * Prepares each listing test. SetUp points the HTTP client at a loopback HTTPS server through
 * ORVALIS_WEBAPI_HOST and trusts that server's certificate, swaps in an in-memory secret store,
 * and resets the shared main window, project and publish session. It then routes the login, user
 * and app answers and installs the fake listing service holding version languages 11 (English) and
 * 12 (French). The page under test is created last, with its alerts captured into a list instead
 * of shown. The helpers read the server's request log and the page's rows, pop-up and selection,
 * and wait for the page to go quiet; signIn() types an account and waits until the listing has
 * loaded with no alert.
 */
#pragma once

// A listing page against the web API on a loopback server, with a main
// window whose project has an app on the service.
#include "AppStoreListingService.h"

#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"
#include "Platform/SecretStore.h"
#include "Platform/UserDefaults.h"
#include "Publish/AppStoreLanguageCellView.h"
#include "Publish/AppStoreProductController.h"
#include "Publish/PublishManager.h"
#include "support/TestEventLoop.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using Service = AppStoreListingService;

inline void snapshot(QWidget* view, const QString& name)
{
    // Pictures are written only when this variable names a folder, so tests run without anywhere
    // to store them.
    const QByteArray folder = qgetenv("ORVALIS_SNAPSHOT_DIR");
    if (!folder.isEmpty())
        Image::fromWidget(view).pixels().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

inline QVariantMap englishTexts()
{
    // All five listing texts; record 12 in SetUp gets only a description and keywords, so a test
    // can check that missing texts show as empty.
    return {{"id_language", 1}, {"description", "A trip app"}, {"new_description", "Faster maps"},
            {"keywords", "trip,maps"}, {"support_url", "https://help.test"}, {"marketing_url", "https://trip.test"}};
}

class AppStoreProductTest : public ::testing::Test {
protected:
    // HTTPS server on a port of its own choosing, whose CA certificate SetUp adds to the shared
    // client's trusted set.
    LocalHttpServer web{LocalHttpServer::Scheme::Https};
    Service service;
    QTemporaryDir folder;
    // Not owned: sharedController() returns the shared instance, which is why SetUp resets its
    // token and project for every test.
    MainWindowController* main = nullptr;
    // Points into the store handed to SecretStore::setShared, which owns it from then on.
    InMemorySecretStore* secrets = nullptr;
    std::unique_ptr<AppStoreProductController> page;
    QStringList alerts; // "message | informative text"

    void SetUp() override
    {
        HTTPClient::shared().addTrustedCertificate(web.caCertificate());
        // The port can differ between tests, so the host is set again each time from the current
        // server.
        qputenv("ORVALIS_WEBAPI_HOST", QString("127.0.0.1:%1").arg(web.port()).toUtf8());
        auto store = std::make_unique<InMemorySecretStore>();
        secrets = store.get();
        SecretStore::setShared(std::move(store));
        // Clears any remembered account so the sign-in fields start empty unless a test stores
        // one.
        UserDefaults::standardUserDefaults().removeObjectForKey("SubmitLogin");

        main = MainWindowController::sharedController();
        main->setOrvalisToken("");
        OneProject* project = main->oneProject();
        project->setSavePath(folder.filePath("Trip"));
        QDir().mkpath(project->projectPath()); // the bundle, as New makes it
        project->setServerAppID(5);
        // Sign-in looks up the account in this map; a test that maps only another account to app 5
        // sees the page stop before loading any languages.
        project->setServerAppIDs({{"ann", 5}});

        PublishManager& session = PublishManager::sharedManager();
        session.setToken("");
        session.setAccount("");
        session.setAppsOnServer({});
        session.setAppToPush({});

        web.route("GET", "/rest/login", Service::success(Service::Members, "login", Service::first("login", QVariantMap{{"token", "tok-1"}})));
        // keyed gives {"number": 1, "app": {...}}; the next line moves that map under "apps", so
        // the answer reads {"number": 1, "apps": {"app": {"key_0": …}}}.
        QVariantMap apps = Service::keyed("app", {QVariantMap{{"id_app", "5"}, {"id_version", 50}}});
        apps.insert("apps", QVariantMap{{"app", apps.take("app")}});
        web.route("GET", "/rest/getuser", Service::success(Service::Members, "getUser", apps));
        // Version 50 given here is the one the page lists languages for.
        web.route("GET", "/rest/viewapp",
                  Service::success(Service::Apps, "viewAppDetails",
                                   Service::first("viewapp", QVariantMap{{"id_app", "5"}, {"id_version", "50"}})));
        service.install(web);
        // Ids 11 and 12 lie below the service's first new id, 100, so languages added by a test
        // never collide with them.
        service.addRecord(11, englishTexts());
        service.addRecord(12, {{"id_language", 2}, {"description", "Une appli"}, {"keywords", "voyage"}});

        page = std::make_unique<AppStoreProductController>();
        // Records each alert as "message | informative", dropping the third argument, so tests
        // split it on " | ".
        page->setAlertPresenter([this](const QString& message, const QString& informative, const QString&) {
            alerts << message + " | " + informative;
        });
        // A fixed size keeps the geometry checks and snapshots repeatable.
        page->view()->resize(1100, 860);
        page->view()->show();
    }

    void TearDown() override
    {
        web.shutdown(); // its routes read the service, declared after it
        // The page goes while the shared main window it reads still exists.
        page.reset();
        main->setOrvalisToken("");
        qunsetenv("ORVALIS_WEBAPI_HOST");
    }

    QStringList paths() const
    {
        QStringList list;
        // Requests come back in arrival order, so the list shows the order in which the page
        // asked.
        for (const LocalHttpServer::Request& request : web.requests())
            list << QString::fromLatin1(request.path);
        return list;
    }

    QList<LocalHttpServer::Request> requestsTo(const QString& path) const
    {
        QList<LocalHttpServer::Request> found;
        // Paths are compared as Latin-1 bytes, the form in which the server keeps them.
        for (const LocalHttpServer::Request& request : web.requests())
            if (request.path == path.toLatin1())
                found << request;
        return found;
    }

    QStringList labels() const
    {
        QStringList list;
        // A cell deleted since the list was taken shows as "<gone>", so the helper never
        // dereferences it.
        for (const QPointer<AppStoreLanguageCellView>& cell : page->cellViews())
            list << (cell ? cell->language() : "<gone>");
        return list;
    }

    QStringList popUp() const
    {
        QStringList list;
        for (int i = 0; i < page->oLanguageButton()->count(); ++i)
            list << page->oLanguageButton()->itemText(i);
        return list;
    }

    int selectedRow() const
    {
        const QModelIndexList rows = page->oLanguagesTableView()->selectionModel()->selectedRows();
        // -1 means no row is selected, as after the last language is removed.
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    // Waits until no overlay is shown, no screenshot is awaited and no request is answered for a moment.
    bool settled()
    {
        // Starting at -1, which no count can equal, makes the first poll never quiet, so a second
        // poll always follows.
        qsizetype seen = -1;
        return waitUntil([&] {
            const qsizetype now = web.requests().size();
            // Quiet needs the request count to match the previous poll's, 30 ms earlier, with no
            // overlay shown and no screenshot awaited.
            const bool quiet = now == seen && page->overlayStatus().isNull() && page->screenshotsToDownload().isEmpty();
            seen = now;
            if (!quiet)
                spinFor(30);
            return quiet;
        });
    }

    void typeSignIn(const QString& account, const QString& password)
    {
        // loginIfNeeded chooses the view; if it is not the sign-in view, the ASSERT returns from
        // this helper only, and the calling test carries on.
        page->loginIfNeeded();
        ASSERT_EQ(page->page(), AppStoreProductController::Page::SignIn);
        page->oLoginTextField()->clear();
        page->oPasswordTextField()->clear();
        QTest::keyClicks(page->oLoginTextField(), account);
        QTest::keyClicks(page->oPasswordTextField(), password);
        // Sign-in answers arrive asynchronously, so callers wait after the click.
        QTest::mouseClick(page->connectButton(), Qt::LeftButton);
    }

    void signIn()
    {
        typeSignIn("ann", "pw");
        ASSERT_TRUE(waitUntil([&] { return page->page() == AppStoreProductController::Page::Listing; }));
        // The listing view can show before its requests finish, so this waits for them and for the
        // page to go quiet.
        ASSERT_TRUE(settled());
        ASSERT_TRUE(alerts.isEmpty()) << alerts.join("\n").toStdString();
    }
};

