// Building a project page from its page template and drawing it as the
// preview shows it: the navigation bar above, the canvas below.
//
//   ScreenBench [benchmark flags] [--write-png=FOLDER]
// With --write-png the drawn news and article pages are written to FOLDER.
#include "App/OneProject.h"
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/CanvasView.h"
#include "Canvas/iOSBarButtonItem.h"
#include "Canvas/iOSNavigationBarView.h"
#include "Canvas/iOSSimpleView.h"
#include "Canvas/iOSToolBar.h"

#include <QApplication>
#include <QDir>
#include "PngFolderArgument.h"

#include <benchmark/benchmark.h>

namespace {

// DenseRange on the registration turns each index into one benchmark run, so adding a template
// here adds a run.
const QStringList kPages = {
    "PageNews", "PageNewsDetail", "PageTwitter_2", "PageShareRate", "PageStoreUserInfos", "PageStoreProduct",
    "PageWeather", "PageCatalogRecordRecipe", "PageStoreListWithHeader", "PageBrowser",
};

// The colours are hex strings without "#".
const QVariantMap kTheme{
    {"NavigationBarType", QVariant::fromValue<qint64>(4)}, {"NavigationBarColor", "1F6FB2"},
    {"NavigationBarTextColor", "FFFFFF"}, {"ToolBarStyle", QVariant::fromValue<qint64>(2)},
    {"ToolBarTintColor", "243447"},
};

// What a module does with its page: the theme on the screen and on its tool bar.
BasicView* buildPage(OneProject& project, const QString& identifier)
{
    // The page is built from a description map; its UUID comes from the identifier, for example
    // "UUID-PageNews_1".
    BasicView* screen = project.createView({{"Identifier", identifier}, {"Type", "SimpleView"}, {"Name", "Name"},
                                            {"UUID", "UUID-" + identifier + "_1"}, {"Orientation", QVariant::fromValue<qint64>(0)}});
    auto* root = dynamic_cast<iOSSimpleView*>(screen->canvas()->rootItem());
    root->setTheme(kTheme);
    // Only pages whose root holds an iOSToolBar with identifier "Toolbar" get the theme on it;
    // other pages skip this step.
    if (auto* toolBar = dynamic_cast<iOSToolBar*>(root->viewWithIdentifier("Toolbar")))
        toolBar->setTheme(kTheme);
    return screen;
}

// The screen inside a 320 x 480 device, as the preview lays it out.
Image drawPage(BasicView* screen)
{
    View device(QRectF(0, 0, 320, 480));
    QRectF area(0, 0, 320, 480);
    auto* root = dynamic_cast<iOSSimpleView*>(screen->canvas()->rootItem());
    // Without a header the canvas fills the whole 320 x 480 device.
    if (root && root->enableHeader()) {
        auto* bar = new iOSNavigationBarView(QRectF(0, 0, 320, 64));
        bar->setAutoresizingMask(15);
        if (!root->headerTitle().isNull())
            bar->setTitle(root->headerTitle());
        bar->setType(root->headerType());
        bar->setTintColor(root->headerTintColor());
        bar->setTintTextColor(root->headerTintTextColor());
        // Only the value 1 shows a back button; any other value hides the left button.
        bar->leftButton()->setBackButton(root->headerHasBackButton() == 1);
        bar->leftButton()->view()->setHiddenFlag(root->headerHasBackButton() != 1);
        bar->rightButton()->view()->setHiddenFlag(root->headerHasRightButton() != 1);
        bar->rightButton()->setButtonType(root->headerRightButtonType());
        bar->layoutButtons();
        bar->leftButton()->refresh();
        bar->rightButton()->refresh();
        device.addSubview(bar);
        // The area (0, 0, 320, 480) becomes (0, 64, 320, 416), so the canvas sits below the
        // 64-point bar.
        area.adjust(0, 64, 0, 0);
    }
    auto* content = new View(area);
    device.addSubview(content);
    CanvasView* canvasView = screen->canvas()->view();
    content->addSubview(canvasView);
    // The canvas view fills the content area from its origin, 320 x 416 when there is a header.
    canvasView->setFrame(QRectF(QPointF(0, 0), area.size()));
    // The snapshot is taken while the canvas view is still attached.
    Image picture = device.snapshot();
    // The canvas view belongs to its screen, not to this device.
    canvasView->removeFromSuperview();
    // The frame is set back to the full device size after the view leaves this device.
    canvasView->setFrame(QRectF(0, 0, 320, 480));
    return picture;
}

// Each pass makes a new project and page, so both building and drawing are timed.
void BM_BuildAndDrawPage(benchmark::State& state)
{
    const QString identifier = kPages.at(state.range(0));
    int controls = 0;
    for (auto _ : state) {
        OneProject project;
        // CanvasProject points at the local project only while the page is built and drawn, and is
        // reset to nullptr before that project goes out of scope.
        CanvasProject::setProject(&project);
        BasicView* screen = buildPage(project, identifier);
        // The count from the last pass is reported as the rootItems counter.
        controls = int(screen->canvas()->numberOfItems());
        benchmark::DoNotOptimize(drawPage(screen));
        CanvasProject::setProject(nullptr);
    }
    // The label puts the page identifier in the results table in place of the bare index.
    state.SetLabel(identifier.toStdString());
    state.counters["rootItems"] = controls;
}
BENCHMARK(BM_BuildAndDrawPage)->DenseRange(0, int(kPages.size()) - 1)->Unit(benchmark::kMicrosecond);

// Writes two pictures once, before any timing. The article page gets back and right buttons and an
// alert message, so those parts are drawn too.
void writePictures(const QString& folder)
{
    QDir().mkpath(folder);
    OneProject project;
    CanvasProject::setProject(&project);
    drawPage(buildPage(project, "PageNews")).pixels().save(QDir(folder).filePath("PageNews.png"));
    BasicView* article = buildPage(project, "PageNewsDetail");
    auto* root = dynamic_cast<iOSSimpleView*>(article->canvas()->rootItem());
    root->setHeaderHasBackButton(1);
    root->setHeaderHasRightButton(1);
    root->setHeaderRightButtonType(9);
    root->setAlertMessage("The feed could not be loaded. Check its address in the inspector.");
    drawPage(article).pixels().save(QDir(folder).filePath("PageNewsDetail.png"));
    CanvasProject::setProject(nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "rebuild and draw a page as the preview lays it out, for ten page templates");
    // Keeps a platform already given in the environment and uses offscreen otherwise; it must be
    // set before QApplication is made.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The PNG folder is read from the arguments before benchmark::Initialize parses them.
    const QString pngFolder = takePngFolder(argc, argv);
    if (!pngFolder.isEmpty())
        writePictures(pngFolder);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
