#include "Platform/BackgroundWork.h"
#include "Platform/SftpConnection.h"

#include "support/AddressSpaceLimit.h"
#include "support/TestEventLoop.h"
#include "support/ThreadsTaken.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <vector>

#include <malloc.h>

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

// A thread whose exit takes long, as one whose heap the allocator tidies
// as it goes: it holds its exit until let go, or for ten seconds.
struct SlowExit {
    std::shared_future<void> letGo;
    std::atomic<bool>* exited;
    ~SlowExit()
    {
        letGo.wait_for(std::chrono::seconds(10));
        *exited = true;
    }
};
thread_local std::optional<SlowExit> slowExit;

// The window's thread waits for a job's work, never for its thread's exit:
// run() returns, and the next job starts, while the thread of the one that
// ended is still exiting. Every thread is still joined in the end.
TEST(BackgroundWorkStart, NoWaitIsForAThreadsExit)
{
    ASSERT_TRUE(settle());
    std::promise<void> letGo;
    const std::shared_future<void> exits = letGo.get_future().share();
    std::atomic<bool> exited = false;
    const auto slowly = [&] { slowExit.emplace(exits, &exited); };
    EXPECT_FALSE(BackgroundWork::run("Saving", slowly, "file"));
    EXPECT_FALSE(exited) << "run() waited for the thread's exit";
    std::atomic<bool> ran = false;
    const std::shared_future<void> next = BackgroundWork::start("file", [&ran] { ran = true; });
    EXPECT_FALSE(exited) << "start() waited for the thread's exit";
    EXPECT_EQ(next.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(ran);
    letGo.set_value();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(exited);
}


// A job's small freed blocks are merged back into its heap before its end is
// told. Left apart, the allocator merges them all at the next large request to
// that heap or free of one of the job's blocks: tens of milliseconds after a
// large save, often on the window's thread.
TEST(BackgroundWorkStart, AJobsFreedBlocksAreMergedBeforeItsEnd)
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    const auto looseBytes = [] { return mallinfo2().fsmblks; };
    const std::size_t before = looseBytes();
    BackgroundWork::start(QString(), [] {
        std::vector<void*> blocks(200000);
        for (void*& block : blocks) {
            block = std::malloc(32);
            asm volatile("" : : "r"(block) : "memory");
        }
        for (void* block : blocks)
            std::free(block);
    }).wait();
    EXPECT_LT(looseBytes(), before + (1 << 20)) << "the job's freed blocks were left for the next thread to merge";
#else
    GTEST_SKIP() << "the heap's figures are those of glibc's own allocator";
#endif
}

}
