// A project's upload as the publishing stage sends it: 500 pictures of 100 KB
// (50 MB), one request at a time, each started from the completion of the one
// before, to OpenSSH's sshd on 127.0.0.1 (the tests' SFTP server).
#include "Platform/SftpConnection.h"
#include "support/SshTestServer.h"
#include "support/TestEventLoop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// 500 files of 102,400 bytes each make 51,200,000 bytes per pass.
constexpr int kFiles = 500;
constexpr int kFileBytes = 100 * 1024;

// Set in main before any benchmark runs; main exits early if no server exists.
SshTestServer* g_server = nullptr;
QString g_local;

void BM_Upload500Files(benchmark::State& state)
{
    // The round number names a new remote folder on each pass (bench-1, bench-2, ...), so no pass
    // writes over an earlier one.
    int round = 0;
    for (auto _ : state) {
        // A new connection on each pass puts the connect and login inside the timing.
        SftpConnection connection;
        connection.setKnownHostsFile(g_local + "/known_hosts");
        const SftpConnection::Account account{"127.0.0.1", g_server->port(), g_server->userName(),
                                              g_server->clientKeyFile(), {}, {}};
        bool connected = false, failed = false;
        // The second callback answers true to whatever it is asked; the third records either the
        // failure or the connection.
        connection.connectToHost(account, [](const auto&, auto answer) { answer(true); },
                                 [&](const std::optional<Error>& error) { (error ? failed : connected) = true; });
        waitUntil([&] { return connected || failed; }, 30000);
        if (failed) {
            state.SkipWithError("no connection to the test sshd");
            return;
        }
        const QString remote = QDir(g_server->remoteRoot()).filePath(QString("bench-%1").arg(++round));
        int sent = 0;
        bool stop = false;
        // Each completion counts the file and starts the next upload, so only one request is ever
        // in flight. next is captured by reference and must outlive the whole chain, which the
        // wait below ensures.
        std::function<void()> next = [&] {
            if (sent == kFiles)
                return;
            // Local pictures are reused modulo 50, so p0 through p49 are each sent ten times under
            // remote names p0 through p499.
            connection.upload(g_local + QString("/p%1.png").arg(sent % 50), remote + QString("/p%1.png").arg(sent), {},
                              [&](const std::optional<Error>& error) {
                                  // Once set, stop stays true, and no further upload starts.
                                  stop = stop || error.has_value();
                                  ++sent;
                                  if (!stop)
                                      next();
                              });
        };
        bool made = false;
        // The upload chain starts when makeDirectory completes, whatever that completion carries.
        connection.makeDirectory(remote, [&](const std::optional<Error>&) {
            made = true;
            next();
        });
        // Waits up to 600,000 ms for all 500 files or for a failure.
        waitUntil([&] { return made && (sent == kFiles || stop); }, 600000);
        if (stop) {
            state.SkipWithError("an upload failed");
            return;
        }
        connection.disconnect();
    }
    state.SetBytesProcessed(state.iterations() * qint64(kFiles) * kFileBytes);
    state.SetItemsProcessed(state.iterations() * kFiles);
}
// Three fixed passes are timed in real time, because the work waits on the event loop and on sshd.
BENCHMARK(BM_Upload500Files)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "a publishing upload: 500 files of 100 KB, one at a time, to sshd on 127.0.0.1");
    // Test mode is switched on before the application is made, so standard paths point at test
    // locations.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    g_server = SshTestServer::shared();
    if (!g_server) {
        std::fprintf(stderr, "no sshd installed\n");
        return 1;
    }
    // Fifty distinct pictures, each sent ten times under other names.
    g_local = g_server->scratchFolder();
    for (int i = 0; i < 50; ++i) {
        QFile file(g_local + QString("/p%1.png").arg(i));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        // Each file is 102,400 copies of one letter; p0 and p26 are both "a", since 26 % 26 is 0.
        file.write(QByteArray(kFileBytes, char('a' + i % 26)));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
