// A 320 x 480 map of loaded tiles, as a map page shows it: one redraw, and
// one step of a drag (the pan and the redraw that follows). The tiles come
// from Python's HTTP server on 127.0.0.1 and are all cached before timing.
//
//   MapBench [benchmark flags] [--write-png=FOLDER]
#include "Platform/MapGeometry.h"
#include "Platform/MapPointAnnotation.h"
#include "Platform/TileMapView.h"
#include "PngFolderArgument.h"
#include "PythonFileServer.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

const MapRegion kRegion{{48.85, 2.35}, {0.1, 0.1}};
const QSizeF kSize(320, 480);
// 13 × 13 = 169 tiles are written, from -6 to +6 around the middle tile on each axis.
constexpr int kReach = 6; // tiles written around the middle, each way

// Both pointers are set in main to objects on its stack before any benchmark runs, and render()
// draws through them.
TileMapView* g_map = nullptr;
QImage* g_frame = nullptr;

// A tile with streets and blocks, so scaling draws real content.
QImage tile(const MapTileKey& key)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor(0xEF, 0xEC, 0xE6));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 8; ++i) {
        // Seed runs from 0 to 63. Seed % 8 picks the column and seed / 8 picks the row of a block
        // on a 30-pixel grid. For example, x = 1, y = 2, i = 0 gives 65 % 64 = 1, a block at (38,
        // 8).
        const int seed = (key.x * 31 + key.y * 17 + i * 7) % 64;
        painter.fillRect(QRect(8 + (seed % 8) * 30, 8 + (seed / 8) * 30, 24, 22), QColor(0xD9, 0xD0, 0xC9));
    }
    painter.setPen(QPen(Qt::white, 6));
    painter.drawLine(0, 128, 256, 100 + key.y % 50);
    painter.drawLine(90 + key.x % 60, 0, 128, 256);
    painter.setPen(QPen(QColor(0xAA, 0xD3, 0xDF), 10));
    painter.drawLine(0, 40 + key.x % 40, 256, 220);
    return image;
}

bool writeTiles(const QString& folder)
{
    const MapGeometry::Viewport viewport = MapGeometry::viewportFitting(kRegion, kSize);
    const int z = viewport.tileZoom();
    // Multiplying the viewport center by 2^z puts it in tile units at that level, so int() below
    // picks the middle tile.
    const QPointF middle = viewport.center * std::ldexp(1.0, z);
    for (int dx = -kReach; dx <= kReach; ++dx)
        for (int dy = -kReach; dy <= kReach; ++dy) {
            const MapTileKey key{z, int(middle.x()) + dx, int(middle.y()) + dy};
            // Folders follow z/x/y.png, the same layout as the URL template written into the
            // settings file.
            const QString dir = QStringLiteral("%1/%2/%3").arg(folder).arg(z).arg(key.x);
            // The first folder or tile that cannot be written stops the whole setup.
            if (!QDir().mkpath(dir) || !tile(key).save(QStringLiteral("%1/%2.png").arg(dir).arg(key.y), "PNG"))
                return false;
        }
    return true;
}

void render()
{
    // The frame is not cleared between calls; each redraw paints over the previous one.
    QPainter painter(g_frame);
    g_map->render(&painter);
}

void BM_MapRedraw(benchmark::State& state)
{
    for (auto _ : state)
        render();
}
BENCHMARK(BM_MapRedraw)->Unit(benchmark::kMillisecond);

void BM_MapPanStep(benchmark::State& state)
{
    // The press at the frame's middle starts a drag that stays held through every iteration.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(160, 240), QPointF(160, 240), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(g_map, &press);
    int step = 0;
    for (auto _ : state) {
        // Back and forth over 80 points, so every tile stays cached.
        const double x = 160 + 40 * std::sin(step++ * 0.2);
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 240), QPointF(x, 240), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(g_map, &move);
        render();
    }
    // The release ends the drag, so the map is not left mid-drag after the loop.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(160, 240), QPointF(160, 240), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g_map, &release);
}
BENCHMARK(BM_MapPanStep)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "320×480 map of cached tiles (level 12, scaled), with a pin: redraw / one drag step and its redraw");
    const QString pngFolder = takePngFolder(argc, argv);
    // The offscreen platform is set only when none is already chosen in the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir site;
    if (!writeTiles(site.path()))
        return 1;
    PythonFileServer server(site.path());
    // An empty base URL means the server gave no address, so the program stops.
    if (server.baseURL().isEmpty())
        return 1;
    QFile settings(site.filePath("OutsideServices.json"));
    if (!settings.open(QIODevice::WriteOnly))
        return 1;
    settings.write(QStringLiteral(R"({"MapTiles": {"URLTemplate": "%1/{z}/{x}/{y}.png"}})").arg(server.baseURL()).toUtf8());
    settings.close();
    // The settings file's path is set in the environment before the map is made below.
    qputenv("ORVALIS_OUTSIDE_SERVICES", settings.fileName().toUtf8());

    TileMapView map(QRectF(QPointF(0, 0), kSize));
    map.setRegion(kRegion);
    auto pin = std::make_shared<MapPointAnnotation>();
    pin->setCoordinate(kRegion.center);
    map.addAnnotation(pin);
    // Waits until the map finishes or fails loading, or at most 20 seconds.
    QEventLoop loop;
    QObject::connect(&map, &TileMapView::didFinishLoadingMap, &loop, &QEventLoop::quit);
    QObject::connect(&map, &TileMapView::didFailLoadingMap, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    // A timeout or failure can still leave some tiles; the program stops only if none arrived.
    if (map.cachedTileCount() == 0) {
        std::fprintf(stderr, "no tile arrived\n");
        return 1;
    }

    QImage frame(kSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    g_map = &map;
    g_frame = &frame;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // After the timed runs, one more redraw is saved as map.png.
    if (!pngFolder.isEmpty()) {
        render();
        frame.save(QDir(pngFolder).filePath("map.png"));
    }
    return 0;
}
