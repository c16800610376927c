#include "Platform/BackgroundWork.h"

#include "support/AddressSpaceLimit.h"
#include "support/ThreadsTaken.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// With no room left for a thread's stack the system refuses a worker, on the
// window's thread: the job is a failure with that reason, as work that
// throws is, and the program goes on. (An uncaught refusal once aborted it.)
TEST(BackgroundWorkStart, AWorkerThatCannotStartIsAFailureWithItsReason)
{
    const QString reason = "It could not be started: too little memory was free, or too many tasks were running.";
    const std::string ended = runWithinAddressSpace(48 << 20, 20000, [&] {
        const ThreadsTaken taken;
        if (!taken.refused())
            return 1;
        std::atomic<bool> ran = false;
        const std::optional<QString> failed = BackgroundWork::run("Saving", [&] { ran = true; }, "file");
        if (failed != reason)
            return 2;
        std::optional<QString> told;
        const std::shared_future<void> job
            = BackgroundWork::start("file", [&] { ran = true; }, [&](const QString& why) { told = why; });
        if (told != reason || !job.valid() || job.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return 3;
        return ran ? 4 : 0;
    });
    EXPECT_EQ(ended, "exit 0");
}

}
