#include "App/UnsavedChanges.h"

#include "App/CustomTitleBarView.h"
#include "App/LocalDataFile.h"
#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "App/ProjectSaving.h"
#include "App/TemplateManager.h"
#include "App/UnsavedFiles.h"
#include "BackOffice/CatalogEntryController.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/StoreEditorController.h"
#include "Design/AppDesignController.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QFocusEvent>
#include <QPointer>
#include <utility>

namespace {
namespace unsavedchanges {

// The file not read whose refusal keeps it off the disk, the one whose reason
// is the latest first. alone: none unless the rest of the project is on
// disk, every other file not on disk being one not read too.
LocalDataFile* unreadRefused(const UnsavedFiles& record, bool alone)
{
    const std::optional<Error> latest = record.failure();
    if (!latest || (alone && record.failure(UnsavedFiles::settingsFile)))
        return nullptr;
    LocalDataFile* unread = nullptr;
    for (LocalDataFile* file : {&LocalDataFile::localDatabase(), &LocalDataFile::localStore()}) {
        const std::optional<Error> refused = record.failure(file->fileName());
        if (!refused)
            continue;
        // A save of the whole project that failed gives every file its reason.
        if (alone && (!file->notRead() || refused->domain == QLatin1String("Project")))
            return nullptr;
        if (file->notRead() && (!unread || refused->description == latest->description))
            unread = file;
    }
    return unread;
}

// Every file not read whose refusal keeps it off the disk, the catalogs first:
// each read is a way on.
QList<LocalDataFile*> unreadRefusedFiles(const UnsavedFiles& record)
{
    QList<LocalDataFile*> unread;
    for (LocalDataFile* file : {&LocalDataFile::localDatabase(), &LocalDataFile::localStore()})
        if (file->notRead() && record.failure(file->fileName()))
            unread << file;
    return unread;
}

} // namespace unsavedchanges
} // namespace

// Watches the input of every window of the application: the end of a click,
// a key, a wheel turn or a drop is where an edit of the project happens, in
// whichever inspector, menu, sheet or popover. The check runs after the event
// was handled.
class UnsavedChanges::EditWatcher : public QObject {
public:
    explicit EditWatcher(UnsavedChanges* changes)
        : m_changes(changes)
    {
        qApp->installEventFilter(this);
    }
    ~EditWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Drop:
            m_changes->scheduleCheck();
            break;
        default:
            break;
        }
        return false;
    }

private:
    UnsavedChanges* m_changes; // owns this watcher
};

UnsavedChanges::UnsavedChanges(MainWindowController& owner)
    : m_owner(owner)
    , m_editWatcher(std::make_unique<EditWatcher>(this))
{
}

UnsavedChanges::~UnsavedChanges() = default;

std::optional<UnsavedChanges::LastSettings> UnsavedChanges::currentSettings() const
{
    const TemplateManager* manager = m_owner.templateManager();
    if (!manager)
        return std::nullopt;
    const OneProject* project = m_owner.oneProject();
    return LastSettings{manager->getSettings(), manager->globalModulesSettings(), manager->modulesSettings(),
                        project ? project->appName() : QString(), project ? project->imagesRevision() : 0};
}

void UnsavedChanges::takeSettings()
{
    m_last = currentSettings();
    // What the project wrote while it was set up is not the user's edit.
    if (UnsavedFiles* record = files()) {
        record->setUntouched();
        QPointer<MainWindowController> self(&m_owner);
        record->setOnChange([self] {
            if (self)
                self->m_unsaved->showState();
        });
    }
    showState();
}

UnsavedFiles* UnsavedChanges::files() const
{
    const OneProject* project = m_owner.oneProject();
    return project ? &project->unsavedFiles() : nullptr;
}

void UnsavedChanges::reset()
{
    m_last.reset();
    m_owner.titleView()->setModified(false);
}

void UnsavedChanges::showState()
{
    CustomTitleBarView* title = m_owner.titleView();
    const bool unsaved = m_last && hasUnsavedChanges();
    if (title->modified() != unsaved) {
        title->setModified(unsaved);
        m_owner.setWindowTitle();
    }
}

void UnsavedChanges::markSaved(const std::optional<LastSettings>& saved)
{
    // What was just written is the state later checks compare with. A first
    // save names a project without a chosen name after its file, once the
    // settings were taken.
    if (saved) {
        m_last = saved;
        if (const OneProject* project = m_owner.oneProject())
            m_last->appName = project->appName();
    }
    showState();
    m_owner.setWindowTitle();
}

void UnsavedChanges::takeAppName(const QString& name)
{
    if (m_last)
        m_last->appName = name;
}

bool UnsavedChanges::hasUnsavedChanges() const
{
    const OneProject* project = m_owner.oneProject();
    if (!project || !m_owner.hasOpenProject())
        return false;
    const UnsavedFiles& record = project->unsavedFiles();
    return project->tmpProject() ? record.touched() : record.unsaved();
}

void UnsavedChanges::checkInProjectNeedToBeSaved()
{
    // While a project starts its modules are not the ones the title speaks
    // of: it is read, then waits for its app record and cloud shop, or for the
    // alert that says it starts without them. The empty window's placeholder
    // project has nothing to save.
    // Until it is set up (no settings taken yet) nothing it writes is an edit.
    const AppDesignController* design = m_owner.appDesignController();
    if (!m_owner.hasOpenProject() || m_owner.progressOverlay() || !design || design->project() != m_owner.oneProject()
        || !m_last)
        return;
    const std::optional<LastSettings> current = currentSettings();
    if (!current || !(*m_last == *current))
        files()->edit(UnsavedFiles::settingsFile);
    m_last = current;
    showState();
    m_owner.setWindowTitle();
}

void UnsavedChanges::scheduleCheck()
{
    if (m_checkPending)
        return;
    m_checkPending = true;
    // Two turns of the loop: an action may finish its edit on the next turn
    // after its event (a sheet's button, a deferred refresh).
    QPointer<MainWindowController> self(&m_owner);
    MainThread::post([self] {
        MainThread::post([self] {
            if (!self)
                return;
            self->m_unsaved->m_checkPending = false;
            self->checkInProjectNeedToBeSaved();
        });
    });
}

void UnsavedChanges::settlePendingEdits()
{
    // A text field hands its text to the model when it loses the focus; the
    // question must not come before that.
    QWidget* window = m_owner.window();
    if (QWidget* focus = window ? window->focusWidget() : nullptr) {
        if (focus->hasFocus()) {
            focus->clearFocus();
            focus->setFocus(Qt::OtherFocusReason);
        } else {
            QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(focus, &out);
        }
    }
    // The shop's form and the catalog's record form keep what is typed in
    // them until another item is chosen: it is taken from them now.
    StoreEditorController::sharedController()->saveIfNeeded();
    CatalogEntryController::sharedController()->saveIfNeeded();
    checkInProjectNeedToBeSaved();
}

bool UnsavedChanges::startRoad(std::function<void()> road)
{
    if (!m_roadUnderWay) {
        m_roadUnderWay = true;
        return true;
    }
    m_waitingRoads.push_back(std::move(road));
    return false;
}

void UnsavedChanges::endRoad()
{
    m_roadUnderWay = false;
    // The road's answer posts its step (a close) as it proceeds, after this:
    // the road counts until a turn after that step.
    ++m_roadsEnding;
    QPointer<MainWindowController> self(&m_owner);
    MainThread::post([self] {
        MainThread::post([self] {
            if (self)
                --self->m_unsaved->m_roadsEnding;
        });
    });
    if (m_waitingRoads.empty())
        return;
    // The next one once the road that ended has done what it was for.
    std::function<void()> next = std::move(m_waitingRoads.front());
    m_waitingRoads.pop_front();
    MainThread::post(std::move(next));
}

void UnsavedChanges::leaveThen(Road road, std::function<void(bool)> proceed)
{
    QPointer<MainWindowController> self(&m_owner);
    if (!startRoad([self, road, proceed] {
            if (self)
                self->m_unsaved->leaveThen(road, proceed);
            else
                proceed(false);
        }))
        return;
    // A price typed in the record form that it refuses is said before the
    // question comes or the project goes, or the user would never see why.
    const QString refused = CatalogEntryController::sharedController()->pendingRefusal();
    settlePendingEdits();
    // The cloud shop's edits on their way are answered first; a refusal
    // stops this once, with its alert.
    const auto goOn = [self, road, proceed] {
        if (!self) {
            proceed(false);
            return;
        }
        StoreEditorController::sharedController()->afterCloudEdits([self, road, proceed](bool sent) {
            if (!self || !sent) {
                if (self)
                    self->m_unsaved->endRoad();
                proceed(false);
                return;
            }
            self->m_unsaved->askThen(road, false, proceed);
        });
    };
    if (refused.isEmpty())
        goOn();
    else
        m_owner.showAlert(refused, QString(), goOn);
}

void UnsavedChanges::failuresThen(Road road, std::function<void(bool)> proceed)
{
    QPointer<MainWindowController> self(&m_owner);
    if (!startRoad([self, road, proceed] {
            if (self)
                self->m_unsaved->failuresThen(road, proceed);
            else
                proceed(false);
        }))
        return;
    askThen(road, true, std::move(proceed));
}

void UnsavedChanges::waitForBackgroundSaves()
{
    const QScopedValueRollback<bool> asking(m_questionComing, true);
    LocalDBManager::sharedManager().waitForBackgroundSave();
}

void UnsavedChanges::askThen(Road road, bool failuresOnly, std::function<void(bool)> proceed)
{
    QPointer<MainWindowController> self(&m_owner);
    const auto finish = [self, proceed](bool goOn) {
        if (self)
            self->m_unsaved->endRoad();
        proceed(goOn);
    };
    waitForBackgroundSaves();
    showState();
    UnsavedFiles* record = files();
    const std::optional<Error> failure = record && hasUnsavedChanges() ? record->failure() : std::nullopt;
    const bool answered = failuresOnly && record && m_leftWithout && m_leftWithout->project == m_owner.oneProject()
                          && m_leftWithout->changes == record->changes() && m_leftWithout->road == road;
    if (answered || (!failure && (failuresOnly || !hasUnsavedChanges()))) {
        finish(true);
        return;
    }
    const auto leftWithout = [self, road] {
        if (!self || !self->m_unsaved->files())
            return;
        self->m_unsaved->m_leftWithout = LeftWithout{self->oneProject(), self->m_unsaved->files()->changes(), road};
    };
    // An answer belongs to the project it was asked about: one that has gone
    // meanwhile is left as it is.
    QPointer<OneProject> asked(m_owner.oneProject());
    const auto stillAsked = [self, asked] { return self && asked && asked == self->oneProject(); };
    if (!failure) {
        m_owner.panels().askToSaveChanges(
            m_owner.window(), m_owner.projectDisplayName(),
            [self, stillAsked, finish, leftWithout, road, proceed](MainWindowPanels::SaveChanges choice) {
                if (!stillAsked()) {
                    finish(false);
                    return;
                }
                switch (choice) {
                case MainWindowPanels::SaveChanges::Save:
                    self->m_unsaved->saveThenAskAgain(road, false, proceed);
                    break;
                case MainWindowPanels::SaveChanges::Discard:
                    leftWithout();
                    finish(true);
                    break;
                case MainWindowPanels::SaveChanges::Cancel:
                    finish(false);
                    break;
                }
            });
        return;
    }
    // The edits would be lost with the project, or missing from what is
    // sent: the user chooses, knowing why they are not on disk.
    const QString goOn = road == Road::Quit    ? QStringLiteral("NOT_SAVED_QUIT_ANYWAY")
                         : road == Road::Close ? QStringLiteral("NOT_SAVED_CLOSE_ANYWAY")
                         : road == Road::Leave ? QStringLiteral("NOT_SAVED_LEAVE_ANYWAY")
                                               : QStringLiteral("NOT_SAVED_SEND_ANYWAY");
    const QString info = road == Road::Send ? QStringLiteral("NOT_SAVED_AT_SEND_INFO") : QStringLiteral("NOT_SAVED_AT_QUIT_INFO");
    // A file not read refuses every save until it is read: reading it is
    // the way on, and each such file's read is offered.
    const QList<LocalDataFile*> unreadFiles = unsavedchanges::unreadRefusedFiles(*record);
    QStringList againButtons;
    for (LocalDataFile* file : unreadFiles)
        againButtons << file->readAgainButton();
    if (againButtons.isEmpty())
        againButtons << Localized(QStringLiteral("NOT_SAVED_TRY_AGAIN"));
    m_owner.panels().askAboutNotSaved(
        m_owner.window(), Localized(QStringLiteral("NOT_SAVED_AT_QUIT")), Localized(info).arg(record->failures().join(QLatin1Char('\n'))),
        againButtons, Localized(goOn),
        [self, asked, stillAsked, finish, leftWithout, road, failuresOnly, proceed, unreadFiles](MainWindowPanels::NotSaved choice,
                                                                                                    int again) {
            if (!stillAsked()) {
                finish(false);
                return;
            }
            switch (choice) {
            case MainWindowPanels::NotSaved::TryAgain:
                if (LocalDataFile* unread = unreadFiles.value(again)) {
                    // Read, its edits give way to the file; what else is not
                    // on disk is asked about again.
                    self->m_saving->readAgain(*unread, asked, [self, stillAsked, finish, road, failuresOnly, proceed](bool goOn) {
                        if (goOn && stillAsked())
                            self->m_unsaved->askThen(road, failuresOnly, proceed);
                        else
                            finish(false);
                    });
                    break;
                }
                // A save of the whole project: every file not on disk is
                // written again, and a failure comes back as this question
                // with its own reason.
                self->m_unsaved->saveThenAskAgain(road, failuresOnly, proceed);
                break;
            case MainWindowPanels::NotSaved::GoOn:
                leftWithout();
                finish(true);
                break;
            case MainWindowPanels::NotSaved::Cancel:
                finish(false);
                break;
            }
        });
}

void UnsavedChanges::saveToSend(std::function<void(bool saved, bool firstSave)> done)
{
    QPointer<MainWindowController> self(&m_owner);
    QPointer<OneProject> asked(m_owner.oneProject());
    // Until the save ends (its panel may answer later), its failure is this question's.
    const bool questionBefore = std::exchange(m_questionComing, true);
    m_owner.save([self, asked, done, questionBefore](bool saved, bool firstSave) {
        if (self)
            self->m_unsaved->m_questionComing = questionBefore;
        UnsavedFiles* record = self && asked && asked == self->oneProject() ? self->m_unsaved->files() : nullptr;
        const std::optional<Error> failure = !saved && record ? record->failure() : std::nullopt;
        if (!failure) {
            done(saved, firstSave);
            return;
        }
        // Only files not read are not on disk: said with what landed, and
        // reading one is the way on, not a save that they refuse again.
        if (LocalDataFile* unread = unsavedchanges::unreadRefused(*record, true)) {
            self->askQuestion(Localized(QStringLiteral("PROJECT_PART_NOT_SAVED")), record->failures().join(QLatin1Char('\n')),
                              unread->readAgainButton(), Localized(QStringLiteral("OK")), 1,
                              [self, asked, done, firstSave, unread](int button) {
                                  if (button != 0 || !self || !asked || asked != self->oneProject()) {
                                      done(false, firstSave);
                                      return;
                                  }
                                  self->m_saving->readAgain(*unread, asked, [self, asked, done, firstSave](bool goOn) {
                                      if (goOn && asked && asked == self->oneProject())
                                          self->m_unsaved->saveToSend(done);
                                      else
                                          done(false, firstSave);
                                  });
                              });
            return;
        }
        self->askQuestion(Localized(QStringLiteral("PROJECT_NOT_SAVED")), failure->description,
                          Localized(QStringLiteral("NOT_SAVED_TRY_AGAIN")), Localized(QStringLiteral("OK")), 1,
                          [self, asked, done, firstSave](int button) {
                              if (button == 0 && self && asked && asked == self->oneProject())
                                  self->m_unsaved->saveToSend(done);
                              else
                                  done(false, firstSave);
                          });
    });
}

void UnsavedChanges::saveThenAskAgain(Road road, bool failuresOnly, std::function<void(bool)> proceed)
{
    QPointer<MainWindowController> self(&m_owner);
    QPointer<OneProject> asked(m_owner.oneProject());
    // A failure comes back as the question, with its reason: no alert beside
    // it, also when the save's place panel answers after save() returned.
    const bool questionBefore = std::exchange(m_questionComing, true);
    m_owner.save([self, asked, road, failuresOnly, proceed, questionBefore](bool saved, bool) {
        if (self)
            self->m_unsaved->m_questionComing = questionBefore;
        if (!self || !asked || asked != self->oneProject()) {
            if (self)
                self->m_unsaved->endRoad();
            proceed(false);
            return;
        }
        // Not saved and nothing failed: the save panel was cancelled, and the
        // project stays.
        if (!saved && !(self->m_unsaved->files() && self->m_unsaved->files()->failure())) {
            self->m_unsaved->endRoad();
            proceed(false);
            return;
        }
        self->m_unsaved->askThen(road, failuresOnly, proceed);
    });
}
