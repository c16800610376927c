#pragma once

#include "App/MainWindowLink.h"
#include "App/MainWindowPanels.h"
#include "App/UnsavedChanges.h"
#include "BackOffice/PushStoreControllerDelegate.h"
#include "Design/WorkspaceLink.h"
#include "Platform/Error.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class AppDesignController;
class CustomTitleBarView;
class LocalDataFile;
class OneProject;
class OVSetupWindow;
class ProgressOverlay;
class ProjectCloudShop;
class ProjectOpening;
class ProjectSaving;
class PublishWizards;
class QMenuBar;
class SearchMapControllerDelegate;
struct MapCoordinate;

class TemplateController;
class TemplateManager;

// The one main window and the hub of the program: it owns the open project,
// the template controller of the project's template and the design workspace
// that fills the window, and carries out the flows on a project: new from a
// template, open, save, close, phone or tablet. It marks unsaved changes in
// its title and starts an opened project against the maker's service, in the
// cloud when the app's record names a cloud shop, offline otherwise.
//
// Unsaved changes are never dropped silently: closing the window or quitting
// with unsaved changes (in a never-saved project, its shop and catalogs too)
// asks Save, Discard or Cancel, and a cancelled save panel keeps the project
// open. A new project the user has not changed asks nothing. The check for
// changes runs after every edit (every click, key, wheel turn or drop in the
// application settles one) and again, after committing the field still being
// typed in, before quit, close, new and open decide whether to ask.
//
// The flows live in classes of their own (ProjectOpening, ProjectSaving,
// UnsavedChanges, ProjectCloudShop, PublishWizards), which this controller
// owns and forwards to; it keeps the window, its close and the device.
//
// Main thread only. The newest controller is the shared one, and the
// screens' WorkspaceLink.
class MainWindowController : public QObject,
                             public MainWindowLink,
                             public WorkspaceLink,
                             public PushStoreControllerDelegate {
public:
    MainWindowController();
    ~MainWindowController() override;

    // The shared instance, made on first use.
    static MainWindowController* sharedController();
    // The shared instance when there is one; never makes one.
    static MainWindowController* existingController();

    QWidget* window() const override { return m_window; }
    QWidget* contentView() const { return m_oContentView; }
    CustomTitleBarView* titleView() const { return m_titleView; }
    // The application's menu, filled by the application delegate.
    QMenuBar* menuBar() const { return m_menuBar; }
    void showWindow() override;
    void hideWindow() override;
    // The window takes the size and place it had when it was last hidden, in
    // this run or the last one, and keeps them in the user defaults from now
    // on. The application asks for it at start, before the window is shown.
    void keepWindowPlace();

    OneProject* oneProject() const override { return m_oneProject.get(); }
    TemplateController* templateController() const { return m_templateController.get(); }
    AppDesignController* appDesignController() const override { return m_appDesignController.get(); }
    TemplateManager* templateManager() const override;
    OVSetupWindow* setupFlow() const;
    QString templateName() const { return m_templateName; }
    QString orvalisToken() const override { return m_orvalisToken; }
    void setOrvalisToken(const QString& token) override { m_orvalisToken = token; }
    // The overlay shown while the project starts; nothing otherwise.
    ProgressOverlay* progressOverlay() const;

    MainWindowPanels& panels() const { return *m_panels; }
    void setPanels(std::unique_ptr<MainWindowPanels> panels) { m_panels = std::move(panels); }

    // --- Project flows
    // A template record has "BundlePath"; a template without a project folder makes nothing.
    void createNewProjectWithTemplate(const QVariantMap& templateRecord) override;
    // path: the project's path without ".bundle". A project that cannot be read
    // leaves the open one as it was, tells the user why and answers false.
    // done, when given, hears the outcome (after that alert is closed); with
    // it, a window left without a project hides before the alert.
    bool openProjectAt(const QString& path, std::function<void(bool opened)> done = {});
    // An open request (a project named at launch or sent by the desktop):
    // opened as openProjectAt does, once a failed save is settled.
    void openProject(const QString& path, std::function<void(bool opened)> done) override;
    void loadLastProject(std::function<void(bool opened)> done) override;
    void loadLastProject() { loadLastProject({}); }
    void showOpenFailure(const QString& path, const QString& reason, std::function<void()> done) override;
    // Asks about unsaved changes, then runs the open panel.
    void load() override;
    void startProject();
    // The completion, when given, hears whether the project was saved and
    // whether this was its first save (a place chosen in the save panel).
    void save(SaveCompletion completion) override;
    void save() override { save(SaveCompletion()); }
    void saveToSend(SaveCompletion completion) override;
    // The window starts with an empty project of no template; only a new
    // (temporary) or saved project counts as open.
    bool hasOpenProject() const override;
    // Whether the project has changes the user made that a save would keep.
    bool hasUnsavedChanges() const;
    // Save / Discard / Cancel when there are unsaved changes, then proceed(true)
    // unless the user cancelled or the save did not happen.
    void askToSaveChangesThen(std::function<void(bool proceed)> proceed) override;
    // The window delegate: answers whether the window may close now; when it
    // may not, the question runs and the window closes once it is answered.
    bool windowShouldClose();
    void windowWillClose();
    using Road = UnsavedChanges::Road;
    // Waits for the background saves; when an edit is not on disk for a
    // failure, asks with its reason to try again, go on without it or
    // cancel, and asks again while trying fails (UnsavedChanges::failuresThen).
    void failuresThen(Road road, std::function<void(bool proceed)> proceed);
    // The application's quit request: every edit on disk, or the question
    // about what is not; reply(true) to quit. The reply may close the window
    // (quitting does): that close asks nothing more.
    void applicationShouldTerminate(std::function<void(bool terminate)> reply) override;
    bool leaving() const override { return m_unsaved->roadUnderWay(); }
    // Returns once the catalog edits being saved in the background are on
    // disk, the window painting meanwhile: before the files are read or left.
    static void waitForCatalogSaves();

    void checkInProjectNeedToBeSaved();
    // Commits what is still being edited (the field that has the focus, the
    // shop's and the catalog's forms) and runs the check: what the question about unsaved changes
    // then knows is all there is.
    void settlePendingEdits();
    void setWindowTitle();
    void setTemplateWithIdentifier(const QString& identifier);
    void refreshPublishButtons();

    // --- Device and workspace
    void switchToPhone() override;
    void switchToTablet() override;
    // The shop sheets belong to the back office; see the definitions.
    void createCloudStore() override;
    void createCloudStoreFromTab() override;
    void sendRestOfShop() override;
    void pushStoreDidFinish(PushStoreController* controller) override;
    void switchToLocalStore(bool local) override;
    bool reachCloudShopAgain() override;
    // Read as File ▸ Save's alert reads it.
    void readAgain(LocalDataFile& file) override;
    // The window's own panels, over its window.
    void showAlert(const QString& message, const QString& informativeText, std::function<void()> done = {}) override;
    void replaceAlertText(const QString& message, const QString& informativeText) override;
    void askQuestion(const QString& message, const QString& informativeText, const QString& firstButton,
                     const QString& secondButton, int defaultButton, std::function<void(int button)> done) override;
    // The map location picker as a sheet over the window, at the coordinate;
    // the caller hears the point the user adds (and nothing on Cancel).
    void openSearchMap(SearchMapControllerDelegate* caller, const MapCoordinate& coordinate) override;
    QSizeF deviceSize() const;
    int deviceModel() const override;
    void refreshAppDesignController();
    void refreshWindow();
    // Writes the app's icon and launch PNGs; false, after telling the user
    // which file failed, when they could not all be made.
    bool generateIconsAndSplashScreen() override;

    // --- Start against the maker's service
    void initApp();
    void appInfoReceived(const QVariantMap& record);
    void appInfoDidFail(const QString& reason);
    void loadParse();
    void updateCatalogDidFinish();
    void updateCatalogDidFail(const Error& error);
    // The alert, then the project starts without its cloud shop.
    void startWithoutCloud(const QString& message, const QString& informativeText);

    // --- Publishing wizards
    void preview() override;
    void publishAppStore() override;

private:
    friend class ProjectCloudShop;
    friend class ProjectOpening;
    friend class ProjectSaving;
    friend class PublishWizards;
    friend class UnsavedChanges;
    class Window;

    void closeNow();
    QString projectDisplayName() const;

    QPointer<QWidget> m_window;
    QWidget* m_oContentView = nullptr;
    QWidget* m_contentView = nullptr;
    CustomTitleBarView* m_titleView = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QString m_templateName;
    std::unique_ptr<OneProject> m_oneProject;
    std::unique_ptr<TemplateController> m_templateController;
    std::unique_ptr<AppDesignController> m_appDesignController;
    QString m_orvalisToken;
    std::unique_ptr<MainWindowPanels> m_panels;
    bool m_closeApproved = false;
    std::unique_ptr<ProjectOpening> m_opening;
    std::unique_ptr<ProjectSaving> m_saving;
    std::unique_ptr<ProjectCloudShop> m_cloudShop;
    std::unique_ptr<PublishWizards> m_publishing;
    std::unique_ptr<UnsavedChanges> m_unsaved;
};
