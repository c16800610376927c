#include "Platform/BackgroundWork.h"
#include "Platform/SftpConnection.h"

#include "support/AddressSpaceLimit.h"
#include "support/TestEventLoop.h"
#include "support/ThreadsTaken.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <atomic>
#include <future>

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

// An SFTP connection made when no thread can start fails each request with
// the reason, and leaves nothing for the program's quit to wait for.
TEST(BackgroundWorkStart, AnSftpConnectionWithoutItsThreadFailsEachRequestWithTheReason)
{
    const QString reason = "The connection to the server could not be opened. It could not be started: too little "
                           "memory was free, or too many tasks were running.";
    const std::string ended = runWithinAddressSpace(48 << 20, 20000, [&] {
        const ThreadsTaken taken;
        if (!taken.refused())
            return 1;
        SftpConnection connection;
        QList<std::optional<Error>> outcomes;
        const auto record = [&outcomes](const std::optional<Error>& error) { outcomes.append(error); };
        connection.connectToHost({"127.0.0.1", 22, "user", {}, {}, "secret"}, {}, record);
        connection.makeDirectory("folder", record);
        connection.upload("/dev/null", "folder/file", {}, record);
        connection.realPath(".", [&](const QString&, const std::optional<Error>& error) { record(error); });
        if (!waitUntil([&] { return outcomes.size() == 4; }, 10000))
            return 2;
        for (const std::optional<Error>& outcome : outcomes)
            if (!outcome || outcome->description != reason)
                return 3;
        if (outcomes[0]->code != SftpConnection::ConnectFailed)
            return 4;
        return waitUntil([] { return BackgroundWork::runningJobs() == 0; }) ? 0 : 5;
    });
    EXPECT_EQ(ended, "exit 0");
}

// A job counts as running until it has ended, whether it has a key or not,
// so that settle() waits for what a step set going in the background.
TEST(BackgroundWorkStart, AJobRunsUntilItEndsAndSettleWaitsForIt)
{
    ASSERT_TRUE(settle());
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<int> ended = 0;
    const auto work = [released, &ended] {
        released.wait();
        ++ended;
    };
    BackgroundWork::start(QString(), work);
    BackgroundWork::start("file", work);
    EXPECT_EQ(BackgroundWork::runningJobs(), 2);
    // Let go later, from the loop settle() turns.
    QTimer::singleShot(100, [&release] { release.set_value(); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(BackgroundWork::runningJobs(), 0);
}

}
