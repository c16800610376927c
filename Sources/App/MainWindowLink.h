#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class LocalDataFile;

// What the start-up, the menu actions, the tutorial and the new-project
// chooser ask of the main window. The main window's controller answers them;
// tests put a recorder in its place.
class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    virtual void showWindow() = 0;
    virtual void hideWindow() {}
    // Opens the project recorded under "DefaultLastProjectOpenedPath".
    // done(opened) is called once: at once when the project opened, after the
    // user has closed the alert that says why when it did not. A window left
    // without a project hides itself before that alert.
    virtual void loadLastProject(std::function<void(bool opened)> done) = 0;
    // The project's path without ".bundle"; done as for loadLastProject.
    virtual void openProject(const QString& path, std::function<void(bool opened)> done) = 0;
    // An alert that the project or folder at path could not be opened, and
    // why; done once it is closed.
    virtual void showOpenFailure(const QString& path, const QString& reason, std::function<void()> done)
    {
        if (done)
            done();
    }
    // Save, Discard or Cancel when the open project has unsaved changes, then
    // proceed(true) unless the user cancelled or the save did not happen.
    virtual void askToSaveChangesThen(std::function<void(bool proceed)> proceed) { proceed(true); }
    // A template record of TemplatesManager.
    virtual void createNewProjectWithTemplate(const QVariantMap& templateRecord) = 0;
    // The open panel.
    virtual void load() = 0;
    virtual void save() = 0;
    virtual void createCloudStore() = 0;
    // Store > Send the Rest of the Shop.
    virtual void sendRestOfShop() {}
    virtual void switchToLocalStore(bool ask) = 0;
    // The open project's file, while it is not read, read again (the Store
    // and Catalog menus' "Read … again").
    virtual void readAgain(LocalDataFile&) {}
    virtual void switchToPhone() = 0;
    virtual void switchToTablet() = 0;
    // The preview's device model: 1 to 4 the phones, 10 the tablet, 0 before any choice.
    virtual int deviceModel() const { return 0; }
    // Whether a project is open in the window (new or saved).
    virtual bool hasOpenProject() const = 0;
    // The quit command: reply(true) when the application may quit now (the
    // main window first settles unsaved changes with the user).
    virtual void applicationShouldTerminate(std::function<void(bool terminate)> reply) { reply(true); }
    // Whether a question about leaving the project (Close, Quit, New, Open,
    // a template) is up, or the step its answer sets going still to come.
    virtual bool leaving() const { return false; }
};
