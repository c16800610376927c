#include "Design/WorkspaceLink.h"

#include "App/TemplateManager.h"
#include "Canvas/PageAlertsKept.h"
#include "Design/AppDesignController.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"

namespace {
// Not owned: the main window lives for the whole process and resigns when it goes.
WorkspaceLink*& sharedLink()
{
    static WorkspaceLink* link = nullptr;
    return link;
}
}

WorkspaceLink* WorkspaceLink::shared()
{
    return sharedLink();
}

void WorkspaceLink::setShared(WorkspaceLink* link)
{
    sharedLink() = link;
}

void WorkspaceLink::resign(WorkspaceLink* link)
{
    if (sharedLink() == link)
        sharedLink() = nullptr;
}

void WorkspaceLink::askBeforeDeleting(const QString& question, const QString& deleteButton, std::function<void()> deletion)
{
    askQuestion(question, QString(), deleteButton, Localized(QStringLiteral("No")), 1,
                [deletion = std::move(deletion)](int button) {
                    if (button == 0)
                        deletion();
                });
}

void WorkspaceLink::showDevice(bool tablet)
{
    AppDesignController* workspace = appDesignController();
    if (!workspace)
        return;
    workspace->setTablet(tablet);
    NotificationCenter::defaultCenter().post(QStringLiteral("PreviewDeviceChanged"), nullptr,
                                             {{QStringLiteral("Tablet"), tablet}});
    if (TemplateManager* manager = templateManager()) {
        const PageAlertsKept kept(oneProject());
        manager->refreshAllModules();
    }
    // The page of the device (a module may have one of its own for the
    // tablet), laid out at its size.
    workspace->refreshDisplayNewPage();
}
