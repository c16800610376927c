// A burst of 300 queued pictures, as a photo feed queues its thumbnails: the
// time from the first addition to the last notification. The pictures come
// from Python's standard HTTP server on 127.0.0.1, so the figure includes its
// per-request cost.
//
// Thumbnails200: 200 thumbnails from a host that answers each after 50 ms,
// asked as pictures (background requests) and as plain requests in turn, in
// the same run: each kind's time for all 200, and pictures over plain.
//
// GetsAtOnce: 1,000 and 2,000 GETs asked at once of one host (a long feed's
// pictures asked together), six under way at a time: the CPU time of the
// main thread, the window's, from the first ask to the last answer.
#include "Extensions/DownloadsManager.h"
#include "Platform/HTTPClient.h"
#include "Platform/NotificationCenter.h"
#include "PythonFileServer.h"
#include "support/LocalHttpServer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kPictures = 300;

QString g_baseURL;

QByteArray thumbnail()
{
    QImage image(96, 96, QImage::Format_ARGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void BM_Burst300(benchmark::State& state)
{
    int ended = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, DownloadManagerItemReceivedNotification,
                                                    [&](QObject*, const QVariantMap&) { ++ended; });
    int round = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        ended = 0;
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (ended == kPictures)
                loop.quit();
        });
        poll.start(1);
        // A fresh query per round, so nothing comes from a cache.
        for (int i = 0; i < kPictures; ++i)
            DownloadsManager::sharedManager().addImageToDownload(
                QStringLiteral("%1/p.png?r=%2&n=%3").arg(g_baseURL).arg(round).arg(i), folder.path());
        loop.exec();
        ++round;
        if (QDir(folder.path()).entryList(QDir::Files).size() != kPictures)
            state.SkipWithError("not every picture arrived");
    }
    state.counters["pictures/s"] = benchmark::Counter(double(kPictures) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Burst300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

constexpr int kThumbnails = 200;

// Milliseconds until every one of the 200 has arrived; -1 when one failed.
double askThumbnails(const LocalHttpServer& server, bool asPictures, int round)
{
    int ended = 0;
    bool failed = false;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kThumbnails; ++i) {
        HTTPRequest request;
        request.url = server.url(QStringLiteral("/t.png?r=%1&n=%2").arg(round).arg(i));
        request.background = asPictures;
        HTTPClient::shared().send(request, [&](const HTTPResponse&, const std::optional<Error>& error) {
            ++ended;
            failed = failed || error.has_value();
        });
    }
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (ended == kThumbnails)
            loop.quit();
    });
    poll.start(1);
    loop.exec();
    return failed ? -1 : double(clock.nsecsElapsed()) / 1e6;
}

void BM_Thumbnails200(benchmark::State& state, LocalHttpServer::Scheme scheme)
{
    LocalHttpServer server(scheme);
    if (scheme == LocalHttpServer::Scheme::Https)
        HTTPClient::shared().addTrustedCertificate(server.caCertificate());
    LocalHttpServer::Answer answer = LocalHttpServer::Answer::text(thumbnail(), 200, "image/png");
    answer.delayMs = 50;
    answer.keepAlive = true;
    server.route("GET", "/t.png", answer);
    int round = 0;
    // The connections are made before the clock runs, as a page's feed made them.
    if (askThumbnails(server, false, round++) < 0) {
        state.SkipWithError("a thumbnail failed");
        return;
    }
    double pictures = 0;
    double plain = 0;
    for (auto _ : state) {
        // Each kind goes first in turn, so neither always meets the warmer host.
        const bool picturesFirst = round % 2 == 0;
        const double first = askThumbnails(server, picturesFirst, round++);
        const double second = askThumbnails(server, !picturesFirst, round++);
        if (first < 0 || second < 0) {
            state.SkipWithError("a thumbnail failed");
            return;
        }
        pictures += picturesFirst ? first : second;
        plain += picturesFirst ? second : first;
    }
    const double iterations = double(state.iterations());
    state.counters["pictures_ms"] = pictures / iterations;
    state.counters["plain_ms"] = plain / iterations;
    state.counters["pictures_over_plain_x"] = pictures / plain;
}
BENCHMARK_CAPTURE(BM_Thumbnails200, http, LocalHttpServer::Scheme::Http)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_Thumbnails200, https, LocalHttpServer::Scheme::Https)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_GetsAtOnce(benchmark::State& state)
{
    LocalHttpServer server;
    LocalHttpServer::Answer answer = LocalHttpServer::Answer::text("x");
    answer.keepAlive = true;
    server.route("GET", "/g", answer);
    const int count = int(state.range(0));
    int round = 0;
    for (auto _ : state) {
        QEventLoop loop;
        int ended = 0;
        bool failed = false;
        for (int i = 0; i < count; ++i) {
            HTTPClient::shared().get(server.url(QStringLiteral("/g?r=%1&n=%2").arg(round).arg(i)),
                                     [&](const HTTPResponse&, const std::optional<Error>& error) {
                                         failed = failed || error.has_value();
                                         if (++ended == count)
                                             loop.quit();
                                     });
        }
        loop.exec();
        ++round;
        server.clearRequests();
        if (failed) {
            state.SkipWithError("a GET failed");
            return;
        }
    }
}
BENCHMARK(BM_GetsAtOnce)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "300 queued 96×96 pictures from a loopback server; 200 thumbnails from a host that answers each after 50 ms, over http and https, asked as pictures and as plain requests in turn (each kind's time, and pictures over plain); 1,000 / 2,000 GETs asked at once of one host, CPU time of the main thread until the last answer");
    benchmark::AddCustomContext("goal", "pictures within 1.1× plain requests; 2,000 GETs at once within 3× 1,000");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTemporaryDir site;
    QFile picture(site.filePath("p.png"));
    if (!picture.open(QIODevice::WriteOnly) || picture.write(thumbnail()) <= 0)
        return 1;
    picture.close();

    PythonFileServer server(site.path());
    g_baseURL = server.baseURL();
    if (g_baseURL.isEmpty())
        return 1;

    // The queue logs a line per picture; keep stderr for the figures.
    std::freopen("/dev/null", "w", stderr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
