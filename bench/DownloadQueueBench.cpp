// A burst of 300 queued pictures, as a photo feed queues its thumbnails: the
// time from the first addition to the last notification. The pictures come
// from Python's standard HTTP server on 127.0.0.1, so the figure includes its
// per-request cost.
#include "Extensions/DownloadsManager.h"
#include "Platform/NotificationCenter.h"
#include "PythonFileServer.h"

#include <QBuffer>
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

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "300 queued 96×96 pictures from a loopback server");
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
