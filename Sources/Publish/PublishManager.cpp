#include "Publish/PublishManager.h"

PublishManager& PublishManager::sharedManager()
{
    static PublishManager manager;
    return manager;
}
