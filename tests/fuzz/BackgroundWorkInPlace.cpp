// The fuzzers link the file code without the window's worker machinery:
// what it hands to a worker runs in place here.
#include "Platform/BackgroundWork.h"

std::shared_future<void> BackgroundWork::start(const QString&, std::function<void()> work,
                                               const std::function<void(const QString& why)>&)
{
    work();
    std::promise<void> ended;
    ended.set_value();
    return ended.get_future().share();
}

qint64 BackgroundWork::workerRoom()
{
    return 0; // no worker: nothing beside the work itself
}
