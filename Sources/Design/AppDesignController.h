#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class DisplayController;
class DisplayToolbarController;
class ModuleListController;
class OneProject;
class QWidget;
class TemplateController;

// The design workspace that fills the main window: the module list on the
// left, the preview toolbar above the device preview in the middle, and the
// inspector column (the module list's property pane) on the right. The
// project and the template controller are held without ownership; they take
// effect at the next resetView or refreshDisplay.
//
// It keeps the selection, a module and one of its pages, and is the redraw
// entry point of the inspectors: refreshDisplay puts the selected page on the
// device and rebuilds the inspector column for it.
class AppDesignController : public QObject {
public:
    AppDesignController();
    ~AppDesignController() override;

    // The workspace made last that is still alive, or none.
    static AppDesignController* shareController();

    QWidget* view() const { return m_view; }
    DisplayController* displayController() const { return m_preview.get(); }
    DisplayToolbarController* displayToolbarController() const { return m_toolbar.get(); }
    ModuleListController* moduleListController() const { return m_moduleList.get(); }

    OneProject* project() const;
    void setProject(OneProject* project);
    TemplateController* templateController() const;
    void setTemplateController(TemplateController* controller);
    bool tablet() const { return m_tablet; }
    void setTablet(bool tablet) { m_tablet = tablet; }

    // Gives the module list the project's modules and selects its first row.
    void resetView();
    // Shows the selected page (the menu module's menu page for the menu
    // module) on the device, empties the inspector column, refreshes the
    // module and has the template controller fill the column for the page.
    void refreshDisplay();
    // The selected module's first page becomes the selected page, then refreshDisplay.
    void refreshDisplayNewFeature();
    // The selected module's page at selectedPage becomes the selected page, then refreshDisplay.
    void refreshDisplayNewPage();

    // Setting a part of the selection redraws nothing.
    QString selectedModuleUUID() const { return m_selectedModuleUUID; }
    void setSelectedModuleUUID(const QString& uuid) { m_selectedModuleUUID = uuid; }
    QString selectedPageUUID() const { return m_selectedPageUUID; }
    void setSelectedPageUUID(const QString& uuid) { m_selectedPageUUID = uuid; }
    // The page's index within the module: 0 its first page, 1 the second, and so on.
    qint32 selectedPage() const { return m_selectedPage; }
    void setSelectedPage(qint32 page) { m_selectedPage = page; }
    QString selectedMenuIdentifier() const { return m_selectedMenuIdentifier; }

private:
    // The selected module's page at the index (its tablet page on the tablet).
    QString pageUUIDAtIndex(qint32 index) const;

    QPointer<QWidget> m_view;
    std::unique_ptr<DisplayController> m_preview;
    std::unique_ptr<DisplayToolbarController> m_toolbar;
    std::unique_ptr<ModuleListController> m_moduleList;
    QPointer<OneProject> m_project;
    QPointer<TemplateController> m_templateController;
    bool m_tablet = false;
    QString m_selectedModuleUUID;
    QString m_selectedPageUUID;
    QString m_selectedMenuIdentifier;
    qint32 m_selectedPage = 0;
};
