#pragma once

#include "App/UnsavedChanges.h"
#include "App/UnsavedFiles.h"
#include "Design/WorkspaceLink.h"

#include <QPointer>
#include <QString>
#include <QList>
#include <QStringList>
#include <optional>
#include <utility>

class LocalDataFile;
class MainWindowController;
class OneProject;

// Saves the main window's project: in place when it has a place, else where
// the save panel says, replacing a bundle there only once the user agreed and
// the new one is written whole. The files of one save go into place together;
// a failed save keeps what was on disk and tells the user why. The project's
// UnsavedFiles hears of both: a save lands the edits made before it began.
//
// Main thread only; owned by its MainWindowController and gone with it.
class ProjectSaving {
public:
    using SaveCompletion = WorkspaceLink::SaveCompletion;

    explicit ProjectSaving(MainWindowController& owner);

    void save(SaveCompletion completion);
    // The user's "Read … again" about the project asked (see
    // LocalDataFile::readAgainFor). then runs after, while the window is
    // there, and hears whether the road that asked goes on: not when the
    // user kept the edits the read would replace (Cancel).
    void readAgain(LocalDataFile& file, const QPointer<OneProject>& asked, std::function<void(bool goOn)> then = {});

private:
    // The first save at the place chosen; replacing: a bundle is there already
    // and the user agreed to replace it.
    void saveNewProjectAt(const QString& place, bool replacing,
                          std::optional<UnsavedChanges::LastSettings> taken, UnsavedFiles::Edits edits,
                          const SaveCompletion& finish);

    // Every file not on disk keeps the reason, and the user hears it.
    void notSaved(const QStringList& failures);
    // The files left out of a save that landed, for they were not read: each
    // keeps its refusal, and the user may have the first read again.
    void notRead(const QList<std::pair<LocalDataFile*, Error>>& refused);

    MainWindowController& m_owner;
};
