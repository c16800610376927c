#pragma once

#include "App/TemplateModelObject.h"
#include "App/TemplatesManager.h"

#include <QList>
#include <QWidget>

class MainWindowLink;
class QLabel;
class QListView;
class QPushButton;
class QStandardItemModel;

// The new-project chooser: a grid of the templates' pictures and titles, an
// OK button that makes a project of the chosen template through the main
// window, and Cancel. It runs application-modal from displayWindow() until
// OK with a choice, Cancel or the title bar's close.
class NewWindowController : public QWidget {
    Q_OBJECT
public:
    explicit NewWindowController(MainWindowLink* mainWindow, TemplatesManager& templates = TemplatesManager::sharedManager(),
                                 QWidget* parent = nullptr);
    ~NewWindowController() override;

    // The chooser made last, while it lives.
    static NewWindowController* sharedController();

    // No choice yet; shows the window modally.
    void displayWindow();
    // With a choice: the project is made from that template and the window
    // closes. Without one nothing happens.
    void newProjectOK();
    void newProjectCancel();
    // Rebuilds the grid's cells from the template list.
    void populateTemplate();

    const QList<TemplateModelObject>& templateModels() const { return m_templateModels; }
    // -1 until a template is chosen; a click on empty space keeps it but disables OK.
    qsizetype selectedIndex() const { return m_selectedIndex; }

    QListView* browserView() const { return oBrowserView; }
    QPushButton* chooseButton() const { return oChooseButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

private:
    void imageBrowserSelectionDidChange();

    MainWindowLink* m_mainWindow;
    TemplatesManager& m_templates;
    QList<TemplateModelObject> m_templateModels;
    qsizetype m_selectedIndex = -1;
    QListView* oBrowserView = nullptr;
    QStandardItemModel* m_model = nullptr;
    QPushButton* oChooseButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
