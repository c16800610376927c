#include "App/UnsavedChanges.h"

#include "App/CustomTitleBarView.h"
#include "App/LocalDataFile.h"
#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "App/TemplateManager.h"
#include "BackOffice/CatalogEntryController.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/StoreEditorController.h"
#include "Design/AppDesignController.h"
#include "Platform/MainThread.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QPointer>

namespace {
namespace unsavedchanges {

// The size and time of the project's shop and catalogs files: each edit
// writes its file anew.
QString dataFilesStamp(const OneProject& project)
{
    QString stamp;
    for (const LocalDataFile* data : {&LocalDataFile::localStore(), &LocalDataFile::localDatabase()}) {
        const QFileInfo file(QDir(project.projectPath()).filePath(data->fileName()));
        stamp += file.exists() ? QStringLiteral("%1 %2;").arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch())
                               : QStringLiteral("-;");
    }
    return stamp;
}

}
}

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
    const OneProject* project = m_owner.oneProject();
    m_dataFilesAtStart = project && project->tmpProject() ? unsavedchanges::dataFilesStamp(*project) : QString();
}

bool UnsavedChanges::dataFilesChanged() const
{
    // A never-saved project's shop and catalogs are written into its
    // temporary bundle as they are edited, and go with it unless it is saved.
    const OneProject* project = m_owner.oneProject();
    if (!project || !project->tmpProject())
        return false;
    return LocalDBManager::sharedManager().backgroundSaveUnderWay()
        || unsavedchanges::dataFilesStamp(*project) != m_dataFilesAtStart;
}

void UnsavedChanges::reset()
{
    m_last.reset();
    m_owner.titleView()->setModified(false);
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
    m_owner.titleView()->setModified(false);
    m_owner.setWindowTitle();
}

bool UnsavedChanges::hasUnsavedChanges() const
{
    return m_owner.oneProject() && m_owner.titleView()->modified();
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
    const bool changed = !current || !(*m_last == *current) || dataFilesChanged();
    CustomTitleBarView* title = m_owner.titleView();
    if (!title->modified())
        title->setModified(changed);
    m_owner.setWindowTitle();
    m_last = current;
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

void UnsavedChanges::askToSaveChangesThen(std::function<void(bool)> proceed)
{
    // A price typed in the record form that it refuses is said before the
    // question comes or the project goes, or the user would never see why.
    const QString refused = CatalogEntryController::sharedController()->pendingRefusal();
    settlePendingEdits();
    // The cloud shop's edits on their way are answered first; a refusal
    // stops this once, with its alert.
    QPointer<MainWindowController> self(&m_owner);
    const auto goOn = [self, proceed] {
        if (!self) {
            proceed(false);
            return;
        }
        StoreEditorController::sharedController()->afterCloudEdits([self, proceed](bool sent) {
            if (!self || !sent) {
                proceed(false);
                return;
            }
            self->m_unsaved->askAboutUnsavedChangesThen(proceed);
        });
    };
    if (refused.isEmpty())
        goOn();
    else
        m_owner.showAlert(refused, QString(), goOn);
}

void UnsavedChanges::askAboutUnsavedChangesThen(std::function<void(bool)> proceed)
{
    if (!hasUnsavedChanges()) {
        proceed(true);
        return;
    }
    QPointer<MainWindowController> self(&m_owner);
    m_owner.panels().askToSaveChanges(m_owner.window(), m_owner.projectDisplayName(),
                                      [self, proceed](MainWindowPanels::SaveChanges choice) {
                                          if (!self) {
                                              proceed(false);
                                              return;
                                          }
                                          switch (choice) {
                                          case MainWindowPanels::SaveChanges::Save:
                                              self->save([proceed](bool saved, bool) { proceed(saved); });
                                              break;
                                          case MainWindowPanels::SaveChanges::Discard:
                                              proceed(true);
                                              break;
                                          case MainWindowPanels::SaveChanges::Cancel:
                                              proceed(false);
                                              break;
                                          }
                                      });
}
