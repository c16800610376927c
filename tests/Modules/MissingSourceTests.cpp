#include "ModuleFixture.h"

#include "App/OneCustomTheme.h"
#include "Inspectors/ModuleMenuPropertyController.h"
#include "Modules/ModuleNewsRSS.h"
#include "support/LocalHttpServer.h"
#include "support/MakerHostsNowhere.h"
#include "support/OutsideServicesFixture.h"
#include "support/TestEventLoop.h"

#include <QLineEdit>

namespace {

// A module whose source is not set yet says so over its page, in one line
// that names what to enter, and the page is not drawn as a failure; a theme
// change leaves it said.
class MissingSource : public ModuleFixture {
protected:
    // What the page says and whether it says it as a failure.
    std::pair<QString, OverlayAlertView::Kind> said(const QString& uuid) const
    {
        const auto* page = dynamic_cast<iOSSimpleView*>(project.viewWithUUID(uuid));
        const OverlayAlertView* overlay = page ? page->alertOverlayView() : nullptr;
        return overlay ? std::pair{overlay->message(), overlay->kind()}
                       : std::pair{QString(), OverlayAlertView::Kind::Failure};
    }

    OutsideServicesFixture noKeys{{}};
    // The Twitter module asks the maker's store as it loads, even without an account.
    MakerHostsNowhere hosts;
};

TEST_F(MissingSource, EachModuleWithoutItsSourceSaysWhatToEnter)
{
    struct Row {
        const char* identifier;
        QVariantMap settings;
        QString sentence;
    };
    const Row rows[] = {
        {"ModuleSoundCloud", {}, "Enter the SoundCloud account's name in the inspector."},
        {"ModulePodcasts", {}, "Enter the podcast feed's address in the inspector."},
        {"ModuleBrowser", {}, "Enter the web page's address in the inspector."},
        {"ModuleTwitter", {}, "Enter the Twitter account's name in the inspector."},
        {"ModuleWordpress", {}, "Choose what to show under \"Show\" in the inspector."},
        {"ModuleWordpress", {{"NewsSource", 2}}, "Enter the WordPress site's address in the inspector."},
        {"ModuleWordpress", {{"NewsSource", 3}}, "Enter the WordPress site's address in the inspector."},
        {"ModuleNewsRSS", {}, "Enter the feed's address in the inspector."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.identifier);
        const std::shared_ptr<OneModule> made = module<OneModule>(row.settings, row.identifier);
        ASSERT_TRUE(made);
        const QString page = made->pageAtIndex(0);
        // Redrawn as the workspace does when the module is chosen.
        made->refresh();
        ASSERT_TRUE(waitUntil([&] { return !said(page).first.isEmpty(); }, 5000)) << "a sentence over the page";
        // A request made all the same would end in a failure said over the note.
        ASSERT_TRUE(settle()) << "the module's work ended";
        EXPECT_EQ(said(page).first, row.sentence);
        EXPECT_EQ(said(page).second, OverlayAlertView::Kind::ToSet);
        // A theme change, as a navigation bar picture applies it to every module, keeps the note.
        made->applyTheme(OneCustomTheme::defaultTheme().themeSettings());
        ASSERT_TRUE(settle()) << "what the theme set going ended";
        EXPECT_EQ(said(page).first, row.sentence) << "after a theme change";
        preview(page, QStringLiteral("missing-source-%1.png").arg(row.identifier));
        made->deleteModule();
    }
}

// Renaming a module changes nothing of why its page could not be filled:
// the failure said over the page stays.
TEST_F(MissingSource, ARenameKeepsTheFailureSaid)
{
    LocalHttpServer server;
    server.route("GET", "/missing.xml", LocalHttpServer::Answer::text("gone", 404));
    auto news = module<ModuleNewsRSS>({{"Title", "Town news"}, {"NewsURL", server.url("/missing.xml").toString()}},
                                      "ModuleNewsRSS");
    const QString page = news->pageAtIndex(0);
    ASSERT_TRUE(waitUntil([&] { return said(page).first.contains("404"); })) << "the 404 said over the page";
    const auto before = said(page);

    ModuleMenuPropertyController inspector;
    inspector.setItem(news.get());
    inspector.titleField()->setText("Harbour news");
    inspector.changeTitle();
    ASSERT_TRUE(settle()) << "what the rename set going ended";
    EXPECT_EQ(news->title(), "Harbour news");
    EXPECT_EQ(said(page), before);
    news->deleteModule();
}

}
