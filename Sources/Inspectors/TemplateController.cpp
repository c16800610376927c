/*
 * Picks the controller class for a project's template identifier and fills the shared module
 * property panel with the inspector sections that fit each selected module page.
 * setAttributesController gathers the module, its kind, the page's name, its root view and the
 * workspace's selected page into an AttributeInputs and hands them to dispatch. dispatch first
 * binds the panel to this controller and its manager, then walks one chain of tests on kind and
 * page. The helpers in the second anonymous namespace build the lists of template pictures that
 * the layout sections offer.
 */
#include "Inspectors/TemplateController.h"

#include "App/OneModule.h"
#include "App/OneProject.h"
#include "App/TemplateManager.h"
#include "Canvas/BasicView.h"
#include "Canvas/iOSView.h"
#include "Design/AppDesignController.h"
#include "Design/PageTemplates.h"
#include "Inspectors/DaVevuController.h"
#include "Inspectors/DoZuriRadarizController.h"
#include "Inspectors/DuDoreriZazController.h"
#include "Inspectors/PrestashopController.h"
#include "Inspectors/RedoVodaraviController.h"
#include "Inspectors/RiVedoRiviraController.h"
#include "Inspectors/VoZevoZudodController.h"
#include "Inspectors/ModulePropertiesController.h"
#include "Inspectors/WordpressAppController.h"
#include "Modules/ModuleFlickr.h"
#include "Modules/ModuleWordpress.h"
#include "StoreModules/ModuleCatalog.h"

#include <QWidget>

namespace {

// Gives each table row a plain function pointer that builds its class behind the common base.
template <class T>
std::unique_ptr<TemplateController> makeController()
{
    return std::make_unique<T>();
}

}

// Takes ownership of the manager; menuPage and dispatch dereference it without a check.
TemplateController::TemplateController(std::unique_ptr<TemplateManager> manager)
    : m_template(std::move(manager))
{
}

TemplateController::~TemplateController()
{
    // The guarded pointer reads null if the widget was already deleted elsewhere, so nothing is
    // deleted twice.
    delete m_view;
}

QWidget* TemplateController::view() const
{
    // Made on the first call and kept. The member is mutable so this const getter can create it,
    // and attributesViewForIdentifier returns this same widget for any identifier.
    if (!m_view) {
        m_view = new QWidget;
        m_view->setObjectName(QStringLiteral("TemplateDaVevu"));
    }
    return m_view;
}

std::unique_ptr<TemplateController> TemplateController::createWithTemplateIdentifier(const QString& identifier,
                                                                                     QString* templateName)
{
    struct Row {
        const char* identifier;
        const char* name;
        std::unique_ptr<TemplateController> (*create)();
    };
    static const Row rows[] = {
        {"com.orvalis.dudorerizaz", "DuDoreriZaz", &makeController<DuDoreriZazController>},
        {"com.orvalis.davevu", "DaVevu", &makeController<DaVevuController>},
        {"com.orvalis.vozevozudod", "VoZevoZudod", &makeController<VoZevoZudodController>},
        {"com.orvalis.rivedorivira", "RiVedoRivira", &makeController<RiVedoRiviraController>},
        {"com.orvalis.DoZuriRadariz", "DoZuriRadariz", &makeController<DoZuriRadarizController>},
        {"com.orvalis.redovodaravi", "RedoVodaravi", &makeController<RedoVodaraviController>},
        {"com.orvalis.foodtruck", "RoZuduDizod", &makeController<RedoVodaraviController>},
        {"com.orvalis.wordpress", "Wordpress", &makeController<WordpressAppController>},
        {"com.orvalis.prestashop", "Prestashop", &makeController<PrestashopController>},
    };
    // The first row is the fallback when nothing matches, including an empty identifier. The loop
    // does not stop at a match, so the last matching row wins. The comparison is exact and
    // case-sensitive: the DoZuriRadariz row's identifier has capitals, so an all-lowercase
    // spelling of it falls back to the first row.
    const Row* chosen = &rows[0];
    for (const Row& row : rows) {
        if (identifier == QLatin1String(row.identifier))
            chosen = &row;
    }
    // The name comes from the chosen row, not from the class: two rows build
    // RedoVodaraviController but report different names.
    if (templateName)
        *templateName = QString::fromLatin1(chosen->name);
    return chosen->create();
}

namespace {

using Make = std::shared_ptr<PageTemplateView> (*)(const QString&);

// Calls each factory with its identifier and keeps the given order.
PageTemplateList pictures(std::initializer_list<std::pair<Make, const char*>> rows)
{
    PageTemplateList list;
    for (const auto& [make, identifier] : rows)
        list.append(make(QString::fromLatin1(identifier)));
    return list;
}

// The third news picture stands for the fourth cell and the fourth for the fifth.
PageTemplateList newsCells()
{
    return pictures({{&PageTemplates::pageNews_Type_1, "TableCellNews_1"},
                     {&PageTemplates::pageNews_Type_2, "TableCellNews_2"},
                     {&PageTemplates::pageNews_Type_3, "TableCellNews_4"},
                     {&PageTemplates::pageNews_Type_4, "TableCellNews_5"}});
}

PageTemplateList videoCells()
{
    return pictures({{&PageTemplates::pageVideos_Type_1, "TableCellVideo_1"},
                     {&PageTemplates::pageVideos_Type_2, "TableCellVideo_2"},
                     {&PageTemplates::pageVideos_Type_3, "TableCellVideo_3"}});
}

PageTemplateList twitterBlocks()
{
    // These two factories take a number instead of an identifier.
    return {PageTemplates::pageTwitter_Type_1(0), PageTemplates::pageTwitter_Type_2(1)};
}

PageTemplateList photoSetPages()
{
    return pictures({{&PageTemplates::pageListPhotosSets, "PagePhotosSets"},
                     {&PageTemplates::pageGridPhotosSets, "PagePhotosSets_2"}});
}

PageTemplateList shopSlides()
{
    return pictures({{&PageTemplates::pageSlideProduct, "SlideStoreProduct_1"},
                     {&PageTemplates::pageSlideProductFullscreen, "SlideStoreProductFullscreen"},
                     {&PageTemplates::pageSlideProductHalfPage, "SlideStoreProductHalfPage"}});
}

PageTemplateList catalogSlide()
{
    // Uses the same factory as the shop's first slide, under the catalog's own identifier.
    return pictures({{&PageTemplates::pageSlideProduct, "SlidePageCatalogCategory_1"}});
}

PageTemplateList twoLayouts()
{
    return pictures({{&PageTemplates::pageLayoutGrid, "PageGenericGrid"},
                     {&PageTemplates::pageLayoutList, "PageGenericList"}});
}

PageTemplateList threeLayouts()
{
    // The order is grid, list, slide.
    return twoLayouts() + pictures({{&PageTemplates::pageLayoutSlide, "PageGenericSlide"}});
}

PageTemplateList fourLayouts()
{
    // The order is grid, list, list with header, slide.
    return twoLayouts() + pictures({{&PageTemplates::pageLayoutListWithHeader, "PageStoreListWithHeader"},
                                    {&PageTemplates::pageLayoutSlide, "PageGenericSlide"}});
}

PageTemplateList catalogListCells()
{
    return pictures({{&PageTemplates::pageListCatalogCategory_1, "TableCellCatalogCategory_1"},
                     {&PageTemplates::pageListCatalogCategory_2, "TableCellCatalogCategory_2"},
                     {&PageTemplates::pageListCatalogCategory_3, "TableCellCatalogCategory_3"}});
}

PageTemplateList catalogGridCells()
{
    return pictures({{&PageTemplates::pageGridCatalogCategory_1, "GridCellCatalogCategory_1"},
                     {&PageTemplates::pageGridCatalogCategory_2, "GridCellCatalogCategory_2"},
                     {&PageTemplates::pageGridCatalogCategory_3, "GridCellCatalogCategory_3"}});
}

}

QString TemplateController::menuPage() const
{
    return m_template->menuPage();
}

void TemplateController::setAttributesController(const QString& moduleUUID, const QString& pageUUID)
{
    // Any lookup that finds nothing keeps its default. No project or no matching page leaves
    // pageIdentifier empty, no workspace leaves pageIndex 0, and an unknown module leaves module
    // null for the dispatch.
    AttributeInputs inputs;
    const OneModulePtr module = m_template->moduleWithUUID(moduleUUID);
    inputs.module = module.get();
    inputs.moduleIdentifier = m_template->moduleIdentiferWithUUID(moduleUUID);
    OneProject* project = OneModule::openProject();
    if (const BasicView* screen = project ? project->basicViewForUUID(pageUUID) : nullptr)
        inputs.pageIdentifier = screen->identifier();
    inputs.pageView = m_template->viewWithUUID(pageUUID);
    if (const AppDesignController* workspace = AppDesignController::shareController())
        inputs.pageIndex = workspace->selectedPage();
    dispatch(ModulePropertiesController::sharedController(), inputs);
}

void TemplateController::dispatch(ModulePropertiesController& panel, const AttributeInputs& inputs)
{
    const QString& kind = inputs.moduleIdentifier;
    const QString& page = inputs.pageIdentifier;
    OneModule* module = inputs.module;
    // Finds a named control under the page's root view. With no root view every lookup gives null,
    // and the section setters receive that null.
    auto child = [&](const char* identifier) {
        return inputs.pageView ? inputs.pageView->viewWithIdentifier(QLatin1String(identifier)) : nullptr;
    };
    auto is = [](const QString& text, const char* name) { return text == QLatin1String(name); };

    // These run before any test, so every kind gets the menu item's section, even a splash screen
    // that returns right after.
    panel.setTemplateController(this);
    panel.setTemplateManager(m_template.get());
    panel.setMenuItem(module, inputs.pageView);

    // The first row whose test holds adds its sections; the page rows come
    // after the module rows, so they only catch kinds without a row of their own.
    if (is(kind, "ModuleSplashscreen"))
        return;
    if (is(kind, "ModuleShareRate")) {
        panel.setShareRate(module);
    } else if (is(kind, "ModuleContactFull")) {
        panel.setContact(module);
        panel.setBackground(inputs.pageView);
    } else if (is(kind, "ModuleMapLocation")) {
        panel.setMapLocation(module);
    } else if (is(kind, "ModuleNewsRSS")) {
        panel.setInspectorURL(QStringLiteral("RSS"), module);
        panel.setNewsLayout(module, newsCells());
    } else if (is(kind, "ModuleWordpress")) {
        // A module that is not a ModuleWordpress makes the cast null and falls through to the
        // page-name tests.
        const auto* wordpress = dynamic_cast<const ModuleWordpress*>(module);
        if (wordpress && wordpress->source() == 3) {
            // A single post on one page.
            panel.setWebContent(child("WebContent"));
            panel.setWordPress(module);
        } else if (is(page, "PageNewsDetail")) {
            panel.setWebContent(child("WebContent"));
        } else {
            panel.setPageHeaderTemplate(module);
            panel.setPageCellClassTemplate(module, newsCells());
            panel.setWordPress(module);
        }
    } else if (is(kind, "ModuleWordpressCategory")) {
        if (is(page, "PagePostDetail") || is(page, "PageNewsDetail")) {
            panel.setWebContent(child("WebContent"));
        } else {
            panel.setPageBlockTemplate(module, newsCells());
            panel.setWordPressCategory(module);
        }
    } else if (is(kind, "ModuleFavorites")) {
        if (is(page, "PageNewsDetail"))
            panel.setWebContent(child("WebContent"));
        else
            panel.setPageBlockTemplate(module, newsCells());
    } else if (is(kind, "ModulePOIList")) {
        if (is(page, "PagePOIListDetail")) {
            panel.setWebContent(child("WebContent"));
        } else {
            panel.setPageBlockTemplate(module, newsCells());
            panel.setInspectorSource(QStringLiteral("Source"), module);
        }
    } else if (is(kind, "ModulePOIMap")) {
        panel.setInspectorSource(QStringLiteral("Source"), module);
    } else if (is(kind, "ModuleFacebook")) {
        panel.setFacebook(module);
    } else if (is(kind, "ModuleInstagram")) {
        panel.setInstagram(module);
    } else if (is(kind, "ModuleQuickLinks")) {
        panel.setHeader(child("ScreenHeader"));
        panel.setQuickLinks(module);
        panel.setBackground(inputs.pageView);
    } else if (is(kind, "ModuleSoundCloud")) {
        panel.setSoundCloud(module);
    } else if (is(kind, "ModuleITunes")) {
        panel.setITunes(module);
    } else if (is(kind, "ModuleTwitter")) {
        panel.setTwitter(module);
        panel.setPageBlockTemplate(module, twitterBlocks());
    } else if (is(page, "PageBrowser")) {
        // This page test comes after Twitter and before Flickr. For example, a Flickr module on a
        // page named PageInfos gets the header, text and background sections, never the Flickr
        // one.
        panel.setWebBrowser(module);
    } else if (is(page, "PageInfos")) {
        panel.setHeader(child("ScreenHeader"));
        panel.setTextUtilities(child("InfosDescription"));
        panel.setBackground(inputs.pageView);
    } else if (is(kind, "ModuleFlickr")) {
        panel.setFlickr(module);
        // Photo sets have a page layout to choose; the photostream has none.
        const auto* flickr = dynamic_cast<const ModuleFlickr*>(module);
        // A module that fails the cast is treated like photo sets and gets the layout choice.
        if (!flickr || flickr->flickrType() == 0)
            panel.setPageIdentifierTemplate(module, photoSetPages());
    } else if (is(kind, "Module500px")) {
        panel.setInspectorName(QStringLiteral("500px"), module);
    } else if (is(page, "PagePodcasts")) {
        // Tested only after Flickr and 500px, so those kinds on a podcasts page keep their own
        // sections.
        panel.setPodcasts(module);
    } else if (is(kind, "ModuleWeather")) {
        panel.setWeather(module);
        panel.setBackground(inputs.pageView);
    } else if (is(kind, "ModuleYouTube") || is(kind, "ModuleDailymotion") || is(kind, "ModuleVimeo")) {
        // The account section is titled with the service's name: the kind less "Module".
        const QString service = kind.mid(QStringLiteral("Module").size());
        // For example, "ModuleDailymotion" less six characters gives "Dailymotion".
        panel.setInspectorName(service, module);
        panel.setPageHeaderTemplate(module);
        panel.setPageCellClassTemplate(module, videoCells());
    } else if (is(kind, "ModuleStore") || is(kind, "ModulePrestashop")) {
        // Page 0 the categories, 1 the products, any other the product detail.
        const bool shop = is(kind, "ModuleStore");
        // The module-level section comes first. Then the same page-level setStore overload serves
        // both kinds, and its last argument repeats the page class.
        if (shop)
            panel.setStore(module);
        else
            panel.setPrestashop(module);
        // The shop gets three slides; Prestashop gets only the catalog slide.
        const PageTemplateList slides = shop ? shopSlides() : catalogSlide();
        // On any page index other than 0 or 1 the shop offers its slides as the layouts too, while
        // Prestashop gets an empty layout list.
        if (inputs.pageIndex == 0)
            panel.setStore(module, twoLayouts(), slides, 0);
        else if (inputs.pageIndex == 1)
            panel.setStore(module, fourLayouts(), slides, 1);
        else
            panel.setStore(module, shop ? slides : PageTemplateList(), slides, 2);
    } else if (is(kind, "ModuleCatalog")) {
        panel.setCatalog(module);
        const auto* catalog = dynamic_cast<const ModuleCatalog*>(module);
        // A module that fails the cast counts as having no categories.
        const bool categories = catalog && catalog->catalogHasCategory();
        // Without categories the catalog's first page is its product list.
        const int logicalPage = inputs.pageIndex == 0 || inputs.pageIndex == 1
                                    ? inputs.pageIndex + (categories ? 0 : 1)
                                    : 2;
        // With categories, index 0 gives 0 and 1 gives 1. Without them, 0 gives 1 and 1 gives 2.
        // Any other index, negative included, gives 2, where only the slide list is filled.
        if (logicalPage == 0)
            panel.setCatalog(module, twoLayouts(), catalogGridCells(), catalogListCells(), catalogSlide(), 0);
        else if (logicalPage == 1)
            panel.setCatalog(module, threeLayouts(), catalogGridCells(), catalogListCells(), catalogSlide(), 1);
        else
            panel.setCatalog(module, {}, {}, {}, catalogSlide(), 2);
    } else if (is(kind, "ModuleCatalogFavorites")) {
        // A kind and page that no test catches leave the panel with only the three calls at the
        // top.
        panel.setInspectorSource(QStringLiteral("Source"), module);
    }
}
