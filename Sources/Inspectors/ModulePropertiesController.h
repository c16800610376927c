#pragma once

#include "Design/PageTemplateView.h"
#include "Inspectors/TemplateController.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class InspectorBackgroundController;
class InspectorCatalogController;
class InspectorCatalogLayoutController;
class InspectorContactController;
class InspectorFacebookController;
class InspectorFlickrController;
class InspectorHeaderController;
class InspectorITunesController;
class InspectorInstagramController;
class InspectorMapLocationController;
class InspectorNewsLayoutController;
class InspectorPodcastsController;
class InspectorPrestashopController;
class InspectorQuickLinksController;
class InspectorRichController;
class InspectorShareRateController;
class InspectorSimpleAccountController;
class InspectorSimpleListController;
class InspectorSimpleSourceController;
class InspectorSimpleURLController;
class InspectorSoundCloudController;
class InspectorStoreController;
class InspectorStoreLayoutController;
class InspectorTwitterController;
class InspectorWeatherController;
class InspectorWebBrowserController;
class InspectorWebContentController;
class InspectorWordpressCategoryController;
class InspectorWordpressController;
class ModuleMenuPropertyController;
class OVInspectorViewContainer;
class OneModule;
class PageTemplateBlockController;
class PageTemplateCellClassController;
class PageTemplateHeaderController;
class PageTemplateIdentifierController;
class ScrollView;
class TemplateManager;
class TextUtilitiesController;
class iOSView;

// The inspector column of the selected module: one process-wide panel that
// owns one instance of every inspector and a column of sections. For each
// selection the design workspace empties it (initDisplayProperties) and the
// template controller's dispatch calls a run of its builders. A builder hands
// its arguments to one inspector and shows that inspector's view in a new
// section at the bottom of the column, numbered in call order; a builder
// whose guard fails (no view, or no module where one is required) adds
// nothing and leaves the numbering as it was.
//
// The inspectors live as long as the panel and show the same view in the
// section of every selection. A picture list passed empty stands for none.
//
// Builders are virtual so that a test can record the dispatch.
class ModulePropertiesController : public QObject {
public:
    ModulePropertiesController();
    ~ModulePropertiesController() override;

    // Made on first use and kept for the whole run.
    static ModulePropertiesController& sharedController();

    // A scroll view whose document is the column. It can be placed anywhere;
    // when its window takes it down, the next call makes a new one.
    QWidget* view();
    OVInspectorViewContainer* containerView();
    // Empties the column and numbers the next section 0.
    void initDisplayProperties();
    // The number the next section gets.
    qint32 index() const { return m_index; }

    TemplateController* templateController() const { return m_templateController; }
    void setTemplateController(TemplateController* controller) { m_templateController = controller; }
    TemplateManager* templateManager() const { return m_templateManager; }
    void setTemplateManager(TemplateManager* manager) { m_templateManager = manager; }

    // --- Builders
    virtual void setMenuItem(OneModule* module, iOSView* featureView);
    virtual void setBackground(iOSView* pageView);
    virtual void setPageIdentifierTemplate(OneModule* module, const PageTemplateList& pageTemplates);
    virtual void setPageHeaderTemplate(OneModule* module);
    virtual void setPageBlockTemplate(OneModule* module, const PageTemplateList& pageTemplates);
    virtual void setPageCellClassTemplate(OneModule* module, const PageTemplateList& cellClasses);
    // A rich-text control of the page.
    virtual void setTextUtilities(iOSView* richText);
    virtual void setPrestashop(OneModule* module);
    virtual void setStore(OneModule* module);
    virtual void setStore(OneModule* module, const PageTemplateList& pageTemplates, const PageTemplateList& slideStyle,
                          qint32 indexPage);
    virtual void setCatalog(OneModule* module);
    virtual void setCatalog(OneModule* module, const PageTemplateList& pageTemplates, const PageTemplateList& gridStyle,
                            const PageTemplateList& cellStyle, const PageTemplateList& slideStyle, qint32 indexPage);
    virtual void setContact(OneModule* module);
    // The header band of the page ("ScreenHeader").
    virtual void setHeader(iOSView* header);
    virtual void setInstagram(OneModule* module);
    virtual void setITunes(OneModule* module);
    virtual void setMapLocation(OneModule* module);
    virtual void setNewsLayout(OneModule* module, const PageTemplateList& pageTemplates);
    virtual void setPodcasts(OneModule* module);
    virtual void setFlickr(OneModule* module);
    virtual void setQuickLinks(OneModule* module);
    virtual void setFacebook(OneModule* module);
    virtual void setShareRate(OneModule* module);
    virtual void setSoundCloud(OneModule* module);
    virtual void setTwitter(OneModule* module);
    virtual void setWeather(OneModule* module);
    virtual void setWebBrowser(OneModule* module);
    // The web-content control of the page ("WebContent").
    virtual void setWebContent(iOSView* webContent);
    virtual void setWordPress(OneModule* module);
    virtual void setWordPressCategory(OneModule* module);
    virtual void setAboutContent(iOSView* item);
    virtual void setInspectorName(const QString& title, OneModule* module);
    virtual void setInspectorURL(const QString& title, OneModule* module);
    virtual void setInspectorSource(const QString& title, OneModule* module);
    virtual void setInspectorList(const QString& title, OneModule* module);

    // --- The inspectors
    ModuleMenuPropertyController* moduleMenuController() const { return m_moduleMenuController.get(); }
    PageTemplateIdentifierController* pageTemplateIdentifierController() const { return m_pageTemplateIdentifierController.get(); }
    PageTemplateHeaderController* pageTemplateHeaderController() const { return m_pageTemplateHeaderController.get(); }
    PageTemplateBlockController* pageTemplateBlockController() const { return m_pageTemplateBlockController.get(); }
    PageTemplateCellClassController* pageTemplateCellClassController() const { return m_pageTemplateCellClassController.get(); }
    InspectorSimpleAccountController* simpleAccountController() const { return m_simpleAccountController.get(); }
    InspectorSimpleSourceController* simpleSourceController() const { return m_simpleSourceController.get(); }
    InspectorSimpleURLController* simpleURLController() const { return m_simpleURLController.get(); }
    InspectorSimpleListController* simpleListController() const { return m_simpleListController.get(); }
    InspectorBackgroundController* backgroundController() const { return m_backgroundController.get(); }
    InspectorHeaderController* headerController() const { return m_headerController.get(); }
    InspectorRichController* richTextController() const { return m_richTextController.get(); }
    InspectorWebContentController* webContentController() const { return m_webContentController.get(); }
    InspectorShareRateController* shareRateController() const { return m_shareRateController.get(); }
    InspectorCatalogController* catalogController() const { return m_catalogController.get(); }
    InspectorCatalogLayoutController* catalogLayoutController() const { return m_catalogLayoutController.get(); }
    InspectorContactController* contactController() const { return m_contactController.get(); }
    InspectorFacebookController* facebookController() const { return m_facebookController.get(); }
    InspectorFlickrController* flickrController() const { return m_flickrController.get(); }
    InspectorInstagramController* instagramController() const { return m_instagramController.get(); }
    InspectorITunesController* iTunesController() const { return m_iTunesController.get(); }
    InspectorMapLocationController* mapLocationController() const { return m_mapLocationController.get(); }
    InspectorNewsLayoutController* newsLayoutController() const { return m_newsLayoutController.get(); }
    InspectorPodcastsController* podcastsController() const { return m_podcastsController.get(); }
    InspectorPrestashopController* prestashopController() const { return m_prestashopController.get(); }
    InspectorQuickLinksController* quickLinksController() const { return m_quickLinksController.get(); }
    InspectorSoundCloudController* soundCloudController() const { return m_soundCloudController.get(); }
    InspectorStoreController* storeController() const { return m_storeController.get(); }
    InspectorStoreLayoutController* storeLayoutController() const { return m_storeLayoutController.get(); }
    InspectorTwitterController* twitterController() const { return m_twitterController.get(); }
    InspectorWeatherController* weatherController() const { return m_weatherController.get(); }
    InspectorWordpressController* wordpressController() const { return m_wordpressController.get(); }
    InspectorWordpressCategoryController* wordpressCategoryController() const { return m_wordpressCategoryController.get(); }
    InspectorWebBrowserController* webBrowserController() const { return m_webBrowserController.get(); }
    TextUtilitiesController* textUtilitiesController() const { return m_textUtilitiesController.get(); }

private:
    enum class Guard { ViewExists, ArgumentGiven, Always };
    enum class Title { Localized, AsGiven };

    // The steps every builder takes: the guard, a new section (plain or with
    // a header), the inspector fed, the title, the view as body, the number,
    // the section into the column.
    void addSection(QWidget* view, Guard guard, bool argumentGiven, bool plain, const QString& title, Title lookup,
                    const std::function<void()>& feed);
    void makeView();

    QPointer<ScrollView> m_view;
    QPointer<OVInspectorViewContainer> m_container;
    qint32 m_index = 0;
    QPointer<TemplateController> m_templateController;
    TemplateManager* m_templateManager = nullptr;

    std::unique_ptr<ModuleMenuPropertyController> m_moduleMenuController;
    std::unique_ptr<PageTemplateIdentifierController> m_pageTemplateIdentifierController;
    std::unique_ptr<PageTemplateHeaderController> m_pageTemplateHeaderController;
    std::unique_ptr<PageTemplateBlockController> m_pageTemplateBlockController;
    std::unique_ptr<PageTemplateCellClassController> m_pageTemplateCellClassController;
    std::unique_ptr<InspectorSimpleAccountController> m_simpleAccountController;
    std::unique_ptr<InspectorSimpleSourceController> m_simpleSourceController;
    std::unique_ptr<InspectorSimpleURLController> m_simpleURLController;
    std::unique_ptr<InspectorSimpleListController> m_simpleListController;
    std::unique_ptr<InspectorBackgroundController> m_backgroundController;
    std::unique_ptr<InspectorHeaderController> m_headerController;
    std::unique_ptr<InspectorRichController> m_richTextController;
    std::unique_ptr<InspectorWebContentController> m_webContentController;
    std::unique_ptr<InspectorShareRateController> m_shareRateController;
    std::unique_ptr<InspectorCatalogController> m_catalogController;
    std::unique_ptr<InspectorCatalogLayoutController> m_catalogLayoutController;
    std::unique_ptr<InspectorContactController> m_contactController;
    std::unique_ptr<InspectorFacebookController> m_facebookController;
    std::unique_ptr<InspectorFlickrController> m_flickrController;
    std::unique_ptr<InspectorInstagramController> m_instagramController;
    std::unique_ptr<InspectorITunesController> m_iTunesController;
    std::unique_ptr<InspectorMapLocationController> m_mapLocationController;
    std::unique_ptr<InspectorNewsLayoutController> m_newsLayoutController;
    std::unique_ptr<InspectorPodcastsController> m_podcastsController;
    std::unique_ptr<InspectorPrestashopController> m_prestashopController;
    std::unique_ptr<InspectorQuickLinksController> m_quickLinksController;
    std::unique_ptr<InspectorSoundCloudController> m_soundCloudController;
    std::unique_ptr<InspectorStoreController> m_storeController;
    std::unique_ptr<InspectorStoreLayoutController> m_storeLayoutController;
    std::unique_ptr<InspectorTwitterController> m_twitterController;
    std::unique_ptr<InspectorWeatherController> m_weatherController;
    std::unique_ptr<InspectorWordpressController> m_wordpressController;
    std::unique_ptr<InspectorWordpressCategoryController> m_wordpressCategoryController;
    std::unique_ptr<InspectorWebBrowserController> m_webBrowserController;
    std::unique_ptr<TextUtilitiesController> m_textUtilitiesController;
};
