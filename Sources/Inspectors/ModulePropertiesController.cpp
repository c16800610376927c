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

ModulePropertiesController::ModulePropertiesController()
    : m_moduleMenuController(std::make_unique<ModuleMenuPropertyController>())
    , m_pageTemplateIdentifierController(std::make_unique<PageTemplateIdentifierController>())
    , m_pageTemplateHeaderController(std::make_unique<PageTemplateHeaderController>())
    , m_pageTemplateBlockController(std::make_unique<PageTemplateBlockController>())
    , m_pageTemplateCellClassController(std::make_unique<PageTemplateCellClassController>())
    , m_simpleAccountController(std::make_unique<InspectorSimpleAccountController>())
    , m_simpleSourceController(std::make_unique<InspectorSimpleSourceController>())
    , m_simpleURLController(std::make_unique<InspectorSimpleURLController>())
    , m_simpleListController(std::make_unique<InspectorSimpleListController>())
    , m_backgroundController(std::make_unique<InspectorBackgroundController>())
    , m_headerController(std::make_unique<InspectorHeaderController>())
    , m_richTextController(std::make_unique<InspectorRichController>())
    , m_webContentController(std::make_unique<InspectorWebContentController>())
    , m_shareRateController(std::make_unique<InspectorShareRateController>())
    , m_catalogController(std::make_unique<InspectorCatalogController>())
    , m_catalogLayoutController(std::make_unique<InspectorCatalogLayoutController>())
    , m_contactController(std::make_unique<InspectorContactController>())
    , m_facebookController(std::make_unique<InspectorFacebookController>())
    , m_flickrController(std::make_unique<InspectorFlickrController>())
    , m_instagramController(std::make_unique<InspectorInstagramController>())
    , m_iTunesController(std::make_unique<InspectorITunesController>())
    , m_mapLocationController(std::make_unique<InspectorMapLocationController>())
    , m_newsLayoutController(std::make_unique<InspectorNewsLayoutController>())
    , m_podcastsController(std::make_unique<InspectorPodcastsController>())
    , m_prestashopController(std::make_unique<InspectorPrestashopController>())
    , m_quickLinksController(std::make_unique<InspectorQuickLinksController>())
    , m_soundCloudController(std::make_unique<InspectorSoundCloudController>())
    , m_storeController(std::make_unique<InspectorStoreController>())
    , m_storeLayoutController(std::make_unique<InspectorStoreLayoutController>())
    , m_twitterController(std::make_unique<InspectorTwitterController>())
    , m_weatherController(std::make_unique<InspectorWeatherController>())
    , m_wordpressController(std::make_unique<InspectorWordpressController>())
    , m_wordpressCategoryController(std::make_unique<InspectorWordpressCategoryController>())
    , m_webBrowserController(std::make_unique<InspectorWebBrowserController>())
    , m_textUtilitiesController(std::make_unique<TextUtilitiesController>())
{
    makeView();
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
    OVInspectorViewContainer* column = nullptr;
    m_view = InspectorLayout::scrolledColumn(QStringLiteral("ModuleProperties"), &column);
    m_container = column;
    m_index = 0;
}

QWidget* ModulePropertiesController::view()
{
    if (!m_view || !m_container) {
        delete m_view;
        makeView();
    }
    return m_view;
}

OVInspectorViewContainer* ModulePropertiesController::containerView()
{
    view();
    return m_container;
}

void ModulePropertiesController::initDisplayProperties()
{
    containerView()->removeAllInspectorViews();
    m_index = 0;
}

void ModulePropertiesController::addSection(QWidget* view, Guard guard, bool argumentGiven, bool plain,
                                            const QString& title, Title lookup, const std::function<void()>& feed)
{
    if ((guard == Guard::ViewExists && !view) || (guard == Guard::ArgumentGiven && !argumentGiven))
        return;
    OVInspectorView* section = plain ? new OVInspectorView() : new OVInspectorWithHeaderView();
    feed();
    section->setName(lookup == Title::Localized ? Localized(title) : title);
    section->setBody(view);
    section->setIndex(m_index);
    containerView()->addInspectorView(section, true);
    ++m_index;
}

// --- Builders, each feeding one inspector

void ModulePropertiesController::setMenuItem(OneModule* module, iOSView* featureView)
{
    auto* inspector = m_moduleMenuController.get();
    addSection(inspector->view(), Guard::ViewExists, true, true, QStringLiteral("Background"), Title::AsGiven, [&] {
        inspector->setFeatureView(featureView);
        inspector->setItem(module);
    });
}

void ModulePropertiesController::setBackground(iOSView* pageView)
{
    auto* inspector = m_backgroundController.get();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Configure Background"),
               Title::Localized, [&] { inspector->setItem(dynamic_cast<iOSSimpleView*>(pageView)); });
}

void ModulePropertiesController::setPageIdentifierTemplate(OneModule* module, const PageTemplateList& pageTemplates)
{
    auto* inspector = m_pageTemplateIdentifierController.get();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Select a page template"),
               Title::Localized, [&] { inspector->setPageTemplate(module, pageTemplates); });
}

void ModulePropertiesController::setPageHeaderTemplate(OneModule* module)
{
    auto* inspector = m_pageTemplateHeaderController.get();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Select an header"), Title::Localized,
               [&] { inspector->setPageTemplate(module); });
}

void ModulePropertiesController::setPageBlockTemplate(OneModule* module, const PageTemplateList& pageTemplates)
{
    auto* inspector = m_pageTemplateBlockController.get();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Select a page template"),
               Title::Localized, [&] { inspector->setPageTemplate(module, pageTemplates); });
}

void ModulePropertiesController::setPageCellClassTemplate(OneModule* module, const PageTemplateList& cellClasses)
{
    auto* inspector = m_pageTemplateCellClassController.get();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Select a page template"),
               Title::AsGiven, [&] { inspector->setPageTemplate(module, cellClasses); });
}

void ModulePropertiesController::setTextUtilities(iOSView* richText)
{
    auto* inspector = m_textUtilitiesController.get();
    addSection(inspector->view(), Guard::ViewExists, true, true, QStringLiteral("Content"), Title::AsGiven, [&] {
        // The inspector follows the text view of the control's drawing view.
        const auto* control = dynamic_cast<iOSRichText*>(richText);
        const auto* drawing = control ? qobject_cast<iOSRichTextView*>(control->view()) : nullptr;
        inspector->setTextView(drawing ? drawing->textView() : nullptr);
    });
}

void ModulePropertiesController::setPrestashop(OneModule* module)
{
    auto* inspector = m_prestashopController.get();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Prestashop"), Title::AsGiven,
               [&] { inspector->setPrestashop(module); });
}

void ModulePropertiesController::setStore(OneModule* module)
{
    auto* inspector = m_storeController.get();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Store"), Title::AsGiven,
               [&] { inspector->setStore(module); });
}

void ModulePropertiesController::setStore(OneModule* module, const PageTemplateList& pageTemplates,
                                          const PageTemplateList& slideStyle, qint32 indexPage)
{
    auto* inspector = m_storeLayoutController.get();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Store Design"), Title::AsGiven,
               [&] { inspector->setStore(module, pageTemplates, slideStyle, indexPage); });
}

void ModulePropertiesController::setCatalog(OneModule* module)
{
    auto* inspector = m_catalogController.get();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Catalog"), Title::AsGiven,
               [&] { inspector->setCatalog(module); });
}

void ModulePropertiesController::setCatalog(OneModule* module, const PageTemplateList& pageTemplates,
                                            const PageTemplateList& gridStyle, const PageTemplateList& cellStyle,
                                            const PageTemplateList& slideStyle, qint32 indexPage)
{
    auto* inspector = m_catalogLayoutController.get();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Catalog Design"), Title::AsGiven,
               [&] { inspector->setCatalog(module, pageTemplates, gridStyle, cellStyle, slideStyle, indexPage); });
}

void ModulePropertiesController::setContact(OneModule* module)
{
    auto* inspector = m_contactController.get();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Contact"), Title::AsGiven,
               [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setHeader(iOSView* header)
{
    auto* inspector = m_headerController.get();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Header"), Title::AsGiven,
               [&] { inspector->setItem(dynamic_cast<iOSScreenHeader*>(header)); });
}

void ModulePropertiesController::setInstagram(OneModule* module)
{
    auto* inspector = m_instagramController.get();
    addSection(inspector->view(), Guard::ArgumentGiven, module, false, QStringLiteral("Configure Instagram"),
               Title::Localized, [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setITunes(OneModule* module)
{
    auto* inspector = m_iTunesController.get();
    addSection(inspector->view(), Guard::ArgumentGiven, module, false, QStringLiteral("Configure iTunes"),
               Title::Localized, [&] { inspector->setModule(module); });
}

void ModulePropertiesController::setMapLocation(OneModule* module)
{
    auto* inspector = m_mapLocationController.get();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Set your default location"),
               Title::Localized, [&] { inspector->setModule(module); });
}

void ModulePropertiesController::setNewsLayout(OneModule* module, const PageTemplateList& pageTemplates)
{
    auto* inspector = m_newsLayoutController.get();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Configure the pages layout"),
               Title::Localized, [&] { inspector->setModule(module, pageTemplates); });
}

void ModulePropertiesController::setPodcasts(OneModule* module)
{
    auto* inspector = m_podcastsController.get();
    addSection(inspector->view(), Guard::ArgumentGiven, module, false, QStringLiteral("Configure your podcast"),
               Title::Localized, [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setFlickr(OneModule* module)
{
    auto* inspector = m_flickrController.get();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Configure Flickr"), Title::Localized,
               [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setQuickLinks(OneModule* module)
{
    auto* inspector = m_quickLinksController.get();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Quick Links"), Title::AsGiven,
               [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setFacebook(OneModule* module)
{
    auto* inspector = m_facebookController.get();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Configure your Facebook account"),
               Title::AsGiven, [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setShareRate(OneModule* module)
{
    auto* inspector = m_shareRateController.get();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Configure About"), Title::Localized,
               [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setSoundCloud(OneModule* module)
{
    auto* inspector = m_soundCloudController.get();
    addSection(inspector->view(), Guard::ArgumentGiven, module, false, QStringLiteral("Configure SoundCloud"),
               Title::Localized, [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setTwitter(OneModule* module)
{
    auto* inspector = m_twitterController.get();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Configure Twitter"), Title::Localized,
               [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setWeather(OneModule* module)
{
    auto* inspector = m_weatherController.get();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Configure Weather"), Title::Localized,
               [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setWebBrowser(OneModule* module)
{
    auto* inspector = m_webBrowserController.get();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Configure Web Browser"),
               Title::Localized, [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setWebContent(iOSView* webContent)
{
    auto* inspector = m_webContentController.get();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("WebContent"), Title::AsGiven,
               [&] { inspector->setItem(webContent); });
}

void ModulePropertiesController::setWordPress(OneModule* module)
{
    auto* inspector = m_wordpressController.get();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("Configure Wordpress"), Title::Localized,
               [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setWordPressCategory(OneModule* module)
{
    auto* inspector = m_wordpressCategoryController.get();
    addSection(inspector->view(), Guard::Always, true, false, QStringLiteral("WordPress Category"), Title::AsGiven,
               [&] { inspector->setItem(module); });
}

void ModulePropertiesController::setAboutContent(iOSView* item)
{
    auto* inspector = m_richTextController.get();
    addSection(inspector->view(), Guard::ViewExists, true, false, QStringLiteral("Content"), Title::AsGiven,
               [&] { inspector->setItem(item); });
}

void ModulePropertiesController::setInspectorName(const QString& title, OneModule* module)
{
    auto* inspector = m_simpleAccountController.get();
    addSection(inspector->view(), Guard::Always, true, false, title, Title::AsGiven, [&] {
        inspector->setModule(module);
        inspector->setItem();
    });
}

void ModulePropertiesController::setInspectorURL(const QString& title, OneModule* module)
{
    auto* inspector = m_simpleURLController.get();
    addSection(inspector->view(), Guard::Always, true, false, title, Title::AsGiven, [&] {
        inspector->setModule(module);
        inspector->setItem();
    });
}

void ModulePropertiesController::setInspectorSource(const QString& title, OneModule* module)
{
    auto* inspector = m_simpleSourceController.get();
    addSection(inspector->view(), Guard::Always, true, false, title, Title::AsGiven, [&] {
        inspector->setModule(module);
        inspector->setItem();
    });
}

void ModulePropertiesController::setInspectorList(const QString& title, OneModule* module)
{
    auto* inspector = m_simpleListController.get();
    addSection(inspector->view(), Guard::Always, true, false, title, Title::AsGiven, [&] {
        inspector->setDelegate(module);
        inspector->setItem(module);
    });
}
