#pragma once

#include "App/OneModule.h"
#include "Inspectors/AppModulesCellViewDelegate.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class AppModulesTableView;
class CustomModuleListSelector;
class ModuleMenuPropertiesController;
class QDialog;
class QMimeData;
class QPushButton;
class QScrollArea;
class QWidget;
class TemplateController;
class TemplateManager;

// The column of the app's modules: the menu module's row, one row per
// content module in the project's order, and "Add module" last. A click on a
// row selects that module in the design workspace and shows its panel in the
// property pane (the menu panel for the menu row, the module property panel
// otherwise); "Add module" opens the sheet of module kinds. Rows are dragged
// to a new place, switched on or off and deleted after a question.
//
// Rows and modules: the module list holds the splash-screen module at 0 and
// the menu module at 1; row r shows the module at r + 1. With n modules the
// table has n rows, and row n - 1 is "Add module". The list edits the
// template manager's module list itself (the same shared list), so a move
// here is a move in the project, and keeps the app's menus in step with it.
class ModuleListController : public QObject, public AppModulesCellViewDelegate {
public:
    // Made by the design workspace; the one made last is the shared instance.
    ModuleListController();
    ~ModuleListController() override;

    // The instance made last that is still alive, or a new one.
    static ModuleListController& sharedController();

    // The list itself, to place in a window.
    QWidget* view() const { return m_view; }
    // The property pane, where the selected row's panel is shown.
    QWidget* containerView() const { return m_containerView; }
    AppModulesTableView* tableView() const { return m_tableView; }
    QDialog* availableModulesWindow() const;
    CustomModuleListSelector* allModulesSelector() const { return m_allModulesSelector; }
    QPushButton* addButton() const { return m_addButton; }
    ModuleMenuPropertiesController* moduleMenuPropertiesController() const { return m_menuPanel.get(); }
    // The panel currently shown in the pane.
    QWidget* subview() const { return m_subview; }

    TemplateManager* templateManager() const { return m_templateManager; }
    void setTemplateManager(TemplateManager* manager) { m_templateManager = manager; }
    TemplateController* templateController() const;
    void setTemplateController(TemplateController* controller);
    // The module of the selected row; none when no row is selected.
    OneModule* menuItem() const { return m_menuItem.lock().get(); }
    SharedModuleList modules() const { return m_modules; }
    void setModules(const SharedModuleList& modules) { m_modules = modules; }

    // Takes the template manager's list, rebuilds the rows and the menus.
    void setModules();
    // Selects the row (one at or past the last module row stands for the
    // last module row) and shows its module.
    void selectFeatureAtIndex(qsizetype index);
    void selectModule(OneModule* module);
    // After a module's title or icon changed: menus, then rows.
    void refresh();
    void updateMenus();
    void reloadFeatures();
    void setModuleMenuProperties(OneModule* module);
    void setModuleProperties(OneModule* module);
    // Deletes the module, its icon and its cache folder, then selects the
    // row now at the selected place.
    void deleteModuleWithUUID(const QString& uuid);

    // --- The add-module sheet
    void addNewModule();
    void buttonAdd();
    void buttonCancel();
    // The sheet's answer: 0 cancelled, any other value adds the chosen kind.
    void addModuleSheetDidEnd(int returnCode);
    // "UUID-<identifier>_<n>" with the first n from 1 no module of that kind has.
    QString findModuleUUID(const QString& identifier) const;
    // The settings of a new module of the catalogue row at that index, in key
    // order "UUID", "identifier", "Title", "MetroColorButton", "Active".
    QVariantMap newModuleSettings(qsizetype catalogueIndex) const;

    // --- Table
    qsizetype numberOfRows() const { return m_modulesViews.size(); }
    const QList<QWidget*>& modulesViews() const { return m_modulesViews; }
    QWidget* viewForRow(qsizetype row) const;
    // Puts {"StartingRow": row} under "FeaturesCell"; false for rows that stay.
    bool writeRows(qsizetype firstRow, QMimeData* pasteboard) const;
    // Whether a row may be dropped above the row given.
    bool validateDrop(qsizetype proposedRow) const;
    // Moves the row the pasteboard names above the row given. Always true.
    bool acceptDrop(const QMimeData* pasteboard, qsizetype row);
    void tableViewSelectionDidChange();

    // --- Rows
    void clickCheckBox(AppModulesCellView* row) override;
    void deleteModule(AppModulesCellView* row) override;

private:
    void buildSheet();
    // Gives the picker its tiles, once; resources are looked up at first use only.
    void fillSheet();
    // Shows the panel's view in the pane in place of the one before.
    void showInPane(QWidget* panelView);
    // The module's 32 x 32 icon, tinted black, made once per picture.
    Image rowIcon(const QImage& picture);

    QPointer<QWidget> m_view;
    AppModulesTableView* m_tableView = nullptr;
    QPointer<QWidget> m_containerView;
    QPointer<QDialog> m_availableModulesWindow;
    QScrollArea* m_allModulesScrollView = nullptr;
    CustomModuleListSelector* m_allModulesSelector = nullptr;
    QPushButton* m_addButton = nullptr;
    std::unique_ptr<ModuleMenuPropertiesController> m_menuPanel;
    QPointer<QWidget> m_subview;
    QList<QWidget*> m_modulesViews;
    QPointer<TemplateController> m_templateController;
    TemplateManager* m_templateManager = nullptr;
    std::weak_ptr<OneModule> m_menuItem;
    SharedModuleList m_modules;
    QHash<qint64, Image> m_iconCache;
    Image m_menuIcon;
};
