#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class MainWindowController;
class OneProject;

// How a project comes into the main window: new from a template, opened from
// its bundle (by path, from the open panel or as the last one of the previous
// run), and started in the design workspace once the maker's service has
// answered. A project that cannot be read replaces nothing.
//
// Main thread only; owned by its MainWindowController and gone with it.
class ProjectOpening {
public:
    explicit ProjectOpening(MainWindowController& owner);

    void createNewProjectWithTemplate(const QVariantMap& templateRecord);
    bool openProjectAt(const QString& path, std::function<void(bool opened)> done);
    void loadLastProject(std::function<void(bool opened)> done);
    void showOpenFailure(const QString& path, const QString& reason, std::function<void()> done);
    void load();
    void startProject();

    // The project to reopen at the next start (its path without ".bundle").
    static void rememberLastProject(const QString& path);

private:
    // The project becomes the window's, and the toolbar shows what it offers.
    void becomeWindowProject(std::unique_ptr<OneProject> project);
    // The window's project lets go of the shared models and the cloud shop before another one's files fill them.
    void leaveSharedModels();

    MainWindowController& m_owner;
};
