#include "Design/WorkspaceLink.h"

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
