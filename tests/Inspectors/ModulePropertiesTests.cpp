/*
 * Checks every section builder of the module properties panel against one table of rows. Each row
 * says whether the builder needs a module, a view or nothing before it adds its section, whether
 * its title goes through the string table, and whether its section has a header. Each row runs
 * twice, with initDisplayProperties resetting the panel before each run. The first run passes no
 * module, to see which builders skip and what number the next section gets. The second passes a
 * module and checks the single section's number, title, kind and white background. MarkedTitles
 * swaps in a temporary string table so that looked-up titles come back wrapped in angle brackets.
 */
#include "Design/PageTemplateBlockController.h"
#include "Design/PageTemplateCellClassController.h"
#include "Design/PageTemplateHeaderController.h"
#include "Design/PageTemplateIdentifierController.h"
#include "Inspectors/InspectorBackgroundController.h"
#include "Inspectors/InspectorCatalogController.h"
#include "Inspectors/InspectorCatalogLayoutController.h"
#include "Inspectors/InspectorContactController.h"
#include "Inspectors/InspectorFacebookController.h"
#include "Inspectors/InspectorFlickrController.h"
#include "Inspectors/InspectorHeaderController.h"
#include "Inspectors/InspectorITunesController.h"
#include "Inspectors/InspectorInstagramController.h"
#include "Inspectors/InspectorMapLocationController.h"
#include "Inspectors/InspectorNewsLayoutController.h"
#include "Inspectors/InspectorPodcastsController.h"
#include "Inspectors/InspectorPrestashopController.h"
#include "Inspectors/InspectorQuickLinksController.h"
#include "Inspectors/InspectorRichController.h"
#include "Inspectors/InspectorShareRateController.h"
#include "Inspectors/InspectorSimpleAccountController.h"
#include "Inspectors/InspectorSimpleListController.h"
#include "Inspectors/InspectorSimpleSourceController.h"
#include "Inspectors/InspectorSimpleURLController.h"
#include "Inspectors/InspectorSoundCloudController.h"
#include "Inspectors/InspectorStoreController.h"
#include "Inspectors/InspectorStoreLayoutController.h"
#include "Inspectors/InspectorTwitterController.h"
#include "Inspectors/InspectorWeatherController.h"
#include "Inspectors/InspectorWebBrowserController.h"
#include "Inspectors/InspectorWebContentController.h"
#include "Inspectors/InspectorWordpressCategoryController.h"
#include "Inspectors/InspectorWordpressController.h"
#include "Inspectors/ModuleMenuPropertyController.h"
#include "Inspectors/ModulePropertiesController.h"
#include "Inspectors/OVInspectorViewContainer.h"
#include "Inspectors/OVInspectorWithHeaderView.h"
#include "Inspectors/TextUtilitiesController.h"
#include "InspectorTitles.h"
#include "Modules/SinglePageModule.h"
#include "Platform/Localized.h"
#include "Platform/ResourceLocator.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Panel = ModulePropertiesController;

// A string table that marks every section title, so that a title shown as
// marked was looked up and one shown plain was not.
class MarkedTitles {
public:
    // Maps each title in kSectionTitles to itself in angle brackets, so "Background" is looked up
    // as "<Background>". It writes the table as JSON to Strings/Inspectors.json in the temporary
    // directory and points the shared ResourceLocator there.
    MarkedTitles()
    {
        QJsonObject table;
        for (auto it = kSectionTitles.cbegin(); it != kSectionTitles.cend(); ++it)
            table.insert(it.value(), "<" + it.value() + ">");
        // The Strings folder must exist before the file in it can be opened for writing.
        QDir().mkpath(dir.filePath("Strings"));
        QFile file(dir.filePath("Strings/Inspectors.json"));
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(table).toJson());
        file.close();
        // The path is set before the reload, so the reload reads the new table and not the old
        // one.
        ResourceLocator::shared().setResourcesPath(dir.path());
        reloadLocalizedStrings();
    }
    // Runs before the member dir is destroyed, so the empty path and the reload are in place
    // before the table's files go away. Later tests then see the normal strings.
    ~MarkedTitles()
    {
        ResourceLocator::shared().setResourcesPath({});
        reloadLocalizedStrings();
    }

private:
    // Holds the string table for the object's lifetime; QTemporaryDir deletes it on destruction.
    QTemporaryDir dir;
};

// With no module given, Module rows add no section, while View and Always rows still add one.
enum class Guard { View, Module, Always };

// builder is the trace name and the key into kSectionTitles. localized expects a bracketed title.
// plain expects a section that is not an OVInspectorWithHeaderView.
struct BuilderRow {
    const char* builder;
    Guard guard;
    bool localized;
    bool plain;
    // Gets nullptr or the module. Rows whose builder takes another kind of pointer pass nullptr in
    // both runs.
    std::function<void(Panel&, OneModule*)> call;
};

TEST(ModuleProperties, GuardsNumberingAndTitles)
{
    MarkedTitles marked;
    Panel panel;
    // With a module given, every builder adds its section, so one module serves all rows.
    SinglePageModule module(QStringLiteral("ModuleNewsRSS"));
    // An empty template list for the builders that take one; the test looks only at the section,
    // not at the pictures offered.
    const PageTemplateList none;
    const BuilderRow rows[] = {
        {"setMenuItem", Guard::View, false, true,
         [](Panel& p, OneModule* m) { p.setMenuItem(m, nullptr); }},
        {"setBackground", Guard::View, true, false, [](Panel& p, OneModule*) { p.setBackground(nullptr); }},
        {"setPageIdentifierTemplate", Guard::Always, true, false,
         [&](Panel& p, OneModule* m) { p.setPageIdentifierTemplate(m, none); }},
        {"setPageHeaderTemplate", Guard::View, true, false,
         [](Panel& p, OneModule* m) { p.setPageHeaderTemplate(m); }},
        {"setPageBlockTemplate", Guard::View, true, false,
         [&](Panel& p, OneModule* m) { p.setPageBlockTemplate(m, none); }},
        {"setPageCellClassTemplate", Guard::View, false, false,
         [&](Panel& p, OneModule* m) { p.setPageCellClassTemplate(m, none); }},
        {"setTextUtilities", Guard::View, false, true,
         [](Panel& p, OneModule*) { p.setTextUtilities(nullptr); }},
        {"setPrestashop", Guard::Always, false, false,
         [](Panel& p, OneModule* m) { p.setPrestashop(m); }},
        {"setStore", Guard::Always, false, false,
         [](Panel& p, OneModule* m) { p.setStore(m); }},
        {"setStoreLayout", Guard::Always, false, false,
         [&](Panel& p, OneModule* m) { p.setStore(m, none, none, 1); }},
        {"setCatalog", Guard::Always, false, false,
         [](Panel& p, OneModule* m) { p.setCatalog(m); }},
        {"setCatalogLayout", Guard::Always, false, false,
         [&](Panel& p, OneModule* m) { p.setCatalog(m, none, none, none, none, 2); }},
        {"setContact", Guard::Always, false, false,
         [](Panel& p, OneModule* m) { p.setContact(m); }},
        {"setHeader", Guard::View, false, false, [](Panel& p, OneModule*) { p.setHeader(nullptr); }},
        {"setInstagram", Guard::Module, true, false,
         [](Panel& p, OneModule* m) { p.setInstagram(m); }},
        {"setITunes", Guard::Module, true, false,
         [](Panel& p, OneModule* m) { p.setITunes(m); }},
        {"setMapLocation", Guard::Always, true, false,
         [](Panel& p, OneModule* m) { p.setMapLocation(m); }},
        {"setNewsLayout", Guard::Always, true, false,
         [&](Panel& p, OneModule* m) { p.setNewsLayout(m, none); }},
        {"setPodcasts", Guard::Module, true, false,
         [](Panel& p, OneModule* m) { p.setPodcasts(m); }},
        {"setFlickr", Guard::View, true, false,
         [](Panel& p, OneModule* m) { p.setFlickr(m); }},
        {"setQuickLinks", Guard::View, false, false,
         [](Panel& p, OneModule* m) { p.setQuickLinks(m); }},
        {"setFacebook", Guard::View, false, false,
         [](Panel& p, OneModule* m) { p.setFacebook(m); }},
        {"setShareRate", Guard::Always, true, false,
         [](Panel& p, OneModule* m) { p.setShareRate(m); }},
        {"setSoundCloud", Guard::Module, true, false,
         [](Panel& p, OneModule* m) { p.setSoundCloud(m); }},
        {"setTwitter", Guard::View, true, false,
         [](Panel& p, OneModule* m) { p.setTwitter(m); }},
        {"setWeather", Guard::View, true, false,
         [](Panel& p, OneModule* m) { p.setWeather(m); }},
        {"setWebBrowser", Guard::View, true, false,
         [](Panel& p, OneModule* m) { p.setWebBrowser(m); }},
        {"setWebContent", Guard::View, false, false,
         [](Panel& p, OneModule*) { p.setWebContent(nullptr); }},
        {"setWordPress", Guard::Always, true, false,
         [](Panel& p, OneModule* m) { p.setWordPress(m); }},
        {"setWordPressCategory", Guard::Always, false, false,
         [](Panel& p, OneModule* m) { p.setWordPressCategory(m); }},
        {"setAboutContent", Guard::View, false, false,
         [](Panel& p, OneModule*) { p.setAboutContent(nullptr); }},
        {"setInspectorName", Guard::Always, false, false,
         [](Panel& p, OneModule* m) { p.setInspectorName("Vimeo", m); }},
        {"setInspectorURL", Guard::Always, false, false,
         [](Panel& p, OneModule* m) { p.setInspectorURL("RSS", m); }},
        {"setInspectorSource", Guard::Always, false, false,
         [](Panel& p, OneModule* m) { p.setInspectorSource("Source", m); }},
        {"setInspectorList", Guard::Always, false, false,
         [](Panel& p, OneModule* m) { p.setInspectorList("Links", m); }},
    };
    // Pins the row count at 35, so a dropped row fails here instead of quietly narrowing the
    // check.
    ASSERT_EQ(std::size(rows), 35u);

    // These four builders take their title as an argument, so the expected title is the name
    // passed in the row's call, not a table entry.
    const QMap<QString, QString> givenTitles{{"setInspectorName", "Vimeo"}, {"setInspectorURL", "RSS"},
                                             {"setInspectorSource", "Source"}, {"setInspectorList", "Links"}};
    // A lambda, so each check reads the container's list as it is at that moment.
    auto sections = [&] { return panel.containerView()->inspectorViews(); };
    for (const BuilderRow& row : rows) {
        SCOPED_TRACE(row.builder);
        // For example, setInspectorURL gives "RSS" and setBackground gives
        // kSectionTitles["setBackground"]. An empty result means the row has no title, which the
        // next assert stops on.
        const QString english = givenTitles.value(row.builder, kSectionTitles.value(row.builder));
        ASSERT_FALSE(english.isEmpty());
        // Example: a localized row whose title is "Background" must show "<Background>", and a
        // plain one must show the English text unchanged.
        const QString shown = row.localized ? "<" + english + ">" : english;

        // No module is given: guarded builders add nothing, and the next section
        // takes the number the skipped one would have had.
        panel.initDisplayProperties();
        // When the builder skips, panel.index() stays 0. When it adds, the section takes 0 and the
        // counter moves to 1.
        row.call(panel, nullptr);
        // Module rows are the only ones that add nothing when no module is given.
        const bool added = row.guard == Guard::Always || row.guard == Guard::View;
        ASSERT_EQ(sections().size(), added ? 1 : 0);
        EXPECT_EQ(panel.index(), added ? 1 : 0);
        // setMapLocation adds a section even without a module, so it probes the next number: 1
        // after an added section, 0 after a skipped one.
        panel.setMapLocation(nullptr);
        EXPECT_EQ(sections().last()->index(), added ? 1 : 0);

        // With a view and a module every builder adds its section, numbered from 0 again.
        panel.initDisplayProperties();
        // The reset clears both the sections and the counter left by the first run.
        EXPECT_TRUE(sections().isEmpty());
        // The second run passes a module, so this builder's section must be the only one and must
        // take number 0.
        row.call(panel, &module);
        ASSERT_EQ(sections().size(), 1);
        OVInspectorView* section = sections()[0];
        EXPECT_EQ(section->index(), 0);
        EXPECT_EQ(section->name(), shown);
        // Compares two bools: a plain row must give a section that is not a header view, and any
        // other row must give a header view.
        EXPECT_EQ(dynamic_cast<OVInspectorWithHeaderView*>(section) == nullptr, row.plain);
        // Every section, of whichever builder, starts with a white background.
        EXPECT_EQ(section->backgroundColor(), QColor(Qt::white));
    }

    // Two builders of one title give two sections.
    panel.initDisplayProperties();
    // Both builders have the English title "Select a page template". Only the identifier one is
    // looked up, so the first section is bracketed and the second is not.
    panel.setPageIdentifierTemplate(&module, none);
    panel.setPageCellClassTemplate(&module, none);
    ASSERT_EQ(sections().size(), 2);
    EXPECT_EQ(sections()[0]->name(), "<Select a page template>");
    EXPECT_EQ(sections()[1]->name(), "Select a page template");
    // The second section of the same title is kept as its own entry and numbered 1, not merged
    // with the first.
    EXPECT_EQ(sections()[1]->index(), 1);
}

} // namespace
