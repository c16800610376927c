// The app-store listing tab: its three views, the sign-in, and the version's
// languages with their texts, against the web API on a loopback server.
#include "AppStoreProductFixture.h"

using Answer = LocalHttpServer::Answer;

// The view depends first on whether the project has a server app, then on whether a token is held;
// none of these choices calls the server.
TEST_F(AppStoreProductTest, ShowsTheNoAppTheSignInOrTheListingView)
{
    // A remembered account and password, so the sign-in view can be checked for filling both in.
    UserDefaults::standardUserDefaults().setObject("ann", "SubmitLogin");
    secrets->writeSecret("SubmitPassword", "kept");
    struct Case {
        int serverAppID;
        QString token;
        AppStoreProductController::Page expected;
    };
    const Case cases[] = {
        {0, "tok-9", AppStoreProductController::Page::NotOnServer}, // signed in, but no app yet
        {0, "", AppStoreProductController::Page::NotOnServer},
        {5, "", AppStoreProductController::Page::SignIn},
        {5, "tok-9", AppStoreProductController::Page::Listing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("app %1, token '%2'").arg(c.serverAppID).arg(c.token).toStdString());
        main->oneProject()->setServerAppID(c.serverAppID);
        main->setOrvalisToken(c.token);
        page->loginIfNeeded();
        EXPECT_EQ(page->page(), c.expected);
        // Each view fills the whole page from its top-left corner.
        EXPECT_EQ(page->currentView()->geometry(), QRect(QPoint(0, 0), page->view()->size()));
        EXPECT_TRUE(page->currentView()->isVisible());
        if (c.expected == AppStoreProductController::Page::NotOnServer) {
            EXPECT_EQ(page->currentView(), page->oNoStoreView());
            EXPECT_EQ(page->oNoStoreLabel()->text(), Localized("APPSTORE_LABEL_NO_APPSTORE"));
            snapshot(page->view(), "appstore-no-app.png");
        }
        if (c.expected == AppStoreProductController::Page::SignIn) {
            EXPECT_EQ(page->currentView(), page->oLoginView());
            EXPECT_EQ(page->oLoginTextField()->text(), "ann");
            // The password arrives from the secret store later, so the test waits for it rather
            // than checking at once.
            EXPECT_TRUE(waitUntil([&] { return page->oPasswordTextField()->text() == "kept"; }));
            EXPECT_FALSE(page->oConnectProgress()->isVisible());
            EXPECT_TRUE(page->keychainNote()->isHidden());
            // The fields are as tall as their text needs, however the intro wraps.
            for (QLineEdit* field : {page->oLoginTextField(), page->oPasswordTextField()})
                EXPECT_GE(field->height(), field->sizeHint().height());
            snapshot(page->view(), "appstore-signin.png");
            // Without a keychain the sign-in says why it asks for the password again.
            secrets->setUnreachable(true);
            // Asking again with the store unreachable reads it anew, and the note then explains
            // the missing password.
            page->loginIfNeeded();
            EXPECT_TRUE(waitUntil([&] { return !page->keychainNote()->isHidden(); }));
            EXPECT_TRUE(page->keychainNote()->text().contains("keyring"));
            // Restored so that later cases see a working store.
            secrets->setUnreachable(false);
        }
        if (c.expected == AppStoreProductController::Page::Listing)
            EXPECT_EQ(page->currentView(), page->oMainView());
    }
    ASSERT_TRUE(settle());
    EXPECT_TRUE(web.requests().isEmpty()) << "choosing a view asks the service nothing";
}

TEST_F(AppStoreProductTest, SignInKeepsTheTokenForTheRunAndListsTheVersionLanguages)
{
    signIn();
    // The exact order: sign-in, the account's apps, the app's details, then the version's
    // languages, the service's languages and the first language's record; any extra or reordered
    // call fails.
    EXPECT_EQ(paths(), (QStringList{"/rest/login", "/rest/getuser", "/rest/viewapp", "/rest/versionlistlanguages",
                                    "/rest/getlanguageslist", "/rest/viewlanguage"}));
    // Version 50 comes from the viewapp answer.
    EXPECT_EQ(requestsTo("/rest/versionlistlanguages").first().queryValue("id_version"), "50");
    // Calls after login carry the token that login returned.
    EXPECT_EQ(requestsTo("/rest/viewlanguage").first().queryValue("token"), "tok-1");

    // The account at once, the password only after the service took it, the token for the run.
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey("SubmitLogin"), "ann");
    EXPECT_EQ(secrets->secrets().value("SubmitPassword"), "pw");
    // The password lives only in the secret store, never in user defaults.
    EXPECT_FALSE(UserDefaults::standardUserDefaults().objectForKey("SubmitPassword").isValid());
    EXPECT_EQ(main->orvalisToken(), "tok-1");
    EXPECT_EQ(PublishManager::sharedManager().token(), "tok-1");

    // The version's languages, the first selected and shown; the pop-up offers only the others.
    EXPECT_EQ(labels(), (QStringList{"English", "French"}));
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_TRUE(page->cellViews().at(0)->selected());
    EXPECT_FALSE(page->cellViews().at(1)->selected());
    // Offered ids 1 to 4, minus the version's 1 and 2, leave German and Italian.
    EXPECT_EQ(popUp(), (QStringList{"German", "Italian"}));
    EXPECT_EQ(page->oVersionDescription()->toPlainText(), "A trip app");
    EXPECT_EQ(page->oVersionWhatsNew()->toPlainText(), "Faster maps");
    EXPECT_EQ(page->oVersionKeywords()->text(), "trip,maps");
    EXPECT_EQ(page->oVersionSupportURL()->text(), "https://help.test");
    EXPECT_EQ(page->oVersionMarketingURL()->text(), "https://trip.test");
    // 11 and 1 are the English record's ids from SetUp.
    EXPECT_EQ(page->id_version_language(), 11);
    EXPECT_EQ(page->id_language(), 1);
    snapshot(page->view(), "appstore-listing.png");

    // Another row: its record, with missing texts as empty ones.
    page->oLanguagesTableView()->selectRow(1);
    // Selecting the row requests record 12, so the form is read only after that answer.
    ASSERT_TRUE(settled());
    EXPECT_EQ(page->oVersionDescription()->toPlainText(), "Une appli");
    // Record 12 has no new_description or support_url, and the form clears them instead of keeping
    // the English texts.
    EXPECT_EQ(page->oVersionWhatsNew()->toPlainText(), "");
    EXPECT_EQ(page->oVersionSupportURL()->text(), "");
    EXPECT_FALSE(page->cellViews().at(0)->selected());
    EXPECT_TRUE(page->cellViews().at(1)->selected());

    // Later visits go straight to the listing as it was left, without asking anything.
    web.clearRequests();
    page->loginIfNeeded();
    EXPECT_EQ(page->page(), AppStoreProductController::Page::Listing);
    // The second row's texts are still on show.
    EXPECT_EQ(page->oVersionDescription()->toPlainText(), "Une appli");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(web.requests().isEmpty());

    // A page that shows no app, or another app than the open project's, loads the project's own.
    AppStoreProductController other;
    // A fresh controller with no app loaded takes the open project's app 5, using the token
    // already held.
    other.loginIfNeeded();
    EXPECT_EQ(other.page(), AppStoreProductController::Page::Listing);
    ASSERT_TRUE(waitUntil([&] { return other.cellViews().size() == 2 && other.overlayStatus().isNull(); }));
    EXPECT_EQ(other.id_app(), 5);
    EXPECT_EQ(requestsTo("/rest/login").size(), 0) << "the token of the run serves";
}

TEST_F(AppStoreProductTest, RefusedSignInKeepsTheAccountButNeitherPasswordNorListing)
{
    struct Case {
        const char* name;
        const char* path;
        Answer answer;
        QString detail;
        bool tokenKept;
    };
    // Login refused with a message; login accepted but the account's apps refused; and an HTTP 503
    // with a plain body. Only the second case got a token, so only there are the password and
    // token kept.
    const Case cases[] = {
        {"password refused", "/rest/login", Service::refusal(Service::Members, "login", "Wrong password"), "Wrong password", false},
        {"apps refused", "/rest/getuser", Service::refusal(Service::Members, "getUser", "Account closed"), "Account closed", true},
        {"no answer", "/rest/login", Answer::text("down", 503), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This route answers in place of the one from SetUp; login is set back to success at the
        // end of each case.
        web.route("GET", c.path, c.answer);
        alerts.clear();
        // Each case starts with no stored password and no token, so whatever remains afterward
        // comes from that case.
        secrets->deleteSecret("SubmitPassword");
        main->setOrvalisToken("");
        typeSignIn("bea", "typo");
        ASSERT_TRUE(waitUntil([&] { return !alerts.isEmpty(); }));
        ASSERT_EQ(alerts.size(), 1);
        // The title is the localized general error; the detail follows " | " as the informative
        // text.
        EXPECT_TRUE(alerts.first().startsWith(Localized("An error occured") + " | ")) << alerts.first().toStdString();
        if (!c.detail.isEmpty())
            EXPECT_EQ(alerts.first().section(" | ", 1), c.detail);
        else
            EXPECT_FALSE(alerts.first().section(" | ", 1).isEmpty()) << "a failure without a message says why";
        // The typed password never appears in an alert.
        EXPECT_FALSE(alerts.first().contains("typo"));
        EXPECT_EQ(page->page(), AppStoreProductController::Page::SignIn);
        EXPECT_FALSE(page->oConnectProgress()->isVisible());
        EXPECT_TRUE(page->connectButton()->isEnabled());
        // The account is remembered even when sign-in fails.
        EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey("SubmitLogin"), "bea");
        EXPECT_EQ(secrets->secrets().contains("SubmitPassword"), c.tokenKept) << "kept once the service took it";
        // In the getuser case login had already returned tok-1, so the token is kept.
        EXPECT_EQ(main->orvalisToken().isEmpty(), !c.tokenKept);
        web.route("GET", "/rest/login", Service::success(Service::Members, "login", Service::first("login", QVariantMap{{"token", "tok-1"}})));
    }
}

TEST_F(AppStoreProductTest, AnAccountWithoutThisAppReachesTheListingWithNothingLoaded)
{
    // Only bob maps to app 5, so ann finds no app for the project and the page stops after
    // getuser.
    main->oneProject()->setServerAppIDs({{"bob", 5}});
    signIn();
    EXPECT_EQ(paths(), (QStringList{"/rest/login", "/rest/getuser"}));
    EXPECT_EQ(page->page(), AppStoreProductController::Page::Listing);
    // Nothing loaded: no rows, no selection and no overlay left up.
    EXPECT_TRUE(page->cellViews().isEmpty());
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_TRUE(page->overlayStatus().isNull());
}

TEST_F(AppStoreProductTest, AddingSavingAndRemovingLanguages)
{
    signIn();

    // Adding Italian: the texts on show become its first texts; it is selected and leaves the pop-up.
    page->selectLanguage(4);
    // 4 is Italian's id in the service's offered languages.
    EXPECT_EQ(page->oLanguageButton()->currentText(), "Italian");
    page->oVersionKeywords()->setText("mare,sole");
    // The add sends the texts on show, so the new record pairs English's description with the
    // typed keywords.
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    ASSERT_TRUE(settled());
    EXPECT_EQ(labels(), (QStringList{"English", "French", "Italian"}));
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(popUp(), (QStringList{"German"}));
    // 100 is the service's first new id.
    const QVariantMap italian = service.record(100);
    EXPECT_EQ(italian.value("keywords"), "mare,sole");
    EXPECT_EQ(italian.value("description"), "A trip app");
    EXPECT_EQ(page->id_version_language(), 100);
    EXPECT_EQ(page->oVersionKeywords()->text(), "mare,sole");

    // Saving sends all five texts, an emptied one as an empty text.
    page->oVersionSupportURL()->clear();
    // A newline must survive the query encoding unchanged.
    page->oVersionDescription()->setPlainText("Una app\nper viaggiare");
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(settled());
    const LocalHttpServer::Request save = requestsTo("/rest/modifylanguage").last();
    EXPECT_EQ(save.queryValue("id_version_language"), "100");
    EXPECT_EQ(save.queryValue("id_language"), "4");
    EXPECT_EQ(save.queryValue("id_version"), "50");
    // Checked on the raw query, so that a key sent with an empty value is told apart from a key
    // left out.
    for (const char* key : {"description", "new_description", "keywords", "support_url", "marketing_url"})
        EXPECT_TRUE(save.rawQuery.contains(QByteArray(key) + "=")) << key;
    EXPECT_EQ(save.queryValue("support_url"), "");
    EXPECT_EQ(save.queryValue("description"), "Una app\nper viaggiare");
    EXPECT_EQ(page->currentLanguage().value("description"), "Una app\nper viaggiare")
        << "the record on show follows a successful save";
    EXPECT_TRUE(alerts.isEmpty());

    // Removing asks nothing, selects the first row and offers the language again.
    web.clearRequests();
    QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
    ASSERT_TRUE(settled());
    // The selected row, Italian's record 100, is the one removed.
    EXPECT_EQ(requestsTo("/rest/deleteversionlanguage").first().queryValue("id_version_language"), "100");
    EXPECT_EQ(labels(), (QStringList{"English", "French"}));
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(popUp(), (QStringList{"German", "Italian"}));
    EXPECT_EQ(page->oVersionDescription()->toPlainText(), "A trip app");

    // A version without languages: an empty table, and removing does nothing.
    for (int i = 0; i < 2; ++i) {
        // Two clicks remove English and then French, each time the row selected after the previous
        // removal.
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        ASSERT_TRUE(settled());
    }
    EXPECT_TRUE(labels().isEmpty());
    EXPECT_EQ(selectedRow(), -1);
    // All four offered languages return to the pop-up.
    EXPECT_EQ(popUp(), (QStringList{"English", "French", "German", "Italian"}));
    web.clearRequests();
    // With no row selected, removing sends nothing.
    QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(web.requests().isEmpty());
}

// Each limit of the listing is checked as the person types: the field says its
// limit, Save and Add stay off, and nothing past a limit reaches the service.
TEST_F(AppStoreProductTest, ListingLimitsAreSaidAsTypedAndNothingPastThemIsSent)
{
    signIn();
    struct Row {
        const char* key;
        // Each row fills one field through its own setter, so line edits and plain-text edits
        // share one loop.
        std::function<void(const QString&)> type;
        QString text;
        QString note; // empty: within the limit
    };
    // line and area turn a field into a setter that captures the field pointer by value.
    const auto line = [](QLineEdit* field) { return [field](const QString& text) { field->setText(text); }; };
    const auto area = [](QPlainTextEdit* field) { return [field](const QString& text) { field->setPlainText(text); }; };
    const Row rows[] = {
        {"keywords", line(page->oVersionKeywords()), QString(100, 'k'), ""},
        {"keywords", line(page->oVersionKeywords()), QString(137, 'k'), "At most 100 characters: this text has 137."},
        // Characters as a person counts them: 100 accented letters are 100, not 200 bytes.
        {"keywords", line(page->oVersionKeywords()), QString(100, QChar(0xE9)), ""},
        {"description", area(page->oVersionDescription()), QString(4000, 'd'), ""},
        {"description", area(page->oVersionDescription()), QString(4001, 'd'), "At most 4000 characters: this text has 4001."},
        {"new_description", area(page->oVersionWhatsNew()), QString(4001, 'n'), "At most 4000 characters: this text has 4001."},
        {"support_url", line(page->oVersionSupportURL()), "not a url", "Enter a web address that starts with https:// or http://."},
        {"support_url", line(page->oVersionSupportURL()), "ftp://h.example/help", "Enter a web address that starts with https:// or http://."},
        {"support_url", line(page->oVersionSupportURL()), "", ""},
        {"support_url", line(page->oVersionSupportURL()), "https://h.example/help", ""},
        {"marketing_url", line(page->oVersionMarketingURL()), "www.example.com", "Enter a web address that starts with https:// or http://."},
        {"marketing_url", line(page->oVersionMarketingURL()), "http://h.example", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.text.left(20).toStdString());
        row.type(row.text);
        QLabel* note = page->limitNote(row.key);
        ASSERT_TRUE(note);
        // isVisibleTo the window tells whether the note is set to show, whether or not the window
        // is on screen.
        EXPECT_EQ(note->isVisibleTo(page->oVersionKeywords()->window()), !row.note.isEmpty());
        EXPECT_EQ(note->text(), row.note);
        EXPECT_EQ(page->saveButton()->isEnabled(), row.note.isEmpty());
        EXPECT_EQ(page->addButton()->isEnabled(), row.note.isEmpty());
        web.clearRequests();
        // Saving directly, not through the disabled button, shows the page itself holds back an
        // over-limit save.
        page->updateLanguage();
        ASSERT_TRUE(settled());
        // A text within the limits sends exactly one save, and one past a limit sends none.
        EXPECT_EQ(requestsTo("/rest/modifylanguage").size(), row.note.isEmpty() ? 1 : 0);
        if (row.note.isEmpty())
            EXPECT_EQ(requestsTo("/rest/modifylanguage").last().queryValue(row.key), row.text);
        // A save that went through says so; an over-long field leaves it unsaid.
        EXPECT_EQ(page->saveStatus()->text(), row.note.isEmpty() ? "Saved." : "");
        // Clears the field so that the next row starts from an empty one.
        row.type(QString());
    }
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join("\n").toStdString();
}

TEST_F(AppStoreProductTest, RefusalsShowTheirAlertAndKeepWhatIsOnShow)
{
    signIn();
    struct Case {
        const char* name;
        const char* refused;
        std::function<void()> act;
        QString detail; // part of the alert's informative text
    };
    // refuse() is never undone, so each case adds its path to those already refused; the actions
    // of later cases touch none of the earlier paths.
    const Case cases[] = {
        {"loading a language", "/rest/viewlanguage", [&] { page->oLanguagesTableView()->selectRow(1); }, "Error"},
        {"saving the texts", "/rest/modifylanguage", [&] { page->updateLanguage(); }, "Error"},
        {"adding a language", "/rest/createlanguage", [&] { page->createNewLanguage(); }, "Already there"},
        {"removing a language", "/rest/deleteversionlanguage", [&] { page->deleteLanguage(); }, "In use"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.refuse(c.refused);
        alerts.clear();
        c.act();
        ASSERT_TRUE(waitUntil([&] { return !alerts.isEmpty(); }));
        ASSERT_TRUE(settled());
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_TRUE(alerts.first().startsWith(Localized("An error occured") + " | "));
        EXPECT_TRUE(alerts.first().section(" | ", 1).contains(c.detail)) << alerts.first().toStdString();
        // After each refusal the rows, the form and the pop-up stay as signIn left them.
        EXPECT_EQ(labels(), (QStringList{"English", "French"}));
        EXPECT_EQ(page->oVersionDescription()->toPlainText(), "A trip app") << "the form keeps its texts";
        EXPECT_EQ(popUp(), (QStringList{"German", "Italian"}));
    }
}

TEST_F(AppStoreProductTest, LanguageRowsDrawTheirLabelFromX32)
{
    // Scans columns left to right, each from top to bottom, and returns the first column with a
    // pixel more than half opaque, or -1 if there is none.
    auto firstInkColumn = [](const QImage& picture) {
        for (int x = 0; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y)
                if (qAlpha(picture.pixel(x, y)) > 128)
                    return x;
        return -1;
    };
    for (const bool selected : {false, true}) {
        AppStoreLanguageCellView cell(QRectF(0, 0, 240, 50));
        cell.setLanguage("English");
        cell.setSelected(selected);
        // Converted to ARGB32 so that qAlpha and pixelColor read the same pixel values.
        const QImage picture = cell.snapshot().pixels().convertToFormat(QImage::Format_ARGB32);
        const int x = firstInkColumn(picture);
        EXPECT_GE(x, 32);
        EXPECT_LE(x, 34);
        bool found = false;
        const QColor ink = selected ? QColor(Qt::white) : QColor(100, 100, 100);
        // Searches rows 15 to 34, from the first ink column up to x 99, for a pixel exactly in the
        // text colour: white when selected, grey (100, 100, 100) otherwise.
        for (int y = 15; y < 35 && !found; ++y)
            for (int i = x; i < 100 && !found; ++i)
                found = picture.pixelColor(i, y) == ink;
        EXPECT_TRUE(found) << (selected ? "white" : "grey") << " text";
    }
    AppStoreLanguageCellView cell(QRectF(0, 0, 240, 50));
    // Eighty characters do not fit the 240-wide cell, so the shown label is cut to end in an
    // ellipsis (U+2026).
    cell.setLanguage(QString("Norwegian ").repeated(8));
    EXPECT_TRUE(cell.shownLanguage().endsWith(QChar(0x2026)));
}
