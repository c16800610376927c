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

    // --- The inspectors: each is made when a page first needs it (the
    // background, page identifier and web content ones with the panel).
    ModuleMenuPropertyController* moduleMenuController() const;
    PageTemplateIdentifierController* pageTemplateIdentifierController() const { return m_pageTemplateIdentifierController.get(); }
    PageTemplateHeaderController* pageTemplateHeaderController() const;
    PageTemplateBlockController* pageTemplateBlockController() const;
    PageTemplateCellClassController* pageTemplateCellClassController() const;
    InspectorSimpleAccountController* simpleAccountController() const;
    InspectorSimpleSourceController* simpleSourceController() const;
    InspectorSimpleURLController* simpleURLController() const;
    InspectorSimpleListController* simpleListController() const;
    InspectorBackgroundController* backgroundController() const { return m_backgroundController.get(); }
    InspectorHeaderController* headerController() const;
    InspectorRichController* richTextController() const;
    InspectorWebContentController* webContentController() const { return m_webContentController.get(); }
    InspectorShareRateController* shareRateController() const;
    InspectorCatalogController* catalogController() const;
    InspectorCatalogLayoutController* catalogLayoutController() const;
    InspectorContactController* contactController() const;
    InspectorFacebookController* facebookController() const;
    InspectorFlickrController* flickrController() const;
    InspectorInstagramController* instagramController() const;
    InspectorITunesController* iTunesController() const;
    InspectorMapLocationController* mapLocationController() const;
    InspectorNewsLayoutController* newsLayoutController() const;
    InspectorPodcastsController* podcastsController() const;
    InspectorPrestashopController* prestashopController() const;
    InspectorQuickLinksController* quickLinksController() const;
    InspectorSoundCloudController* soundCloudController() const;
    InspectorStoreController* storeController() const;
    InspectorStoreLayoutController* storeLayoutController() const;
    InspectorTwitterController* twitterController() const;
    InspectorWeatherController* weatherController() const;
    InspectorWordpressController* wordpressController() const;
    InspectorWordpressCategoryController* wordpressCategoryController() const;
    InspectorWebBrowserController* webBrowserController() const;
    TextUtilitiesController* textUtilitiesController() const;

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

    mutable std::unique_ptr<ModuleMenuPropertyController> m_moduleMenuController;
    std::unique_ptr<PageTemplateIdentifierController> m_pageTemplateIdentifierController;
    mutable std::unique_ptr<PageTemplateHeaderController> m_pageTemplateHeaderController;
    mutable std::unique_ptr<PageTemplateBlockController> m_pageTemplateBlockController;
    mutable std::unique_ptr<PageTemplateCellClassController> m_pageTemplateCellClassController;
    mutable std::unique_ptr<InspectorSimpleAccountController> m_simpleAccountController;
    mutable std::unique_ptr<InspectorSimpleSourceController> m_simpleSourceController;
    mutable std::unique_ptr<InspectorSimpleURLController> m_simpleURLController;
    mutable std::unique_ptr<InspectorSimpleListController> m_simpleListController;
    std::unique_ptr<InspectorBackgroundController> m_backgroundController;
    mutable std::unique_ptr<InspectorHeaderController> m_headerController;
    mutable std::unique_ptr<InspectorRichController> m_richTextController;
    std::unique_ptr<InspectorWebContentController> m_webContentController;
    mutable std::unique_ptr<InspectorShareRateController> m_shareRateController;
    mutable std::unique_ptr<InspectorCatalogController> m_catalogController;
    mutable std::unique_ptr<InspectorCatalogLayoutController> m_catalogLayoutController;
    mutable std::unique_ptr<InspectorContactController> m_contactController;
    mutable std::unique_ptr<InspectorFacebookController> m_facebookController;
    mutable std::unique_ptr<InspectorFlickrController> m_flickrController;
    mutable std::unique_ptr<InspectorInstagramController> m_instagramController;
    mutable std::unique_ptr<InspectorITunesController> m_iTunesController;
    mutable std::unique_ptr<InspectorMapLocationController> m_mapLocationController;
    mutable std::unique_ptr<InspectorNewsLayoutController> m_newsLayoutController;
    mutable std::unique_ptr<InspectorPodcastsController> m_podcastsController;
    mutable std::unique_ptr<InspectorPrestashopController> m_prestashopController;
    mutable std::unique_ptr<InspectorQuickLinksController> m_quickLinksController;
    mutable std::unique_ptr<InspectorSoundCloudController> m_soundCloudController;
    mutable std::unique_ptr<InspectorStoreController> m_storeController;
    mutable std::unique_ptr<InspectorStoreLayoutController> m_storeLayoutController;
    mutable std::unique_ptr<InspectorTwitterController> m_twitterController;
    mutable std::unique_ptr<InspectorWeatherController> m_weatherController;
    mutable std::unique_ptr<InspectorWordpressController> m_wordpressController;
    mutable std::unique_ptr<InspectorWordpressCategoryController> m_wordpressCategoryController;
    mutable std::unique_ptr<InspectorWebBrowserController> m_webBrowserController;
    mutable std::unique_ptr<TextUtilitiesController> m_textUtilitiesController;
};
