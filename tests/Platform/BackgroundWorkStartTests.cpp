#include "Platform/BackgroundWork.h"
#include "Platform/SftpConnection.h"

#include "support/AddressSpaceLimit.h"
#include "support/TestEventLoop.h"
#include "support/ThreadsTaken.h"

#include <gtest/gtest.h>

#include <QThreadPool>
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
        return QThreadPool::globalInstance()->waitForDone(5000) ? 0 : 5;
    });
    EXPECT_EQ(ended, "exit 0");
}

}
