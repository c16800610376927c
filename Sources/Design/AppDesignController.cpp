#include "Design/AppDesignController.h"

#include "App/OneProject.h"
#include "App/TemplateManager.h"
#include "BackOffice/CatalogEditorController.h"
#include "BackOffice/StoreEditorController.h"
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayToolbarController.h"
#include "Canvas/PageAlertsKept.h"
#include "Canvas/iOSView.h"
#include "Design/CustomTabIconView.h"
#include "Design/ThemeCustomController.h"
#include "Design/WorkspaceLink.h"
#include "Extensions/ColorView.h"
#include "Inspectors/AppInfosController.h"
#include "Inspectors/ModuleListController.h"
#include "Inspectors/ModulePropertiesController.h"
#include "Inspectors/OVInspectorWithHeaderView.h"
#include "Inspectors/TemplateController.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"
#include "Publish/AppStoreProductController.h"
#include "Publish/PublishButton.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QSplitterHandle>
#include <QVBoxLayout>

namespace {
namespace appdesign {

QPointer<AppDesignController>& shared()
{
    static QPointer<AppDesignController> instance;
    return instance;
}

// Widths of the left column: the module list beside its inspector column,
// and the single column of the other pages.
constexpr int kModulesPageWidth = 520;
constexpr int kSingleColumnWidth = 320;
// Six slots wide enough for the longest title.
constexpr int kTabBarWidth = 660;

enum Tab { Modules, StyleAndGraphics, AppSettings, Store, AppStore, Empty, TabCount };

// The template manager of the main window's open project.
TemplateManager* mainTemplateManager()
{
    WorkspaceLink* window = WorkspaceLink::shared();
    return window ? window->templateManager() : nullptr;
}

QWidget* column(QWidget* parent, const char* name)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return widget;
}

// The page that draws a menu style. The tablet's styles ("PageTabBar_iPad")
// have no pages of their own: the phone page of the same style draws them,
// laid out at the tablet's size, with the same modules and settings.
QString pageOfMenuStyle(const QString& style)
{
    static const QString tablet = QStringLiteral("_iPad");
    return style.endsWith(tablet) ? style.chopped(tablet.size()) : style;
}

} // namespace appdesign
}

AppDesignController::AppDesignController()
{
    // The layout "AppDesign": the strip of the tab bar and the preview
    // toolbar, then the content area, which holds the split view or a page.
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("AppDesign"));
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_oBarView = new ColorView(QRectF(0, 0, 1280, 64));
    m_oBarView->setObjectName(QStringLiteral("TabBarStrip"));
    m_oBarView->setFixedHeight(64);
    auto* barLayout = new QHBoxLayout(m_oBarView);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    m_oCustomTabView = new CustomTabIconView(QRectF(0, 0, appdesign::kTabBarWidth, 64));
    m_oCustomTabView->setObjectName(QStringLiteral("TabBar"));
    m_oCustomTabView->setFixedSize(appdesign::kTabBarWidth, 64);
    barLayout->addWidget(m_oCustomTabView);
    m_oToolbarView = appdesign::column(m_oBarView, "ToolbarPlaceholder");
    barLayout->addWidget(m_oToolbarView, 1);
    layout->addWidget(m_oBarView);
    auto* rule = new QWidget(m_view);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: #d8dbe0;"));
    layout->addWidget(rule);

    m_oContentView = appdesign::column(m_view, "ContentArea");
    layout->addWidget(m_oContentView, 1);
    m_oSplitView = new QSplitter(Qt::Horizontal, m_oContentView);
    m_oSplitView->setObjectName(QStringLiteral("SplitView"));
    m_oSplitView->setChildrenCollapsible(false);
    m_oSplitView->setHandleWidth(1);
    m_oLeftView = appdesign::column(m_oSplitView, "LeftColumn");
    m_oRightView = appdesign::column(m_oSplitView, "RightColumn");
    m_oSplitView->addWidget(m_oLeftView);
    m_oSplitView->addWidget(m_oRightView);
    // The handle's colour through its palette, not a style sheet on the
    // splitter: that would put both columns under the sheet's style, and
    // every widget moved in them would be polished again with all it holds.
    if (QSplitterHandle* handle = m_oSplitView->handle(1)) {
        QPalette handleColour = handle->palette();
        handleColour.setColor(QPalette::Window, QColor(0xd8, 0xdb, 0xe0));
        handle->setPalette(handleColour);
        handle->setAutoFillBackground(true);
    }
    m_oSplitView->setStretchFactor(1, 1);
    m_oSplitView->hide();

    // Set-up once the layout stands: the five pages' controllers, the
    // preview toolbar and the device in their places, the module list page.
    m_preview = std::make_unique<DisplayController>();
    // The list's panels reach the workspace through shareController while they are made.
    appdesign::shared() = this;
    m_moduleList = std::make_unique<ModuleListController>();
    m_styleAndNavigation = std::make_unique<ThemeCustomController>();
    m_appInfos = std::make_unique<AppInfosController>();
    m_toolbar = std::make_unique<DisplayToolbarController>(m_preview.get(), new PublishButton);
    m_oBarView->setColor(QColor::fromRgbF(0.95, 0.95, 0.95, 1));
    m_toolbar->view()->setStyleSheet(QStringLiteral("#DisplayToolbar { background: transparent; }"));
    m_oToolbarView->layout()->addWidget(m_toolbar->view());
    m_oRightView->layout()->addWidget(m_preview->view());

    m_modulesPage = new QWidget;
    m_modulesPage->setObjectName(QStringLiteral("ModulesPage"));
    auto* modulesLayout = new QHBoxLayout(m_modulesPage);
    modulesLayout->setContentsMargins(0, 0, 0, 0);
    modulesLayout->setSpacing(0);
    QWidget* list = m_moduleList->view();
    list->setFixedWidth(230);
    modulesLayout->addWidget(list);
    auto* divider = new QWidget(m_modulesPage);
    divider->setFixedWidth(1);
    divider->setStyleSheet(QStringLiteral("background: #d8dbe0;"));
    modulesLayout->addWidget(divider);
    modulesLayout->addWidget(m_moduleList->containerView(), 1);

    switchToModules();
    m_oCustomTabView->setDelegate(this);
    m_oCustomTabView->setDataSource(this);
    // A click in the preview that opens another page of the module shown (a
    // news row opens its article) shows that page, as the app would.
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("ShowModulePage"),
                                                    [this](QObject*, const QVariantMap& info) {
        if (info.value(QStringLiteral("UUID")).toString() != m_selectedModuleUUID)
            return;
        setSelectedPage(info.value(QStringLiteral("Page")).toInt());
        refreshDisplayNewPage();
    });
}

AppDesignController::~AppDesignController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    m_oCustomTabView->setDelegate(nullptr);
    m_oCustomTabView->setDataSource(nullptr);
    releaseBorrowedViews();
    // The list takes its panels out of the pane before the pane goes.
    m_moduleList.reset();
    m_toolbar.reset();
    delete m_modulesPage;
    delete m_view;
    m_styleAndNavigation.reset();
    m_appInfos.reset();
    m_preview.reset();
}

void AppDesignController::releaseBorrowedViews()
{
    // The store editor and the listing editor live for the whole run; their
    // pages must not go down with this workspace.
    StoreEditorController* store = StoreEditorController::sharedController();
    CatalogEditorController* catalogs = CatalogEditorController::existingController();
    for (QWidget* borrowed : {store->storeView(), store->noStoreView(), AppStoreProductController::sharedController()->view(),
                              catalogs ? catalogs->catalogView() : nullptr, catalogs ? catalogs->noCatalogView() : nullptr}) {
        if (borrowed && m_view && m_view->isAncestorOf(borrowed)) {
            borrowed->hide();
            borrowed->setParent(nullptr);
        }
    }
    // The pages of the left column belong to their controllers.
    for (QWidget* page : {m_modulesPage, m_styleAndNavigation->view(), m_appInfos->view()}) {
        if (page && page->parentWidget()) {
            page->hide();
            page->setParent(nullptr);
        }
    }
}

AppDesignController* AppDesignController::shareController()
{
    return appdesign::shared();
}

QWidget* AppDesignController::splitView() const
{
    return m_oSplitView;
}

OneProject* AppDesignController::project() const
{
    return m_project;
}

void AppDesignController::setProject(OneProject* project)
{
    m_project = project;
}

TemplateController* AppDesignController::templateController() const
{
    return m_templateController;
}

void AppDesignController::setTemplateController(TemplateController* controller)
{
    m_templateController = controller;
}

// --- Tabs

quint32 AppDesignController::numberOfTabsInTabView(CustomTabIconView*)
{
    return appdesign::TabCount;
}

QVariantMap AppDesignController::tabViewObjectValueAtIndex(CustomTabIconView*, qint32 index)
{
    const auto entry = [](const QString& title, const char* icon) {
        return QVariantMap{{QStringLiteral("Title"), title}, {QStringLiteral("Icon"), QLatin1String(icon)}};
    };
    switch (index) {
    case appdesign::Modules:
        return entry(Localized(QStringLiteral("MAIN_WINDOW_APP_MODULES_BUTTON_TITLE")), "IconModules");
    case appdesign::StyleAndGraphics:
        return entry(Localized(QStringLiteral("MAIN_WINDOW_STYLE_GRAPHICS_BUTTON_TITLE")), "IconGraphics");
    case appdesign::AppSettings:
        return entry(Localized(QStringLiteral("MAIN_WINDOW_APP_SETTINGS_BUTTON_TITLE")), "IconAppSettings");
    case appdesign::Store:
        return entry(QStringLiteral("Store"), "IconStore");
    case appdesign::AppStore:
        return entry(QStringLiteral("AppStore"), "IconAppStore");
    default:
        return {};
    }
}

void AppDesignController::tabViewDidSelectTab(CustomTabIconView*, qint32 index)
{
    // What the shop form holds is written before its tab is left, and the
    // cloud's answers to its lists no longer apply.
    StoreEditorController::sharedController()->saveIfNeeded();
    StoreEditorController::sharedController()->listsLeft();
    switch (index) {
    case appdesign::Modules:
        switchToSplitView();
        switchToModules();
        break;
    case appdesign::StyleAndGraphics:
        switchToSplitView();
        switchToStyleAndNavigation();
        break;
    case appdesign::AppSettings:
        switchToSplitView();
        switchToAppInfos();
        break;
    case appdesign::Store:
        switchToStoreEditor();
        StoreEditorController::sharedController()->openStore();
        break;
    case appdesign::AppStore:
        switchToAppStore();
        AppStoreProductController::sharedController()->loginIfNeeded();
        break;
    default:
        break;
    }
}

// --- Content area and left column

void AppDesignController::showInContentArea(QWidget* view)
{
    if (!view)
        return;
    if (m_currentFirstView && m_currentFirstView != view) {
        m_currentFirstView->hide();
        m_oContentView->layout()->removeWidget(m_currentFirstView);
    }
    m_currentFirstView = view;
    if (m_oContentView->layout()->indexOf(view) < 0)
        m_oContentView->layout()->addWidget(view);
    view->show();
}

void AppDesignController::showInLeftColumn(QWidget* page, int width)
{
    if (!page)
        return;
    if (m_currentSecondView && m_currentSecondView != page) {
        m_currentSecondView->hide();
        m_oLeftView->layout()->removeWidget(m_currentSecondView);
    }
    m_currentSecondView = page;
    if (m_oLeftView->layout()->indexOf(page) < 0)
        m_oLeftView->layout()->addWidget(page);
    page->show();
    // The column takes the page's width; the device has the rest.
    const int total = qMax(m_oSplitView->width(), width + 400);
    m_oSplitView->setSizes({width, total - width});
}

void AppDesignController::switchToSplitView()
{
    showInContentArea(m_oSplitView);
}

void AppDesignController::switchToStoreEditor()
{
    StoreEditorController* store = StoreEditorController::sharedController();
    const TemplateManager* manager = appdesign::mainTemplateManager();
    if (!manager || manager->modulesWithIdentifier(QStringLiteral("ModuleStore")).isEmpty()) {
        store->setNoStore();
        showInContentArea(store->noStoreView());
    } else if (store->localShopChosen()) {
        // The user chose to edit the project's own shop: it stays chosen.
        showStoreEditor();
    } else if (!m_project || !m_project->parseInitialized() || !m_project->parseConnected()) {
        // A cloud shop whose app record or catalog could not be read may well
        // exist: the tab asks again and says it could not be reached.
        WorkspaceLink* window = WorkspaceLink::shared();
        if (m_project && window && window->reachCloudShopAgain())
            store->setCloudStoreNotConnected();
        else
            store->setNoCloudStore();
        showInContentArea(store->noStoreView());
    } else {
        showStoreEditor();
    }
}

void AppDesignController::showStoreEditor()
{
    showInContentArea(StoreEditorController::sharedController()->storeView());
}

void AppDesignController::switchToCatalogEditor()
{
    CatalogEditorController* catalogs = CatalogEditorController::sharedController();
    const TemplateManager* manager = appdesign::mainTemplateManager();
    const bool hasCatalog = manager && !manager->modulesWithIdentifier(QStringLiteral("ModuleCatalog")).isEmpty();
    showInContentArea(hasCatalog ? catalogs->catalogView() : catalogs->noCatalogView());
}

void AppDesignController::switchToAppStore()
{
    showInContentArea(AppStoreProductController::sharedController()->view());
}

void AppDesignController::switchToModules()
{
    showInLeftColumn(m_modulesPage, appdesign::kModulesPageWidth);
}

void AppDesignController::switchToStyleAndNavigation()
{
    showInLeftColumn(m_styleAndNavigation->view(), appdesign::kSingleColumnWidth);
    m_styleAndNavigation->setTemplateController(m_templateController);
    m_styleAndNavigation->setItem();
}

void AppDesignController::switchToAppInfos()
{
    showInLeftColumn(m_appInfos->view(), appdesign::kSingleColumnWidth);
    m_appInfos->fillWithTemplateManager(m_templateController ? m_templateController->templateManager() : nullptr);
}

// --- Selection and redraws

void AppDesignController::initSettings()
{
    m_moduleList->setTemplateController(m_templateController);
    m_moduleList->setTemplateManager(m_templateController ? m_templateController->templateManager() : nullptr);
    m_moduleList->setModules();
}

void AppDesignController::resetView()
{
    initSettings();
    m_oCustomTabView->setSelectedTab(appdesign::Modules);
    const TemplateManager* manager = m_templateController ? m_templateController->templateManager() : nullptr;
    // The list's first row is the menu module, the second module of the list.
    if (manager && manager->modules()->size() >= 2) {
        m_moduleList->selectFeatureAtIndex(0);
    } else {
        m_selectedModuleUUID.clear();
        m_selectedPage = 0;
        refreshDisplayNewFeature();
    }
}

void AppDesignController::showOpenedProject(TemplateController* controller)
{
    m_templateController = controller;
    const CatalogEditorController* catalogs = CatalogEditorController::existingController();
    if (catalogs && m_currentFirstView
        && (m_currentFirstView == catalogs->catalogView() || m_currentFirstView == catalogs->noCatalogView())) {
        switchToCatalogEditor();
        return;
    }
    const qint32 shown = m_oCustomTabView->selectedTabItem();
    if (shown == appdesign::StyleAndGraphics || shown == appdesign::AppSettings || shown == appdesign::Store)
        m_oCustomTabView->setSelectedTab(shown);
}

QString AppDesignController::pageUUIDAtIndex(qint32 index) const
{
    const TemplateManager* manager = m_templateController ? m_templateController->templateManager() : nullptr;
    if (!manager)
        return {};
    // A module without a tablet page of its own shows its phone page on the
    // tablet, laid out at the tablet's size, as the app does.
    if (m_tablet) {
        const QString tablet = manager->pageTabletIdentifierWithUUID(m_selectedModuleUUID, index);
        if (!tablet.isEmpty())
            return tablet;
    }
    return manager->pageIdentifierWithUUID(m_selectedModuleUUID, index);
}

void AppDesignController::refreshDisplay()
{
    TemplateManager* manager = m_templateController ? m_templateController->templateManager() : nullptr;
    const OneModulePtr module = manager ? manager->moduleWithUUID(m_selectedModuleUUID) : nullptr;
    BasicView* screen = m_project ? m_project->basicViewForUUID(m_selectedPageUUID) : nullptr;
    // The menu module shows the menu page of the device's kind instead of its own page.
    if (manager && m_project && m_selectedModuleUUID == QLatin1String("UUID-Menu")) {
        m_selectedMenuIdentifier = m_preview->deviceModel() == 10 ? manager->menuPage_iPad() : manager->menuPage();
        screen = m_project->viewForIdentifier(appdesign::pageOfMenuStyle(m_selectedMenuIdentifier));
    }
    m_preview->setBasicView(screen);
    const PageAlertsKept kept(m_project);
    ModulePropertiesController::sharedController().initDisplayProperties();
    if (module)
        module->refresh();
    if (m_templateController && module)
        m_templateController->setAttributesController(m_selectedModuleUUID, m_selectedPageUUID);
    if (iOSView* root = screen ? screen->canvas()->rootItem() : nullptr)
        root->refresh();
}

void AppDesignController::refreshDisplayNewFeature()
{
    m_selectedPageUUID = pageUUIDAtIndex(0);
    m_preview->restartDisplay();
    refreshDisplay();
}

void AppDesignController::refreshDisplayNewPage()
{
    m_selectedPageUUID = pageUUIDAtIndex(m_selectedPage);
    refreshDisplay();
}
