/*
 * Runs the two publishing wizards as a window-modal sheet over the owner's window. Both entry
 * points go through afterCatalogsSaved, which settles pending edits, lets the owner handle any
 * failed catalog save, and then calls the chosen begin method through a member pointer. Each begin
 * method builds a list of stage widgets, sets up the shared PublishManager for the project, and
 * hands a new OVSetupWindow to beginSetupFlow, which keeps it in m_setupFlow. The window's
 * completion callback calls endSetupFlow, and holds the owner only through a QPointer, so it does
 * nothing once the owner is gone.
 */
#include "App/PublishWizards.h"

#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "Platform/Image.h"
#include "Platform/ResourceLocator.h"
#include "Publish/OVSetupWindow.h"
#include "Publish/PublishAppDoneController.h"
#include "Publish/PublishAppLoginController.h"
#include "Publish/PublishAppNotCompleteController.h"
#include "Publish/PublishAppStatusController.h"
#include "Publish/PublishDoneController.h"
#include "Publish/PublishLoginController.h"
#include "Publish/PublishManager.h"
#include "Publish/PublishManagerController.h"
#include "Publish/PublishTransferController.h"

PublishWizards::PublishWizards(MainWindowController& owner)
    : m_owner(owner)
{
}

PublishWizards::~PublishWizards()
{
    // The QPointer is null once the window was deleted elsewhere, so a wizard that already ended
    // is not deleted a second time.
    if (m_setupFlow)
        delete m_setupFlow.data();
}

OVSetupWindow* PublishWizards::setupFlow() const
{
    return m_setupFlow.data();
}

void PublishWizards::beginSetupFlow(OVSetupWindow* flow)
{
    const QString background = ResourceLocator::shared().imagePath(QStringLiteral("Orvalis_512"));
    if (!background.isEmpty())
        flow->setBackgroundImage(Image::fromFile(background));
    // Stored before opening, so setupFlow() reports the wizard for as long as it shows.
    m_setupFlow = flow;
    flow->setWindowModality(Qt::WindowModal);
    flow->open();
}

void PublishWizards::endSetupFlow()
{
    if (m_setupFlow) {
        m_setupFlow->hide();
        // Deferred, because endSetupFlow is called from inside this window's own completion
        // callback.
        m_setupFlow->deleteLater();
    }
    m_setupFlow = nullptr;
}

void PublishWizards::afterCatalogsSaved(void (PublishWizards::*wizard)())
{
    if (!m_owner.oneProject())
        return;
    m_owner.settlePendingEdits();
    // What is sent is the catalogs on disk: a failed save of them is settled with the user first.
    QPointer<MainWindowController> self(&m_owner);
    // The wizard begins only if the user chose to go on, the owner still exists and a project is
    // still open; the member pointer is applied through the guarded owner, not through this.
    m_owner.failuresThen(MainWindowController::Road::Send, [self, wizard](bool proceed) {
        if (proceed && self && self->oneProject())
            (self->m_publishing.get()->*wizard)();
    });
}

void PublishWizards::preview()
{
    afterCatalogsSaved(&PublishWizards::beginPreview);
}

void PublishWizards::publishAppStore()
{
    afterCatalogsSaved(&PublishWizards::beginPublication);
}

void PublishWizards::beginPreview()
{
    const OneProject* project = m_owner.oneProject();
    const QList<QWidget*> stages{new PublishLoginController, new PublishManagerController,
                                 new PublishTransferController, new PublishDoneController};
    PublishManager::sharedManager().takeProject();
    PublishManager::sharedManager().setAppName(project->appName());
    PublishManager::sharedManager().setPublish(false);
    QPointer<MainWindowController> self(&m_owner);
    // Kept so the callback can tell whether the wizard made or changed the app on the service,
    // even when it was cancelled.
    const int appBefore = project->serverAppID();
    beginSetupFlow(new OVSetupWindow(stages, [self, appBefore](bool finished) {
        if (!self)
            return;
        if (finished)
            self->save();
        self->m_publishing->endSetupFlow();
        // The wizard may have made the app on the maker's service; a wizard
        // cancelled before that leaves the Publish button as it was.
        if (finished || !self->oneProject() || self->oneProject()->serverAppID() != appBefore)
            self->refreshPublishButtons();
    }, m_owner.window()));
}

void PublishWizards::beginPublication()
{
    const OneProject* project = m_owner.oneProject();
    auto* checks = new PublishAppNotCompleteController;
    QList<QWidget*> stages{checks};
    // True drops the checks list for the four publication stages and prepares the manager; false
    // shows the checks alone and leaves the manager untouched.
    if (checks->buildTable(m_owner.templateManager())) {
        delete checks;
        stages = {new PublishAppLoginController, new PublishAppStatusController, new PublishTransferController,
                  new PublishAppDoneController};
        PublishManager::sharedManager().takeProject();
        PublishManager::sharedManager().setAppName(project->appName());
        PublishManager::sharedManager().setPublish(true);
    }
    // A failed check leaves the list alone in the wizard, left with Cancel.
    // Neither way saves at the end.
    QPointer<MainWindowController> self(&m_owner);
    beginSetupFlow(new OVSetupWindow(stages, [self](bool) {
        if (self)
            self->m_publishing->endSetupFlow();
    }, m_owner.window()));
}
