/*
 * Keeps one scrolled column of inspector sections for the selected module and the builders that
 * fill it. A caller clears the column with initDisplayProperties and then calls builders in
 * display order; each builder passes its inspector's view and a feed callback to addSection, which
 * checks a guard, feeds the inspector, wraps its view in a section and appends it. m_index numbers
 * the sections in the order they are added and returns to 0 whenever the column is cleared or
 * rebuilt. Three inspectors are made with the controller; every other one is reached through an
 * accessor built on InspectorLayout::madeWhenAsked. The column itself is rebuilt on demand if its
 * widgets have gone.
 */
#include "Inspectors/ModulePropertiesController.h"

#include "Canvas/iOSScreenHeader.h"
#include "Canvas/iOSSimpleView.h"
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
#include "Inspectors/InspectorLayout.h"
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
#include "Inspectors/OVInspectorViewContainer.h"
#include "Inspectors/OVInspectorWithHeaderView.h"
#include "Inspectors/TemplateController.h"
#include "Inspectors/TextUtilitiesController.h"
#include "Platform/Localized.h"
#include "Platform/ScrollView.h"
#include "Widgets/iOSRichText.h"
#include "Widgets/iOSRichTextView.h"

// The identifier template, background and web content inspectors are owned from the start;
// makeView then builds the column, so it exists before any builder runs.
ModulePropertiesController::ModulePropertiesController()
    : m_pageTemplateIdentifierController(std::make_unique<PageTemplateIdentifierController>())
    , m_backgroundController(std::make_unique<InspectorBackgroundController>())
    , m_webContentController(std::make_unique<InspectorWebContentController>())
{
    makeView();
}

// Every accessor below passes its member to InspectorLayout::madeWhenAsked. The builders call
// view() on the result before any guard is checked, so each one relies on getting an inspector
// back.
ModuleMenuPropertyController* ModulePropertiesController::moduleMenuController() const
{
    return InspectorLayout::madeWhenAsked(m_moduleMenuController);
}

PageTemplateHeaderController* ModulePropertiesController::pageTemplateHeaderController() const
{
    return InspectorLayout::madeWhenAsked(m_pageTemplateHeaderController);
}

PageTemplateBlockController* ModulePropertiesController::pageTemplateBlockController() const
{
    return InspectorLayout::madeWhenAsked(m_pageTemplateBlockController);
}

PageTemplateCellClassController* ModulePropertiesController::pageTemplateCellClassController() const
{
    return InspectorLayout::madeWhenAsked(m_pageTemplateCellClassController);
}

InspectorSimpleAccountController* ModulePropertiesController::simpleAccountController() const
{
    return InspectorLayout::madeWhenAsked(m_simpleAccountController);
}

InspectorSimpleSourceController* ModulePropertiesController::simpleSourceController() const
{
    return InspectorLayout::madeWhenAsked(m_simpleSourceController);
}

InspectorSimpleURLController* ModulePropertiesController::simpleURLController() const
{
    return InspectorLayout::madeWhenAsked(m_simpleURLController);
}

InspectorSimpleListController* ModulePropertiesController::simpleListController() const
{
    return InspectorLayout::madeWhenAsked(m_simpleListController);
}

InspectorHeaderController* ModulePropertiesController::headerController() const
{
    return InspectorLayout::madeWhenAsked(m_headerController);
}

InspectorRichController* ModulePropertiesController::richTextController() const
{
    return InspectorLayout::madeWhenAsked(m_richTextController);
}

InspectorShareRateController* ModulePropertiesController::shareRateController() const
{
    return InspectorLayout::madeWhenAsked(m_shareRateController);
}

InspectorCatalogController* ModulePropertiesController::catalogController() const
{
    return InspectorLayout::madeWhenAsked(m_catalogController);
}

InspectorCatalogLayoutController* ModulePropertiesController::catalogLayoutController() const
{
    return InspectorLayout::madeWhenAsked(m_catalogLayoutController);
}

InspectorContactController* ModulePropertiesController::contactController() const
{
    return InspectorLayout::madeWhenAsked(m_contactController);
}

InspectorFacebookController* ModulePropertiesController::facebookController() const
{
    return InspectorLayout::madeWhenAsked(m_facebookController);
}

InspectorFlickrController* ModulePropertiesController::flickrController() const
{
    return InspectorLayout::madeWhenAsked(m_flickrController);
}

InspectorInstagramController* ModulePropertiesController::instagramController() const
{
    return InspectorLayout::madeWhenAsked(m_instagramController);
}

InspectorITunesController* ModulePropertiesController::iTunesController() const
{
    return InspectorLayout::madeWhenAsked(m_iTunesController);
}

InspectorMapLocationController* ModulePropertiesController::mapLocationController() const
{
    return InspectorLayout::madeWhenAsked(m_mapLocationController);
}

InspectorNewsLayoutController* ModulePropertiesController::newsLayoutController() const
{
    return InspectorLayout::madeWhenAsked(m_newsLayoutController);
}

InspectorPodcastsController* ModulePropertiesController::podcastsController() const
{
    return InspectorLayout::madeWhenAsked(m_podcastsController);
}

InspectorPrestashopController* ModulePropertiesController::prestashopController() const
{
    return InspectorLayout::madeWhenAsked(m_prestashopController);
}

InspectorQuickLinksController* ModulePropertiesController::quickLinksController() const
{
    return InspectorLayout::madeWhenAsked(m_quickLinksController);
}

InspectorSoundCloudController* ModulePropertiesController::soundCloudController() const
{
    return InspectorLayout::madeWhenAsked(m_soundCloudController);
}

InspectorStoreController* ModulePropertiesController::storeController() const
{
    return InspectorLayout::madeWhenAsked(m_storeController);
}

InspectorStoreLayoutController* ModulePropertiesController::storeLayoutController() const
{
    return InspectorLayout::madeWhenAsked(m_storeLayoutController);
}

InspectorTwitterController* ModulePropertiesController::twitterController() const
{
    return InspectorLayout::madeWhenAsked(m_twitterController);
}

InspectorWeatherController* ModulePropertiesController::weatherController() const
{
    return InspectorLayout::madeWhenAsked(m_weatherController);
}

InspectorWordpressController* ModulePropertiesController::wordpressController() const
{
    return InspectorLayout::madeWhenAsked(m_wordpressController);
}

InspectorWordpressCategoryController* ModulePropertiesController::wordpressCategoryController() const
{
    return InspectorLayout::madeWhenAsked(m_wordpressCategoryController);
}

InspectorWebBrowserController* ModulePropertiesController::webBrowserController() const
{
    return InspectorLayout::madeWhenAsked(m_webBrowserController);
}

TextUtilitiesController* ModulePropertiesController::textUtilitiesController() const
{
    return InspectorLayout::madeWhenAsked(m_textUtilitiesController);
}

ModulePropertiesController::~ModulePropertiesController()
{
    // The sections give the inspectors' views back before the inspectors go.
    delete m_view;
}

ModulePropertiesController& ModulePropertiesController::sharedController()
{
    // Never destroyed: its views must not outlive the application object,
    // which is gone before function-local statics are.
    static ModulePropertiesController* shared = new ModulePropertiesController;
    return *shared;
}

void ModulePropertiesController::makeView()
{
    // scrolledColumn returns the outer widget and writes the inner container through the out
    // pointer; both are kept.
    OVInspectorViewContainer* column = nullptr;
    m_view = InspectorLayout::scrolledColumn(QStringLiteral("ModuleProperties"), &column);
    m_container = column;
    // A fresh column has no sections, so numbering restarts at 0.
    m_index = 0;
}

QWidget* ModulePropertiesController::view()
{
    // Either widget may have been destroyed elsewhere. Then the remaining outer widget is deleted
    // and a whole new column is built, which also resets m_index; deleting a null pointer does
    // nothing.
    if (!m_view || !m_container) {
        delete m_view;
        makeView();
    }
    return m_view;
}

OVInspectorViewContainer* ModulePropertiesController::containerView()
{
    // Calling view() first makes sure the container exists before it is returned.
    view();
    return m_container;
}

void ModulePropertiesController::initDisplayProperties()
{
    // After this the next section gets index 0. Example: clearing, then calling setHeader and
    // setContact gives indexes 0 and 1.
    containerView()->removeAllInspectorViews();
    m_index = 0;
}

void ModulePropertiesController::addSection(QWidget* view, Guard guard, bool argumentGiven, bool plain,
                                            const QString& title, Title lookup, const std::function<void()>& feed)
{
    // ViewExists skips the section when the inspector has no view; ArgumentGiven skips it when the
    // caller's flag is false; any other guard always adds it. A skipped section consumes no index:
    // if setHeader is skipped, the following setContact gets index 0 instead of 1.
    if ((guard == Guard::ViewExists && !view) || (guard == Guard::ArgumentGiven && !argumentGiven))
        return;
    // plain sections have no header; every other section is an OVInspectorWithHeaderView.
    OVInspectorView* section = plain ? new OVInspectorView() : new OVInspectorWithHeaderView();
    // The inspector is fed only once the guard has passed, so a skipped section leaves its
    // inspector holding whatever it was given last.
    feed();
    // Localized titles are looked up by their English text; AsGiven titles, including those passed
    // in by callers, are shown unchanged.
    section->setName(lookup == Title::Localized ? Localized(title) : title);
    section->setBody(view);
    section->setIndex(m_index);
    containerView()->addInspectorView(section, true);
    // The index goes up only after the section has been added, so indexes stay dense and in order.
    ++m_index;
}

// --- Builders, each feeding one inspector

void ModulePropertiesController::setMenuItem(OneModule* module, iOSView* featureView)
{
    // The feature view is set before setItem, so later title edits reach the header of the page
    // this module shows.
    auto* inspector = moduleMenuController();
    addSection(inspector->view(), Guard::ViewExists, true, true, QStringLiteral("Background"), Title::AsGiven, [&] {
        inspector->setFeatureView(featureView);
        inspector->setItem(module);
    });
}

void ModulePropertiesController::setBackground(iOSView* pageView)
{
    // A page view that is not an iOSSimpleView reaches the inspector as null; the section is still
    // added if the inspector has a view.
    auto* inspector = m_backgroundController.get();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Configure Background"),
               Title::Localized, [&] { inspector->setItem(dynamic_cast<iOSSimpleView*>(pageView)); });
}

void ModulePropertiesController::setPageIdentifierTemplate(OneModule* module, const PageTemplateList& pageTemplates)
{
    // Always adds this section, even when the inspector's view is null, unlike the header, block
    // and cell class template builders.
    auto* inspector = m_pageTemplateIdentifierController.get();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Select a page template"),
               Title::Localized, [&] { inspector->setPageTemplate(module, pageTemplates); });
}

void ModulePropertiesController::setPageHeaderTemplate(OneModule* module)
{
    auto* inspector = pageTemplateHeaderController();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Select an header"), Title::Localized,
               [&] { inspector->setPageTemplate(module); });
}

void ModulePropertiesController::setPageBlockTemplate(OneModule* module, const PageTemplateList& pageTemplates)
{
    auto* inspector = pageTemplateBlockController();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Select a page template"),
               Title::Localized, [&] { inspector->setPageTemplate(module, pageTemplates); });
}

void ModulePropertiesController::setPageCellClassTemplate(OneModule* module, const PageTemplateList& cellClasses)
{
    auto* inspector = pageTemplateCellClassController();
    // Unlike the other template builders, this title is shown without a lookup.
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Select a page template"),
               Title::AsGiven, [&] { inspector->setPageTemplate(module, cellClasses); });
}

void ModulePropertiesController::setTextUtilities(iOSView* richText)
{
    auto* inspector = textUtilitiesController();
    // Each step of the cast chain may fail. A control that is not an iOSRichText, or whose drawing
    // view is not an iOSRichTextView, gives the inspector a null text view, and the section is
    // added anyway.
    addSection(inspector->view(), Guard::ViewExists, true, true, QStringLiteral("Content"), Title::AsGiven, [&] {
        // The inspector follows the text view of the control's drawing view.
        const auto* control = dynamic_cast<iOSRichText*>(richText);
        const auto* drawing = control ? qobject_cast<iOSRichTextView*>(control->view()) : nullptr;
        inspector->setTextView(drawing ? drawing->textView() : nullptr);
    });
}

void ModulePropertiesController::setPrestashop(OneModule* module)
{
    auto* inspector = prestashopController();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Prestashop"), Title::AsGiven,
               [&] { inspector->setPrestashop(module); });
}

void ModulePropertiesController::setStore(OneModule* module)
{
    // This form feeds the store settings inspector; the overload below feeds the separate layout
    // inspector, so calling both gives two sections, titled Store and Store Design.
    auto* inspector = storeController();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Store"), Title::AsGiven,
               [&] { inspector->setStore(module); });
}

void ModulePropertiesController::setStore(OneModule* module, const PageTemplateList& pageTemplates,
                                          const PageTemplateList& slideStyle, qint32 indexPage)
{
    // indexPage and the template lists go to the layout inspector untouched; this method does not
    // check them.
    auto* inspector = storeLayoutController();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Store Design"), Title::AsGiven,
               [&] { inspector->setStore(module, pageTemplates, slideStyle, indexPage); });
}

void ModulePropertiesController::setCatalog(OneModule* module)
{
    auto* inspector = catalogController();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Catalog"), Title::AsGiven,
               [&] { inspector->setCatalog(module); });
}

void ModulePropertiesController::setCatalog(OneModule* module, const PageTemplateList& pageTemplates,
                                            const PageTemplateList& gridStyle, const PageTemplateList& cellStyle,
                                            const PageTemplateList& slideStyle, qint32 indexPage)
{
    // Four template lists and the page index pass straight through to the catalog layout
    // inspector.
    auto* inspector = catalogLayoutController();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Catalog Design"), Title::AsGiven,
               [&] { inspector->setCatalog(module, pageTemplates, gridStyle, cellStyle, slideStyle, indexPage); });
}

void ModulePropertiesController::setContact(OneModule* module)
{
    auto* inspector = contactController();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Contact"), Title::AsGiven,
               [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setHeader(iOSView* header)
{
    auto* inspector = headerController();
    // A header that is not an iOSScreenHeader is given to the inspector as null.
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Header"), Title::AsGiven,
               [&] { inspector->setItem(dynamic_cast<iOSScreenHeader*>(header)); });
}

void ModulePropertiesController::setInstagram(OneModule* module)
{
    auto* inspector = instagramController();
    // The module pointer becomes the ArgumentGiven flag: with a null module no section is added
    // and the inspector is not fed, whatever its view.
    addSection(inspector->view(), Guard::ArgumentGiven, module, false, QStringLiteral("Configure Instagram"),
               Title::Localized, [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setITunes(OneModule* module)
{
    auto* inspector = iTunesController();
    // The iTunes inspector is fed through setModule rather than setItem, under the same
    // null-module guard.
    addSection(inspector->view(), Guard::ArgumentGiven, module, false, QStringLiteral("Configure iTunes"),
               Title::Localized, [&] { inspector->setModule(module); });
}

void ModulePropertiesController::setMapLocation(OneModule* module)
{
    auto* inspector = mapLocationController();
    // Always adds the section, so a null module is still handed to setModule.
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Set your default location"),
               Title::Localized, [&] { inspector->setModule(module); });
}

void ModulePropertiesController::setNewsLayout(OneModule* module, const PageTemplateList& pageTemplates)
{
    auto* inspector = newsLayoutController();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Configure the pages layout"),
               Title::Localized, [&] { inspector->setModule(module, pageTemplates); });
}

void ModulePropertiesController::setPodcasts(OneModule* module)
{
    auto* inspector = podcastsController();
    // With a null module no section is added.
    addSection(inspector->view(), Guard::ArgumentGiven, module, false, QStringLiteral("Configure your podcast"),
               Title::Localized, [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setFlickr(OneModule* module)
{
    auto* inspector = flickrController();
    // The guard here is the view, not the module, so a null module still reaches setItem.
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Configure Flickr"), Title::Localized,
               [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setQuickLinks(OneModule* module)
{
    auto* inspector = quickLinksController();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Quick Links"), Title::AsGiven,
               [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setFacebook(OneModule* module)
{
    auto* inspector = facebookController();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Configure your Facebook account"),
               Title::AsGiven, [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setShareRate(OneModule* module)
{
    auto* inspector = shareRateController();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Configure About"), Title::Localized,
               [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setSoundCloud(OneModule* module)
{
    auto* inspector = soundCloudController();
    // With a null module no section is added.
    addSection(inspector->view(), Guard::ArgumentGiven, module, false, QStringLiteral("Configure SoundCloud"),
               Title::Localized, [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setTwitter(OneModule* module)
{
    auto* inspector = twitterController();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Configure Twitter"), Title::Localized,
               [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setWeather(OneModule* module)
{
    auto* inspector = weatherController();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Configure Weather"), Title::Localized,
               [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setWebBrowser(OneModule* module)
{
    auto* inspector = webBrowserController();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Configure Web Browser"),
               Title::Localized, [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setWebContent(iOSView* webContent)
{
    auto* inspector = m_webContentController.get();
    // The web content inspector is owned from construction, so it is used directly, not through an
    // accessor.
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("WebContent"), Title::AsGiven,
               [&] { inspector->setItem(webContent); });
}

void ModulePropertiesController::setWordPress(OneModule* module)
{
    auto* inspector = wordpressController();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Configure Wordpress"), Title::Localized,
               [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setWordPressCategory(OneModule* module)
{
    auto* inspector = wordpressCategoryController();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("WordPress Category"), Title::AsGiven,
               [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setAboutContent(iOSView* item)
{
    auto* inspector = richTextController();
    // Shares the title Content with setTextUtilities but feeds a different inspector, and this
    // section has a header.
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Content"), Title::AsGiven,
               [&] { inspector->setItem(item); });
}

void ModulePropertiesController::setInspectorName(const QString& title, OneModule* module)
{
    auto* inspector = simpleAccountController();
    // The caller's title is shown unchanged. setModule comes first because setItem takes no
    // argument and works on the module just set.
    addSection(inspector->view(), Guard::Always, true, false, title, Title::AsGiven, [&] {
        inspector->setModule(module);
        inspector->setItem();
    });
}

void ModulePropertiesController::setInspectorURL(const QString& title, OneModule* module)
{
    auto* inspector = simpleURLController();
    // Same order as the account builder: the module first, then setItem with no argument.
    addSection(inspector->view(), Guard::Always, true, false, title, Title::AsGiven, [&] {
        inspector->setModule(module);
        inspector->setItem();
    });
}

void ModulePropertiesController::setInspectorSource(const QString& title, OneModule* module)
{
    auto* inspector = simpleSourceController();
    // Same order: the module is set before setItem is called.
    addSection(inspector->view(), Guard::Always, true, false, title, Title::AsGiven, [&] {
        inspector->setModule(module);
        inspector->setItem();
    });
}

void ModulePropertiesController::setInspectorList(const QString& title, OneModule* module)
{
    auto* inspector = simpleListController();
    addSection(inspector->view(), Guard::Always, true, false, title, Title::AsGiven, [&] {
        // The list inspector gets the module twice, once as its delegate and once as its item,
        // with the delegate set first.
        inspector->setDelegate(module);
        inspector->setItem(module);
    });
}
