/*
 * Checks which inspector sections TemplateController::dispatch builds for a selected module. Each
 * case combines a module kind, a page name, a page index and a kind-specific flag. A recording
 * panel captures the builder calls in order and compares them with the expected list, which always
 * starts with the menu item call. Every call is written as its title and arguments, with the
 * module, the page view, child views and page-template lists reduced to short names. A second test
 * shows that child views missing from the page reach the builders as null.
 */
#include "Canvas/iOSView.h"
#include "InspectorTitles.h"
#include "Inspectors/ModulePropertiesController.h"
#include "Inspectors/TemplateController.h"
#include "Modules/ModuleFlickr.h"
#include "Modules/ModuleWordpress.h"
#include "Modules/SinglePageModule.h"
#include "StoreModules/ModuleCatalog.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Small kinds that answer the three flags the dispatch reads.
class WordpressKind : public ModuleWordpress {
public:
    // source() returns this value, which is the flag dispatch reads for this kind; makeKind sets
    // it from the row.
    qint32 value = 0;
    qint32 source() const override { return value; }
};

class FlickrKind : public ModuleFlickr {
public:
    // flickrType() returns this value, set from the row's flag.
    qint32 value = 0;
    qint32 flickrType() const override { return value; }
};

class CatalogKind : public ModuleCatalog {
public:
    // catalogHasCategory() returns this value; makeKind sets it true for any nonzero flag.
    bool value = false;
    bool catalogHasCategory() const override { return value; }
};

// Records each builder call as "title: builder(arguments)", with the
// module given as "module", the page view as "page", a child control by its
// identifier and a picture list by the identifiers (or "#tag") it carries.
class RecordingPanel : public ModulePropertiesController {
public:
    // Entries have the form "title: builder(args)" and are compared whole, so both order and
    // arguments count.
    QStringList calls;
    // The test sets these two so arg() prints the row's module and the shared page view as
    // "module" and "page" instead of pointers.
    const OneModule* module = nullptr;
    const iOSView* page = nullptr;

    void setMenuItem(OneModule* m, iOSView* v) override { record("setMenuItem", {arg(m), arg(v)}); }
    void setBackground(iOSView* v) override { record("setBackground", {arg(v)}); }
    void setPageIdentifierTemplate(OneModule* m, const PageTemplateList& l) override
    {
        record("setPageIdentifierTemplate", {arg(m), arg(l)});
    }
    void setPageHeaderTemplate(OneModule* m) override { record("setPageHeaderTemplate", {arg(m)}); }
    void setPageBlockTemplate(OneModule* m, const PageTemplateList& l) override
    {
        record("setPageBlockTemplate", {arg(m), arg(l)});
    }
    void setPageCellClassTemplate(OneModule* m, const PageTemplateList& l) override
    {
        record("setPageCellClassTemplate", {arg(m), arg(l)});
    }
    void setTextUtilities(iOSView* v) override { record("setTextUtilities", {arg(v)}); }
    void setPrestashop(OneModule* m) override { record("setPrestashop", {arg(m)}); }
    void setStore(OneModule* m) override { record("setStore", {arg(m)}); }
    // The store overloads are recorded under different names, setStore and setStoreLayout, and the
    // catalog overloads likewise as setCatalog and setCatalogLayout. This lets the expected lists
    // tell the overloads apart.
    void setStore(OneModule* m, const PageTemplateList& pages, const PageTemplateList& slides, qint32 index) override
    {
        record("setStoreLayout", {arg(m), arg(pages), arg(slides), QString::number(index)});
    }
    void setCatalog(OneModule* m) override { record("setCatalog", {arg(m)}); }
    void setCatalog(OneModule* m, const PageTemplateList& pages, const PageTemplateList& grid,
                    const PageTemplateList& cells, const PageTemplateList& slides, qint32 index) override
    {
        record("setCatalogLayout", {arg(m), arg(pages), arg(grid), arg(cells), arg(slides), QString::number(index)});
    }
    void setContact(OneModule* m) override { record("setContact", {arg(m)}); }
    void setHeader(iOSView* v) override { record("setHeader", {arg(v)}); }
    void setInstagram(OneModule* m) override { record("setInstagram", {arg(m)}); }
    void setITunes(OneModule* m) override { record("setITunes", {arg(m)}); }
    void setMapLocation(OneModule* m) override { record("setMapLocation", {arg(m)}); }
    void setNewsLayout(OneModule* m, const PageTemplateList& l) override { record("setNewsLayout", {arg(m), arg(l)}); }
    void setPodcasts(OneModule* m) override { record("setPodcasts", {arg(m)}); }
    void setFlickr(OneModule* m) override { record("setFlickr", {arg(m)}); }
    void setQuickLinks(OneModule* m) override { record("setQuickLinks", {arg(m)}); }
    void setFacebook(OneModule* m) override { record("setFacebook", {arg(m)}); }
    void setShareRate(OneModule* m) override { record("setShareRate", {arg(m)}); }
    void setSoundCloud(OneModule* m) override { record("setSoundCloud", {arg(m)}); }
    void setTwitter(OneModule* m) override { record("setTwitter", {arg(m)}); }
    void setWeather(OneModule* m) override { record("setWeather", {arg(m)}); }
    void setWebBrowser(OneModule* m) override { record("setWebBrowser", {arg(m)}); }
    void setWebContent(iOSView* v) override { record("setWebContent", {arg(v)}); }
    void setWordPress(OneModule* m) override { record("setWordPress", {arg(m)}); }
    void setWordPressCategory(OneModule* m) override { record("setWordPressCategory", {arg(m)}); }
    void setAboutContent(iOSView* v) override { record("setAboutContent", {arg(v)}); }
    // These four builders receive their title as an argument. It is used as the section title and
    // also listed among the arguments, as in "500px: setInspectorName(500px, module)".
    void setInspectorName(const QString& t, OneModule* m) override { record("setInspectorName", {t, arg(m)}, t); }
    void setInspectorURL(const QString& t, OneModule* m) override { record("setInspectorURL", {t, arg(m)}, t); }
    void setInspectorSource(const QString& t, OneModule* m) override { record("setInspectorSource", {t, arg(m)}, t); }
    void setInspectorList(const QString& t, OneModule* m) override { record("setInspectorList", {t, arg(m)}, t); }

private:
    void record(const QString& builder, const QStringList& arguments, const QString& title = QString())
    {
        // A null title means the builder has a fixed title, which is looked up in kSectionTitles
        // under the builder's recorded name.
        calls << QString("%1: %2(%3)").arg(title.isNull() ? kSectionTitles.value(builder) : title, builder,
                                           arguments.join(", "));
    }
    // Null prints "nil", the row's module prints "module" and anything else prints "another
    // module", so passing the wrong module shows in the failure.
    QString arg(const OneModule* m) const { return !m ? "nil" : m == module ? "module" : "another module"; }
    // A view that is neither null nor the page prints by identifier, which is how the expected
    // strings name WebContent, ScreenHeader and InfosDescription.
    QString arg(const iOSView* v) const { return !v ? "nil" : v == page ? "page" : v->identifier(); }
    static QString arg(const PageTemplateList& list)
    {
        // An empty list prints "nil", as in the rows where a store or catalog layout gets no page
        // templates.
        if (list.isEmpty())
            return "nil";
        QStringList names;
        for (const auto& picture : list)
            names << (picture->pageIdentifier().isEmpty() ? "#" + QString::number(picture->pageTag())
                                                          : picture->pageIdentifier());
        return "[" + names.join(" ") + "]";
    }
};

// These are template-list arguments written exactly as arg() prints them. two, three and four are
// named for the number of page templates they list.
const QString news = "[TableCellNews_1 TableCellNews_2 TableCellNews_4 TableCellNews_5]";
const QString videos = "[TableCellVideo_1 TableCellVideo_2 TableCellVideo_3]";
const QString two = "[PageGenericGrid PageGenericList]";
const QString three = "[PageGenericGrid PageGenericList PageGenericSlide]";
const QString four = "[PageGenericGrid PageGenericList PageStoreListWithHeader PageGenericSlide]";
const QString shopSlides = "[SlideStoreProduct_1 SlideStoreProductFullscreen SlideStoreProductHalfPage]";
const QString catalogSlide = "[SlidePageCatalogCategory_1]";
const QString grid = "[GridCellCatalogCategory_1 GridCellCatalogCategory_2 GridCellCatalogCategory_3]";
const QString cells = "[TableCellCatalogCategory_1 TableCellCatalogCategory_2 TableCellCatalogCategory_3]";

// These are whole expected calls shared by several rows; menu is put in front of every row's list
// by the test.
const QString menu = "Background: setMenuItem(module, page)";
const QString webContent = "WebContent: setWebContent(WebContent)";
const QString background = "Configure Background: setBackground(page)";
const QString wordpress = "Configure Wordpress: setWordPress(module)";
const QString source = "Source: setInspectorSource(Source, module)";
const QString newsBlocks = "Select a page template: setPageBlockTemplate(module, " + news + ")";
const QString header = "Header: setHeader(ScreenHeader)";

// One dispatch case. flag matters only for the three kinds makeKind subclasses; for the rest it is
// ignored.
struct Row {
    const char* kind;
    const char* page;
    qint32 pageIndex;
    qint32 flag; // source, Flickr kind or has categories (1), as the kind reads it
    QStringList after; // the calls after the menu item's
};

// The three kinds that read a flag are built as subclasses carrying it. Any other name becomes a
// SinglePageModule of that kind, which is also how the kinds without a row of their own are made.
std::shared_ptr<OneModule> makeKind(const Row& row)
{
    const QString kind = row.kind;
    if (kind == "ModuleWordpress") {
        auto module = std::make_shared<WordpressKind>();
        module->value = row.flag;
        return module;
    }
    if (kind == "ModuleFlickr") {
        auto module = std::make_shared<FlickrKind>();
        module->value = row.flag;
        return module;
    }
    if (kind == "ModuleCatalog") {
        auto module = std::make_shared<CatalogKind>();
        // In the catalog rows, index 0 with categories gets the two-template list at layout index
        // 0. Without categories the layout index is one past the page index: 0 becomes 1 with
        // three templates, and 1 becomes 2 with nil lists.
        module->value = row.flag != 0;
        return module;
    }
    return std::make_shared<SinglePageModule>(kind);
}

// A page's root with the three children the dispatch looks for.
std::unique_ptr<iOSView> pageView()
{
    // Every view runs init() before it gets an identifier or children; the root keeps an empty
    // identifier.
    auto root = std::make_unique<iOSView>();
    root->init();
    for (const char* identifier : {"WebContent", "ScreenHeader", "InfosDescription"}) {
        auto child = std::make_unique<iOSView>();
        child->init();
        child->setIdentifier(identifier);
        root->addItem(std::move(child));
    }
    return root;
}

TEST(InspectorDispatch, EveryRowCallsItsBuildersInOrder)
{
    // Some rows show how the flag and index change the outcome. WordpressKind with flag 3 gets
    // WebContent and its settings on both pages. With flag 2 it gets only WebContent on the detail
    // page, and header and cell templates on the list page. Store index 0 hands two page
    // templates, index 1 hands four, and both index 2 and index 7 hand the slide list with layout
    // index 2. Prestashop at index 2 hands nil pages.
    const Row rows[] = {
        {"ModuleSplashscreen", "PageInfos", 0, 0, {}},
        {"ModuleShareRate", "PageShareRate", 0, 0, {"Configure About: setShareRate(module)"}},
        {"ModuleContactFull", "PageContactFull", 0, 0, {"Contact: setContact(module)", background}},
        {"ModuleMapLocation", "PageMapLocation", 0, 0, {"Set your default location: setMapLocation(module)"}},
        {"ModuleNewsRSS", "PageGenericList", 0, 0,
         {"RSS: setInspectorURL(RSS, module)", "Configure the pages layout: setNewsLayout(module, " + news + ")"}},
        {"ModuleWordpress", "PageGenericList", 0, 3, {webContent, wordpress}},
        {"ModuleWordpress", "PageNewsDetail", 1, 3, {webContent, wordpress}},
        {"ModuleWordpress", "PageNewsDetail", 1, 2, {webContent}},
        {"ModuleWordpress", "PageGenericList", 0, 2,
         {"Select an header: setPageHeaderTemplate(module)",
          "Select a page template: setPageCellClassTemplate(module, " + news + ")", wordpress}},
        {"ModuleWordpressCategory", "PagePostDetail", 1, 0, {webContent}},
        {"ModuleWordpressCategory", "PageNewsDetail", 1, 0, {webContent}},
        {"ModuleWordpressCategory", "PageGenericList", 0, 0,
         {newsBlocks, "WordPress Category: setWordPressCategory(module)"}},
        {"ModuleFavorites", "PageNewsDetail", 1, 0, {webContent}},
        {"ModuleFavorites", "PageFavorites", 0, 0, {newsBlocks}},
        {"ModulePOIList", "PagePOIListDetail", 1, 0, {webContent}},
        {"ModulePOIList", "PagePOIList", 0, 0, {newsBlocks, source}},
        {"ModulePOIMap", "PagePOIMap", 0, 0, {source}},
        {"ModuleFacebook", "PageFacebookFeed", 0, 0, {"Configure your Facebook account: setFacebook(module)"}},
        {"ModuleInstagram", "PageGenericGrid", 0, 0, {"Configure Instagram: setInstagram(module)"}},
        {"ModuleQuickLinks", "PageQuickLinks", 0, 0, {header, "Quick Links: setQuickLinks(module)", background}},
        {"ModuleSoundCloud", "PageSoundCloud", 0, 0, {"Configure SoundCloud: setSoundCloud(module)"}},
        {"ModuleITunes", "PageITunes", 0, 0, {"Configure iTunes: setITunes(module)"}},
        {"ModuleTwitter", "PageTwitter", 0, 0,
         {"Configure Twitter: setTwitter(module)", "Select a page template: setPageBlockTemplate(module, [#0 #1])"}},
        {"ModuleBrowser", "PageBrowser", 0, 0, {"Configure Web Browser: setWebBrowser(module)"}},
        {"ModuleBrowser", "PageGenericList", 0, 0, {}},
        {"ModuleInfos", "PageInfos", 0, 0, {header, "Content: setTextUtilities(InfosDescription)", background}},
        {"ModuleFlickr", "PagePhotosSets", 0, 0,
         {"Configure Flickr: setFlickr(module)",
          "Select a page template: setPageIdentifierTemplate(module, [PagePhotosSets PagePhotosSets_2])"}},
        {"ModuleFlickr", "PagePhotos", 0, 1, {"Configure Flickr: setFlickr(module)"}},
        // The page rows come before the later module rows.
        {"ModuleFlickr", "PageBrowser", 0, 0, {"Configure Web Browser: setWebBrowser(module)"}},
        {"Module500px", "PageGenericGrid", 0, 0, {"500px: setInspectorName(500px, module)"}},
        {"ModulePodcasts", "PagePodcasts", 0, 0, {"Configure your podcast: setPodcasts(module)"}},
        {"ModuleWeather", "PageWeather", 0, 0, {"Configure Weather: setWeather(module)", background}},
        {"ModuleYouTube", "PageGenericList", 0, 0,
         {"YouTube: setInspectorName(YouTube, module)", "Select an header: setPageHeaderTemplate(module)",
          "Select a page template: setPageCellClassTemplate(module, " + videos + ")"}},
        {"ModuleDailymotion", "PageGenericList", 0, 0,
         {"Dailymotion: setInspectorName(Dailymotion, module)", "Select an header: setPageHeaderTemplate(module)",
          "Select a page template: setPageCellClassTemplate(module, " + videos + ")"}},
        {"ModuleVimeo", "PageGenericList", 0, 0,
         {"Vimeo: setInspectorName(Vimeo, module)", "Select an header: setPageHeaderTemplate(module)",
          "Select a page template: setPageCellClassTemplate(module, " + videos + ")"}},
        {"ModuleStore", "PageGenericList", 0, 0,
         {"Store: setStore(module)", "Store Design: setStoreLayout(module, " + two + ", " + shopSlides + ", 0)"}},
        {"ModuleStore", "PageGenericList", 1, 0,
         {"Store: setStore(module)", "Store Design: setStoreLayout(module, " + four + ", " + shopSlides + ", 1)"}},
        {"ModuleStore", "PageStoreProduct", 2, 0,
         {"Store: setStore(module)",
          "Store Design: setStoreLayout(module, " + shopSlides + ", " + shopSlides + ", 2)"}},
        {"ModuleStore", "PageStoreProduct", 7, 0,
         {"Store: setStore(module)",
          "Store Design: setStoreLayout(module, " + shopSlides + ", " + shopSlides + ", 2)"}},
        {"ModulePrestashop", "PageGenericList", 0, 0,
         {"Prestashop: setPrestashop(module)",
          "Store Design: setStoreLayout(module, " + two + ", " + catalogSlide + ", 0)"}},
        {"ModulePrestashop", "PageGenericList", 1, 0,
         {"Prestashop: setPrestashop(module)",
          "Store Design: setStoreLayout(module, " + four + ", " + catalogSlide + ", 1)"}},
        {"ModulePrestashop", "PageStoreProduct", 2, 0,
         {"Prestashop: setPrestashop(module)", "Store Design: setStoreLayout(module, nil, " + catalogSlide + ", 2)"}},
        {"ModuleCatalog", "PageGenericList", 0, 1,
         {"Catalog: setCatalog(module)",
          "Catalog Design: setCatalogLayout(module, " + two + ", " + grid + ", " + cells + ", " + catalogSlide + ", 0)"}},
        {"ModuleCatalog", "PageGenericList", 0, 0,
         {"Catalog: setCatalog(module)",
          "Catalog Design: setCatalogLayout(module, " + three + ", " + grid + ", " + cells + ", " + catalogSlide + ", 1)"}},
        {"ModuleCatalog", "PageGenericList", 1, 1,
         {"Catalog: setCatalog(module)",
          "Catalog Design: setCatalogLayout(module, " + three + ", " + grid + ", " + cells + ", " + catalogSlide + ", 1)"}},
        {"ModuleCatalog", "PageGenericList", 1, 0,
         {"Catalog: setCatalog(module)", "Catalog Design: setCatalogLayout(module, nil, nil, nil, " + catalogSlide + ", 2)"}},
        {"ModuleCatalog", "PageCatalogRecord", 2, 1,
         {"Catalog: setCatalog(module)", "Catalog Design: setCatalogLayout(module, nil, nil, nil, " + catalogSlide + ", 2)"}},
        {"ModuleCatalogFavorites", "PageGenericList", 0, 0, {source}},
        // Kinds without a row of their own get the menu item alone.
        {"ModuleMail", "PageAbout", 0, 0, {}},
        {"ModuleMenu", "PageTabBar", 0, 0, {}},
    };

    // One controller serves every row, while each row gets a fresh module and panel so no calls
    // carry over.
    auto controller = TemplateController::createWithTemplateIdentifier("com.orvalis.davevu");
    // A single page view is shared, so "page" and the child identifiers print the same in every
    // row.
    const std::unique_ptr<iOSView> page = pageView();
    for (const Row& row : rows) {
        // The trace spells out the whole row, since many rows share a kind.
        SCOPED_TRACE(QString("%1 on %2, page %3, flag %4").arg(row.kind, row.page).arg(row.pageIndex).arg(row.flag).toStdString());
        const std::shared_ptr<OneModule> module = makeKind(row);
        RecordingPanel panel;
        panel.module = module.get();
        panel.page = page.get();
        // The request carries the module, kind name, page name, page view and page index. The flag
        // reaches dispatch only through the module's override.
        controller->dispatch(panel, {module.get(), row.kind, row.page, page.get(), row.pageIndex});
        EXPECT_EQ(panel.calls, QStringList{menu} + row.after);
        // Beyond the calls, dispatch leaves the panel pointing at this controller and its template
        // manager.
        EXPECT_EQ(panel.templateController(), controller.get());
        EXPECT_EQ(panel.templateManager(), controller->templateManager());
    }
}

TEST(InspectorDispatch, ControlsMissingFromThePageAreHandedOnAsNone)
{
    // The QuickLinks row here builds the same sections as in the first test, in the same order.
    auto controller = TemplateController::createWithTemplateIdentifier("com.orvalis.wordpress");
    SinglePageModule module(QStringLiteral("ModuleQuickLinks"));
    RecordingPanel panel;
    panel.module = &module;
    // With no page name and no page view, the header and background builders that took the page or
    // its child receive null, printed as "nil".
    controller->dispatch(panel, {&module, "ModuleQuickLinks", QString(), nullptr, 0});
    EXPECT_EQ(panel.calls, (QStringList{"Background: setMenuItem(module, nil)", "Header: setHeader(nil)",
                                        "Quick Links: setQuickLinks(module)", "Configure Background: setBackground(nil)"}));
}

} // namespace
