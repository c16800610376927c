#pragma once

#include "Design/CustomTabIconViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class AppInfosController;
class ColorView;
class CustomTabIconView;
class DisplayController;
class DisplayToolbarController;
class ModuleListController;
class OneProject;
class QSplitter;
class QWidget;
class TemplateController;
class ThemeCustomController;

// The body of the main window: the icon tab bar and the preview toolbar in a
// strip across the top, and below them either the split view (a page on the
// left, the simulated device on the right) or a full-width page. The tabs are
// Modules (the module list with the selected module's inspectors), Style &
// Graphics (the theme), App Settings, Store and AppStore.
//
// It keeps the selection (a module, one of its pages, phone or tablet) and is
// the one redraw entry point of the inspectors: refreshDisplay puts the
// selected page on the device, refreshes the module and rebuilds the
// inspector column for that page. Setting a part of the selection redraws
// nothing. The project and the template controller are held without
// ownership; they take effect at the next resetView or refreshDisplay.
class AppDesignController : public QObject,
                            public CustomTabIconViewDataSource,
                            public CustomTabIconViewDelegate {
public:
    AppDesignController();
    ~AppDesignController() override;

    // The workspace made last that is still alive, or none.
    static AppDesignController* shareController();

    QWidget* view() const { return m_view; }
    DisplayController* displayController() const { return m_preview.get(); }
    DisplayToolbarController* displayToolbarController() const { return m_toolbar.get(); }
    ModuleListController* moduleListController() const { return m_moduleList.get(); }
    ThemeCustomController* styleAndNavigationController() const { return m_styleAndNavigation.get(); }
    AppInfosController* appInfosController() const { return m_appInfos.get(); }
    CustomTabIconView* customTabView() const { return m_oCustomTabView; }
    // The view the content area shows, and the page the split view's left column shows.
    QWidget* currentFirstView() const { return m_currentFirstView; }
    QWidget* currentSecondView() const { return m_currentSecondView; }
    QWidget* splitView() const;

    OneProject* project() const;
    void setProject(OneProject* project);
    TemplateController* templateController() const;
    void setTemplateController(TemplateController* controller);
    bool tablet() const { return m_tablet; }
    void setTablet(bool tablet) { m_tablet = tablet; }

    // At every project start: the module list takes the project's modules,
    // the Modules tab is chosen and the first module selected.
    void resetView();
    void initSettings();
    // Another project was opened under the page on show: the shop, the
    // settings, the theme or the catalogs show the new project's at once,
    // not only once its start has run (which may wait on the network).
    void showOpenedProject(TemplateController* controller);

    // Pages of the left column.
    void switchToModules();
    void switchToStyleAndNavigation();
    void switchToAppInfos();
    // Views of the content area.
    void switchToSplitView();
    // The store editor or, while the project has no shop to edit, its
    // placeholder with the reason.
    void switchToStoreEditor();
    // The store editor in place of its placeholder, whatever the project's state.
    void showStoreEditor();
    void switchToAppStore();
    // The catalog editor, or its placeholder while the project has no catalog module.
    void switchToCatalogEditor();

    // Shows the selected page (the menu module's menu page for the menu
    // module) on the device, empties the inspector column, refreshes the
    // module and has the template controller fill the column for the page.
    void refreshDisplay();
    // The inspectors' redraw requests; virtual so that their tests can record them.
    // The selected module's first page becomes the selected page; the device
    // is laid out again, then refreshDisplay.
    virtual void refreshDisplayNewFeature();
    // The selected module's page at selectedPage becomes the selected page, then refreshDisplay.
    virtual void refreshDisplayNewPage();

    QString selectedModuleUUID() const { return m_selectedModuleUUID; }
    void setSelectedModuleUUID(const QString& uuid) { m_selectedModuleUUID = uuid; }
    QString selectedPageUUID() const { return m_selectedPageUUID; }
    void setSelectedPageUUID(const QString& uuid) { m_selectedPageUUID = uuid; }
    // The page's index within the module: 0 its first page, 1 the second, and so on.
    qint32 selectedPage() const { return m_selectedPage; }
    virtual void setSelectedPage(qint32 page) { m_selectedPage = page; }
    QString selectedMenuIdentifier() const { return m_selectedMenuIdentifier; }
    void setSelectedMenuIdentifier(const QString& identifier) { m_selectedMenuIdentifier = identifier; }

    // The tab bar's slots: six, of which the sixth is empty.
    quint32 numberOfTabsInTabView(CustomTabIconView* tabView) override;
    QVariantMap tabViewObjectValueAtIndex(CustomTabIconView* tabView, qint32 index) override;
    void tabViewDidSelectTab(CustomTabIconView* tabView, qint32 index) override;

private:
    // The selected module's page at the index (its tablet page on the tablet).
    QString pageUUIDAtIndex(qint32 index) const;
    void showInContentArea(QWidget* view);
    void showInLeftColumn(QWidget* page, int width);
    // Views the workspace shows but others own go back to them unparented.
    void releaseBorrowedViews();

    QPointer<QWidget> m_view;
    ColorView* m_oBarView = nullptr;
    CustomTabIconView* m_oCustomTabView = nullptr;
    QWidget* m_oToolbarView = nullptr;
    QWidget* m_oContentView = nullptr;
    QSplitter* m_oSplitView = nullptr;
    QWidget* m_oLeftView = nullptr;
    QWidget* m_oRightView = nullptr;
    QWidget* m_modulesPage = nullptr;
    QPointer<QWidget> m_currentFirstView;
    QPointer<QWidget> m_currentSecondView;
    std::unique_ptr<DisplayController> m_preview;
    std::unique_ptr<DisplayToolbarController> m_toolbar;
    std::unique_ptr<ModuleListController> m_moduleList;
    std::unique_ptr<ThemeCustomController> m_styleAndNavigation;
    std::unique_ptr<AppInfosController> m_appInfos;
    QPointer<OneProject> m_project;
    QPointer<TemplateController> m_templateController;
    bool m_tablet = false;
    QString m_selectedModuleUUID;
    QString m_selectedPageUUID;
    QString m_selectedMenuIdentifier;
    qint32 m_selectedPage = 0;
};
