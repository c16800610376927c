#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class DisplayController;
class DisplayToolbarController;
class OneProject;
class QLabel;
class QListWidget;
class QWidget;
class TemplateController;

// The design workspace that fills the main window: the module list on the
// left, the preview toolbar above the device preview in the middle, and the
// inspector column on the right. The project and the template controller are
// held without ownership; they take effect at the next resetView or refreshDisplay.
class AppDesignController : public QObject {
public:
    AppDesignController();
    ~AppDesignController() override;

    QWidget* view() const { return m_view; }
    DisplayController* displayController() const { return m_preview.get(); }
    DisplayToolbarController* displayToolbarController() const { return m_toolbar.get(); }

    OneProject* project() const;
    void setProject(OneProject* project);
    TemplateController* templateController() const;
    void setTemplateController(TemplateController* controller);
    bool tablet() const { return m_tablet; }
    void setTablet(bool tablet) { m_tablet = tablet; }

    // Fills the module list again and selects its first entry.
    void resetView();
    // Shows the selected module's first page in the device preview.
    void refreshDisplay();
    void refreshDisplayNewFeature();

    QString selectedModuleUUID() const { return m_selectedUUID; }
    void selectModuleAtRow(int row);

private:
    void showInspector();

    QPointer<QWidget> m_view;
    std::unique_ptr<DisplayController> m_preview;
    std::unique_ptr<DisplayToolbarController> m_toolbar;
    QListWidget* m_moduleList = nullptr;
    QLabel* m_inspector = nullptr;
    QPointer<OneProject> m_project;
    QPointer<TemplateController> m_templateController;
    bool m_tablet = false;
    QString m_selectedUUID;
    bool m_filling = false;
};
