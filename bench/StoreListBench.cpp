// A selection change in the Store tab's product list of 1,000 products, each
// with its own 1-3 MB photograph: the form saved and refilled, then every
// row's picture checked again (the rows redraw from thumbnails kept by path
// and modification time, so no photograph is decoded again). The photographs
// are 20 files, each reached through 50 hard links: 1,000 paths of their own
// without 2 GB on disk.
#include "BackOffice/StoreCollectionTableView.h"
#include "BackOffice/StoreLocalProductController.h"
#include "BackOffice/StorePictures.h"
#include "BenchProject.h"
#include "Store/LocalStore.h"

#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <unistd.h>

namespace {

// A noisy photograph of about 1 to 3 MB as a JPEG file.
void writePhotograph(const QString& path, int seed)
{
    QImage image(1600 + seed * 20, 1200, QImage::Format_RGB32);
    QRandomGenerator random(quint32(seed) + 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(int(x * 255 / image.width()) ^ int(random.bounded(64)), int(random.bounded(256)),
                           int(y * 255 / image.height()));
    }
    image.save(path, "JPG", 80 + seed % 15);
}

void BM_ProductSelectionChange(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = BenchProject::save(
        dir, "Shop", BenchProject::modulesOfKinds({"ModuleStore"}, 2));
    MainWindowController window;
    if (!BenchProject::open(window, path)) {
        state.SkipWithError("the project did not start");
        return;
    }
    const QString folder = window.oneProject()->storeImagesPath();
    const int count = int(state.range(0));
    qint64 bytes = 0;
    for (int i = 0; i < 20; ++i) {
        const QString photograph = QString("%1/PHOTO%2").arg(folder).arg(i);
        writePhotograph(photograph, i);
        bytes += QFileInfo(photograph).size();
    }
    LocalStore& store = LocalStore::sharedManager();
    for (int i = 0; i < count; ++i) {
        const QString name = QString("PICTURE%1").arg(i, 4, 10, QChar('0'));
        const QString target = QString("%1/PHOTO%2").arg(folder).arg(i % 20);
        if (::link(QFile::encodeName(target).constData(), QFile::encodeName(folder + "/" + name).constData()) != 0) {
            state.SkipWithError("no hard link");
            return;
        }
        auto product = std::make_shared<StoreProduct>();
        product->setObjectId(QString("Record-%1").arg(i));
        product->setName(QString("Product %1").arg(i));
        product->setSubTitle("A product with a photograph");
        product->setIndex(i);
        product->setImageName(name);
        store.addRecord(product);
    }
    StoreLocalProductController* list = StoreLocalProductController::sharedController();
    list->view()->resize(1200, 800);
    StorePictures::clearThumbnails();
    list->openController(); // the first build decodes every photograph once
    StoreCollectionTableView* table = list->oTableView();
    int row = 0;
    for (auto _ : state) {
        row = (row + 37) % count;
        table->selectRow(row);
        benchmark::DoNotOptimize(list->product());
    }
    state.counters["photographs_MB"] = double(bytes) / 20 / (1 << 20);
}
BENCHMARK(BM_ProductSelectionChange)->Arg(1000)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "product list of the Store tab with 1,000 products, each with its own 1–3 MB photograph: one selection change (form saved and refilled, the thumbnails of the rows on view checked)");
    return BenchProject::runWindowBenchmarks(argc, argv);
}
