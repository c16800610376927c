#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class MainWindowController;

// Whether the main window's project has changes a save would keep, and the
// question about them. The check runs after every edit (every click, key,
// wheel turn or drop in the application settles one) and again, after
// committing the field still being typed in, before quit, close, new and open
// decide whether to ask; a change marks the window's title.
//
// Main thread only; owned by its MainWindowController and gone with it.
class UnsavedChanges {
public:
    // What the check compares: what the settings file holds.
    struct LastSettings {
        QVariantMap settings;
        QVariantList globalModules;
        QVariantList modules;
        QString appName;
        // Pictures taken or removed change no setting when their name stays.
        quint64 imagesRevision = 0;
        bool operator==(const LastSettings&) const = default;
    };

    explicit UnsavedChanges(MainWindowController& owner);
    ~UnsavedChanges();

    std::optional<LastSettings> currentSettings() const;
    // The project's settings as they are now are the ones later checks
    // compare with; until then (after reset) nothing is checked.
    void takeSettings();
    // Nothing to compare with, and the title unmarked.
    void reset();
    void markSaved(const std::optional<LastSettings>& saved);

    // Whether the last check found a change the user made since the project
    // was set up or saved: a new project from a template has none until
    // then, though it was never saved.
    bool hasUnsavedChanges() const;
    void checkInProjectNeedToBeSaved();
    // Runs the check once the edit of the input event being handled has landed.
    void scheduleCheck();
    void settlePendingEdits();
    void askToSaveChangesThen(std::function<void(bool proceed)> proceed);

private:
    class EditWatcher;

    // The question itself, once nothing is still on its way.
    void askAboutUnsavedChangesThen(std::function<void(bool)> proceed);

    // A never-saved project's shop or catalogs edited since its settings were taken.
    bool dataFilesChanged() const;

    MainWindowController& m_owner;
    std::optional<LastSettings> m_last;
    QString m_dataFilesAtStart;
    bool m_checkPending = false;
    std::unique_ptr<EditWatcher> m_editWatcher;
};
