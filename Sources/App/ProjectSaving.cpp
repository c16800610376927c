#include "App/ProjectSaving.h"

#include "App/LocalDataFile.h"
#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "App/ProjectOpening.h"
#include "App/UnsavedFiles.h"
#include "BackOffice/CatalogEntryController.h"
#include "BackOffice/LocalDBManager.h"
#include "Platform/AtomicFile.h"
#include "Platform/Localized.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

namespace {
namespace projectsaving {

// Whether the catalogs held are all the project's catalog file can name:
// the file was read (or there is none), and no earlier one was set aside
// unread. No picture is swept while any file of the project is not read.
bool catalogsKnown(const OneProject& project)
{
    if (LocalDataFile::anyNotRead())
        return false;
    const LocalDBManager& catalogs = LocalDBManager::sharedManager();
    const QString folder = project.projectPath();
    if (folder.isEmpty() || catalogs.path().isEmpty() || QFileInfo(catalogs.path()) != QFileInfo(folder))
        return false;
    if (catalogs.numberOfTables() == 0 && QFileInfo::exists(QDir(folder).filePath(LocalDBManager::fileName)))
        return false;
    return QDir(folder).entryList({LocalDBManager::fileName + QStringLiteral(".unreadable*")}, QDir::Files | QDir::Hidden).isEmpty();
}

// Takes out of names those a catalog names now.
void removeCatalogNames(QSet<QString>& names)
{
    LocalDBManager& catalogs = LocalDBManager::sharedManager();
    for (qint32 i = 0; i < catalogs.numberOfTables() && !names.isEmpty(); ++i)
        catalogs.tableAtIndex(i)->removeNamedFrom(names);
}

QVariantList settingsOf(const std::optional<UnsavedChanges::LastSettings>& settings)
{
    return settings ? QVariantList{settings->settings, settings->globalModules, settings->modules} : QVariantList();
}

// Writes the settings taken (none taken: none written).
std::optional<Error> writeSettings(OneProject& project, const std::optional<UnsavedChanges::LastSettings>& taken)
{
    if (!taken)
        return project.saveSettings(std::nullopt, std::nullopt, std::nullopt);
    return project.saveSettings(taken->settings, taken->globalModules, taken->modules);
}

// What the window holds when the settings are written is what lands. A page
// that catches up with an edit while the save waits for its files (a feed's
// answer redraws it) is part of that edit, not a newer one; nothing the user
// does comes in between, for input waits with the save. Pictures were written
// with the settings taken first: when they changed meanwhile, those stay.
void takeLatestSettings(std::optional<UnsavedChanges::LastSettings>& taken, UnsavedFiles::Edits& edits,
                        const std::optional<UnsavedChanges::LastSettings>& latest, const UnsavedFiles& record)
{
    if (!taken || !latest || latest->imagesRevision != taken->imagesRevision)
        return;
    const QString appName = taken->appName;
    taken = latest;
    taken->appName = appName;
    edits.insert(UnsavedFiles::settingsFile, record.lastEdit(UnsavedFiles::settingsFile));
}

} // namespace projectsaving
} // namespace

ProjectSaving::ProjectSaving(MainWindowController& owner)
    : m_owner(owner)
{
}

void ProjectSaving::save(SaveCompletion completion)
{
    auto finish = [completion](bool saved, bool firstSave) {
        if (completion)
            completion(saved, firstSave);
    };
    OneProject* project = m_owner.oneProject();
    if (!project) {
        finish(false, false);
        return;
    }
    // What the forms still hold is part of what is saved; a price the record
    // form refuses is said, as it is on the ways out.
    const QString refused = CatalogEntryController::sharedController()->pendingRefusal();
    m_owner.settlePendingEdits();
    if (!refused.isEmpty())
        m_owner.showAlert(refused, QString());
    // Every file's edits up to now are what this save lands.
    UnsavedFiles::Edits edits = project->unsavedFiles().edits();
    std::optional<UnsavedChanges::LastSettings> taken = m_owner.m_unsaved->currentSettings();

    // A bundle that is no longer the folder opened (moved, its disk gone)
    // refuses every file alike: said once, nothing tried.
    if (!project->tmpProject()) {
        const QString gone = AtomicFile::confinementError(QDir(project->projectPath()).filePath(QStringLiteral("Settings")));
        if (!gone.isEmpty()) {
            notSaved({gone});
            finish(false, false);
            return;
        }
    }

    QStringList failures;
    // The files of one save are renamed into place together, once all are written.
    // Ended before the completion runs: what it does next (a save again)
    // must not join this one.
    std::optional<AtomicFile::Batch> batch;
    batch.emplace();
    // The pictures join the batch of the settings that name them, taken with
    // those settings, before a wait below can let the user change them.
    PendingImages::Written pictures;
    if (!project->tmpProject())
        if (std::optional<Error> error = project->saveImages(
                &pictures, taken ? QVariantList{taken->settings, taken->globalModules, taken->modules} : QVariantList()))
            failures << error->description;
    // The catalogs' pictures that no catalog this save writes names: taken
    // with the copy the catalog file's save takes, before its wait lets the
    // user change them.
    QSet<QString> catalogPictures;
    if (!project->tmpProject() && projectsaving::catalogsKnown(*project)) {
        catalogPictures = project->catalogPicturesByContent();
        projectsaving::removeCatalogNames(catalogPictures);
    }
    // A file not read refuses its saves: it alone stays out of the batch,
    // and every other file lands.
    QList<std::pair<LocalDataFile*, Error>> unread;
    for (LocalDataFile* file : {&LocalDataFile::localDatabase(), &LocalDataFile::localStore()}) {
        if (std::optional<Error> error = file->quickSave()) {
            if (file->notRead() && !project->tmpProject())
                unread.append({file, *error});
            else
                failures << error->description;
        }
    }

    if (!project->tmpProject()) {
        projectsaving::takeLatestSettings(taken, edits, m_owner.m_unsaved->currentSettings(), project->unsavedFiles());
        if (std::optional<Error> error = projectsaving::writeSettings(*project, taken))
            failures << error->description;
        QString renameError;
        if (failures.isEmpty() && !batch->commit(&renameError))
            failures << renameError;
        batch.reset();
        if (!failures.isEmpty()) {
            // Nothing landed: the files not read are said with the rest.
            for (const auto& [file, error] : unread)
                failures << error.description;
            notSaved(failures);
            finish(false, false);
            return;
        }
        // Only now that no file on disk names them do removed pictures leave the bundle.
        project->imagesSaved(pictures);
        // A catalog save that began during this one may yet land naming one,
        // and a picture dropped meanwhile is named by the catalogs now only.
        if (!catalogPictures.isEmpty() && !LocalDBManager::sharedManager().backgroundSaveUnderWay()
            && projectsaving::catalogsKnown(*project)) {
            projectsaving::removeCatalogNames(catalogPictures);
            project->removeCatalogPictures(catalogPictures, projectsaving::settingsOf(taken)
                                                                + projectsaving::settingsOf(m_owner.m_unsaved->currentSettings()));
        }
        UnsavedFiles::Edits landed = edits;
        for (const auto& [file, error] : unread)
            landed.remove(file->fileName());
        project->unsavedFiles().landedAll(landed);
        m_owner.m_unsaved->markSaved(taken);
        if (!unread.isEmpty()) {
            notRead(unread);
            finish(false, false);
            return;
        }
        finish(true, false);
        return;
    }

    // A temporary project's files are its own until the panel gives it a place.
    batch->commit();
    batch.reset();
    QPointer<OneProject> saving(project);
    QPointer<MainWindowController> self(&m_owner);
    m_owner.panels().runSavePanel(
        m_owner.window(), Localized(QStringLiteral("Choose a location to save your project")),
        Localized(QStringLiteral("Choose")), [self, saving, taken, edits, finish](std::optional<QString> place) {
            // The project may have been replaced while the panel was open.
            if (!self || !place || !saving || saving != self->oneProject()) {
                finish(false, false);
                return;
            }
            // What is written is the bundle, whatever name the panel checked.
            const QString bundle = *place + QStringLiteral(".bundle");
            const QFileInfo existing(bundle);
            if (!existing.exists() && !existing.isSymLink()) {
                self->m_saving->saveNewProjectAt(*place, false, taken, edits, finish);
                return;
            }
            self->panels().confirmReplace(self->window(), bundle, [self, saving, place, taken, edits, finish](bool replace) {
                if (!self || !replace || !saving || saving != self->oneProject()) {
                    finish(false, false);
                    return;
                }
                self->m_saving->saveNewProjectAt(*place, true, taken, edits, finish);
            });
        });
}

void ProjectSaving::saveNewProjectAt(const QString& place, bool replacing,
                                     std::optional<UnsavedChanges::LastSettings> taken, UnsavedFiles::Edits edits,
                                     const SaveCompletion& finish)
{
    OneProject* project = m_owner.oneProject();
    // A bundle that is replaced is first written whole beside it, in a private
    // folder of the same file system, and swapped in only then: a failed save
    // leaves the old project as it was.
    std::unique_ptr<QTemporaryDir> staging;
    QString writeAt = place;
    if (replacing) {
        const QFileInfo target(place);
        staging = std::make_unique<QTemporaryDir>(
            QDir(target.absolutePath()).filePath(QLatin1Char('.') + target.fileName() + QStringLiteral("-XXXXXX")));
        if (!staging->isValid()) {
            notSaved({staging->errorString()});
            finish(false, false);
            return;
        }
        writeAt = staging->filePath(target.fileName());
    }
    const bool nameWasSet = !project->appNameNotSet();
    if (!nameWasSet) {
        project->setAppName(QFileInfo(place).fileName());
        project->setAppNameNotSet(false);
        m_owner.m_unsaved->takeAppName(project->appName());
    }
    // What the temporary bundle took and no longer names stays behind: the
    // settings written, those shown now, and the catalogs as they are.
    QSet<QString> catalogPictures;
    if (projectsaving::catalogsKnown(*project)) {
        catalogPictures = project->catalogPicturesByContent();
        projectsaving::removeCatalogNames(catalogPictures);
    }
    const QVariantList settings = projectsaving::settingsOf(taken);
    std::optional<Error> error = project->saveNewBundle(
        writeAt, settings.isEmpty() ? settings : settings + projectsaving::settingsOf(m_owner.m_unsaved->currentSettings()),
        catalogPictures);
    std::optional<AtomicFile::Batch> batch;
    batch.emplace();
    QStringList failures;
    if (error)
        failures << error->description;
    // Still in the temporary bundle, its files are already written there.
    if (!project->tmpProject()) {
        const QList<LocalDataFile*> files{&LocalDataFile::localDatabase(), &LocalDataFile::localStore()};
        // Every file follows the project before the first is written: a write
        // asked for during a wait below (a push's end) lands where the
        // project now is, not in the temporary bundle just removed.
        for (LocalDataFile* file : files)
            file->setPath(project->projectPath());
        for (LocalDataFile* file : files)
            if (std::optional<Error> fileError = file->quickSave())
                failures << fileError->description;
    }
    // The settings last, after the waits for the files above.
    if (!error) {
        projectsaving::takeLatestSettings(taken, edits, m_owner.m_unsaved->currentSettings(), project->unsavedFiles());
        if (std::optional<Error> settingsError = projectsaving::writeSettings(*project, taken))
            failures.prepend(settingsError->description);
    }
    QString renameError;
    if (failures.isEmpty() && !batch->commit(&renameError))
        failures << renameError;
    batch.reset();
    if (project->tmpProject()) {
        if (!nameWasSet)
            project->setAppNameNotSet(true);
        notSaved(failures);
        finish(false, false);
        return;
    }
    if (replacing) {
        if (failures.isEmpty()) {
            if (std::optional<Error> moveError = project->moveBundleReplacing(place))
                failures << moveError->description;
        }
        if (project->savePath() == place) {
            for (LocalDataFile* file : {&LocalDataFile::localDatabase(), &LocalDataFile::localStore()})
                file->setPath(project->projectPath());
        } else {
            // The old project stays whole; what was written is kept where it
            // is, for the project still lives there.
            staging->setAutoRemove(false);
            notSaved(failures);
            m_owner.setWindowTitle();
            finish(false, true);
            return;
        }
    }
    ProjectOpening::rememberLastProject(place);
    if (!failures.isEmpty()) {
        notSaved(failures);
        m_owner.setWindowTitle();
        finish(false, true);
        return;
    }
    project->unsavedFiles().landedAll(edits);
    project->unsavedFiles().setUntouched();
    m_owner.m_unsaved->markSaved(taken);
    finish(true, true);
}

void ProjectSaving::notRead(const QList<std::pair<LocalDataFile*, Error>>& refused)
{
    OneProject* project = m_owner.oneProject();
    QStringList why;
    for (const auto& [file, error] : refused) {
        if (project)
            project->unsavedFiles().failed(file->fileName(), error);
        why << error.description;
    }
    // A save a way out asked for is followed by its question, which offers the read.
    if (m_owner.m_unsaved->questionComing())
        return;
    const QString message = Localized(QStringLiteral("PROJECT_PART_NOT_SAVED"));
    if (refused.size() == 1) {
        refused.first().first->offerReadAgain(message, why.join(QLatin1Char('\n')));
        return;
    }
    // Each read the alert names is offered; once one is read, the other's
    // is offered still.
    QStringList buttons;
    for (const auto& [file, error] : refused)
        buttons << file->readAgainButton();
    buttons << Localized(QStringLiteral("OK"));
    QPointer<MainWindowController> self(&m_owner);
    QPointer<OneProject> asked(project);
    m_owner.panels().askChoice(m_owner.window(), message, why.join(QLatin1Char('\n')), buttons, int(refused.size()),
                               [self, asked, refused, message](int button) {
                                   if (!self || button < 0 || button >= refused.size())
                                       return;
                                   LocalDataFile* chosen = refused[button].first;
                                   self->m_saving->readAgain(*chosen, asked, [self, asked, refused, chosen, message](bool goOn) {
                                       if (!goOn || !self || !asked || asked != self->oneProject())
                                           return;
                                       for (const auto& [file, error] : refused)
                                           if (file != chosen && file->notRead())
                                               file->offerReadAgain(message, error.description);
                                   });
                               });
}

void ProjectSaving::readAgain(LocalDataFile& file, const QPointer<OneProject>& asked, std::function<void(bool goOn)> then)
{
    QPointer<MainWindowController> self(&m_owner);
    file.readAgainFor(asked, [self, &file, then](bool read, const std::optional<Error>& error) {
        if (!self)
            return;
        if (read)
            self->setWindowTitle();
        // Neither read nor refused, and still not read: the user kept the edits.
        if (then)
            then(read || error || !file.notRead());
    });
}

void ProjectSaving::notSaved(const QStringList& failures)
{
    const QString why = failures.join(QLatin1Char('\n'));
    OneProject* project = m_owner.oneProject();
    if (project)
        project->unsavedFiles().failedAll(Error{QStringLiteral("Project"), 0, why});
    // A save a way out asked for is followed by its question, which says why;
    // with no edit waiting there is nothing to ask about, so it is said here.
    if (m_owner.m_unsaved->questionComing()) {
        if (!project || !project->unsavedFiles().failure())
            m_owner.showAlert(Localized(QStringLiteral("PROJECT_NOT_SAVED")), why);
        return;
    }
    // The user may mend the disk (free room, a folder moved away) and save again from here.
    QPointer<MainWindowController> self(&m_owner);
    QPointer<OneProject> asked(project);
    m_owner.askQuestion(Localized(QStringLiteral("PROJECT_NOT_SAVED")), why, Localized(QStringLiteral("NOT_SAVED_TRY_AGAIN")),
                        Localized(QStringLiteral("OK")), 1, [self, asked](int button) {
                            if (button == 0 && self && asked && asked == self->oneProject())
                                self->save();
                        });
}
