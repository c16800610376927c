#pragma once

#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class MainWindowController;
class OneProject;
class UnsavedFiles;

// Whether the main window's project has changes that are not on disk, and
// the questions about them on every way out of the project. The check of
// the settings runs after every edit (every click, key, wheel turn or drop in
// the application settles one) and again, after committing the field still
// being typed in, before a way out decides whether to ask; a change of the
// settings is an edit of the project's "Settings" in its UnsavedFiles, which
// every other writer reports to as well. The title and the questions read
// that record only.
//
// One way out runs at a time: one asked for while another's question is open
// (an open request of a later launch) waits for it to end, and an answer
// given for a project that has gone meanwhile does nothing.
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
    // The name a first save gives the project after its file is the save's,
    // not an edit: a check run while the save waits must not count it.
    void takeAppName(const QString& name);

    // Whether the user changed something that is not on disk: in a saved
    // project an edit not landed, in a never-saved one any edit (a new
    // project from a template has none until then, though it was never saved).
    bool hasUnsavedChanges() const;
    void checkInProjectNeedToBeSaved();
    // Runs the check once the edit of the input event being handled has landed.
    void scheduleCheck();
    void settlePendingEdits();
    // The title follows the record.
    void showState();

    // Where the project goes; the question's second button says it.
    enum class Road { Quit, Close, Leave, Send };
    // A way out of the project: the edits still in the forms are taken, the
    // background saves waited for; then, when something is not on disk, one
    // question: with the reason of the latest failure, Try Again (a save of
    // the whole project, asked again while it fails), go on without them or
    // Cancel; without a failure, Save, Don't Save or Cancel. proceed(true)
    // once the project may go.
    void leaveThen(Road road, std::function<void(bool proceed)> proceed);
    // The same for what was asked already: only a failure is asked about
    // (Send, after the save that sends; Open, after its panel).
    void failuresThen(Road road, std::function<void(bool proceed)> proceed);

    // A save of the whole project before it is sent: a failure is one
    // question with its reason, Try Again (the same again) or OK (done hears
    // it was not saved), instead of the save's alert.
    void saveToSend(std::function<void(bool saved, bool firstSave)> done);

    // Waits for the catalogs' background saves; failures meanwhile are left
    // to the question that follows.
    void waitForBackgroundSaves();
    // Whether a failure is said now, or left to a question being made.
    bool questionComing() const { return m_questionComing; }
    // Whether a way out is under way: its question up, or the answer's step
    // (the window's close, the chooser, the next road) not yet run.
    bool roadUnderWay() const { return m_roadUnderWay || m_roadsEnding > 0; }

private:
    class EditWatcher;

    UnsavedFiles* files() const;
    // The questions, once nothing is still on its way.
    void askThen(Road road, bool failuresOnly, std::function<void(bool)> proceed);
    void saveThenAskAgain(Road road, bool failuresOnly, std::function<void(bool)> proceed);
    // One way out at a time: the others wait their turn.
    bool startRoad(std::function<void()> road);
    void endRoad();

    MainWindowController& m_owner;
    std::optional<LastSettings> m_last;
    bool m_checkPending = false;
    bool m_questionComing = false;
    bool m_roadUnderWay = false;
    int m_roadsEnding = 0;
    // The user chose to go without what is not on disk: the record as it
    // was then, which a question later on the same road need not ask about.
    struct LeftWithout {
        QPointer<OneProject> project;
        quint64 changes = 0;
        Road road = Road::Leave;
    };
    std::optional<LeftWithout> m_leftWithout;
    std::deque<std::function<void()>> m_waitingRoads;
    std::unique_ptr<EditWatcher> m_editWatcher;
};
