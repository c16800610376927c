// The simulated app's menus, rebuilt and drawn as the preview does after
// every change of the module list or of an inspector setting: a project of
// 30 content modules, each with a 256-pixel icon and a news page.
//
//   MenuBench [benchmark flags] [--write-png=FOLDER]
// With --write-png the drawn menu pages are written to FOLDER.
#include "App/MainApp.h"
#include "App/OneModule.h"
#include "App/OneProject.h"
#include "App/TemplateManager.h"
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/CanvasView.h"
#include "Menus/MenuIcons.h"
#include "Menus/iOSMenuButtons.h"
#include "Menus/iOSMenuFrosted.h"
#include "Menus/iOSMenuList.h"
#include "Menus/iOSSideBar.h"
#include "Menus/iOSSideBarAnimated.h"
#include "Menus/iOSTabBar.h"
#include "Platform/BlurredBackgroundView.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include "PngFolderArgument.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kContentModules = 30;

// A content module whose first page is a screen of the project.
class BenchModule : public OneModule {
public:
    BenchModule(const QString& uuid, const QString& page, bool active)
        : m_page(page)
    {
        setUUID(uuid);
        setTitle(QStringLiteral("Module %1").arg(uuid.section('-', -1)));
        setActive(active);
    }
    QString identifier() const override { return QStringLiteral("ModuleNewsRSS"); }
    QString pageAtIndex(qint32 index) const override { return index == 0 ? m_page : QString(); }

private:
    QString m_page;
};

QImage icon(int seed)
{
    QImage pixels(256, 256, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(16 + seed % 5, 16, 224, 224));
    return pixels;
}

// The open project with the splash screen, the navigation module and the
// content modules (every third one switched off), as the menus find it.
struct MenuProject {
    OneProject project;
    TemplateManager manager;

    MenuProject()
    {
        CanvasProject::setProject(&project);
        MainApp::sharedApp().setProject(&project);
        MainApp::sharedApp().setTemplateManager(&manager);
        auto modules = std::make_shared<OneModuleList>();
        modules->append(std::make_shared<BenchModule>("UUID-Splash", QString(), true));
        modules->append(std::make_shared<BenchModule>("UUID-Menu", QString(), true));
        for (int i = 0; i < kContentModules; ++i) {
            const QString uuid = QStringLiteral("UUID-Module-%1").arg(i);
            const QString page = QStringLiteral("UUID-PageNews_%1").arg(i + 1);
            project.createView({{"Identifier", "PageNews"}, {"Type", "SimpleView"}, {"UUID", page}});
            project.addImage(icon(i), uuid + "_256.png");
            modules->append(std::make_shared<BenchModule>(uuid, page, i % 3 != 2));
        }
        manager.setModules(modules);
    }
    ~MenuProject()
    {
        MainApp::sharedApp().setTemplateManager(nullptr);
        MainApp::sharedApp().setProject(nullptr);
        CanvasProject::setProject(nullptr);
    }

    // A menu page of the project, as the navigation module finds it.
    template <class Menu>
    Menu* menuPage(const QString& type, const QString& identifier, BasicView** screen)
    {
        *screen = project.createView({{"Type", type}, {"UUID", "UUID-" + identifier}, {"Identifier", identifier}});
        return dynamic_cast<Menu*>((*screen)->canvas()->rootItem());
    }

    // A menu that is a control on its page rather than the page itself.
    template <class Menu>
    Menu* menuControl(const QString& type, const QString& identifier, const QString& control, BasicView** screen)
    {
        *screen = project.createView({{"Type", type}, {"UUID", "UUID-" + identifier}, {"Identifier", identifier}});
        return dynamic_cast<Menu*>((*screen)->canvas()->rootItem()->viewWithIdentifier(control));
    }
};

Image drawScreen(BasicView* screen)
{
    return screen->canvas()->view()->snapshot();
}

// A change of the module list: tabs rebuilt, the first module's page taken
// again, and the page drawn.
void BM_TabBarRefreshModulesAndDraw(benchmark::State& state)
{
    MenuProject fixture;
    BasicView* screen = nullptr;
    auto* bar = fixture.menuPage<iOSTabBar>("TabBarView", "PageTabBar", &screen);
    bar->setModules(*fixture.manager.modules());
    for (auto _ : state) {
        bar->refreshModules();
        benchmark::DoNotOptimize(drawScreen(screen));
    }
}
BENCHMARK(BM_TabBarRefreshModulesAndDraw)->Unit(benchmark::kMillisecond);

// An inspector change (a colour) and the repaint that follows; the page
// picture is kept.
void BM_TabBarRefreshAndDraw(benchmark::State& state)
{
    MenuProject fixture;
    BasicView* screen = nullptr;
    auto* bar = fixture.menuPage<iOSTabBar>("TabBarView", "PageTabBar", &screen);
    bar->setModules(*fixture.manager.modules());
    bar->refreshModules();
    drawScreen(screen);
    const quint64 tints = MenuIcons::tintsMade();
    for (auto _ : state) {
        bar->refresh();
        benchmark::DoNotOptimize(drawScreen(screen));
    }
    state.counters["new tints"] = double(MenuIcons::tintsMade() - tints);
}
BENCHMARK(BM_TabBarRefreshAndDraw)->Unit(benchmark::kMillisecond);

// A drawer page after a change of the module list or of a setting: header
// and rows rebuilt, the first module's page taken again (and, on the frosted
// page, blurred again), and the page drawn.
template <class Menu>
void drawerRefreshAndDraw(benchmark::State& state, const char* type, const char* identifier)
{
    MenuProject fixture;
    BasicView* screen = nullptr;
    auto* menu = fixture.menuPage<Menu>(type, identifier, &screen);
    menu->setModules(*fixture.manager.modules());
    menu->refresh();
    drawScreen(screen);
    const quint64 tints = MenuIcons::tintsMade();
    const quint64 blurs = BlurredBackgroundView::blursMade();
    for (auto _ : state) {
        menu->refresh();
        benchmark::DoNotOptimize(drawScreen(screen));
    }
    state.counters["new tints"] = double(MenuIcons::tintsMade() - tints);
    state.counters["blurs"] = benchmark::Counter(double(BlurredBackgroundView::blursMade() - blurs),
                                                 benchmark::Counter::kAvgIterations);
}

void BM_SideBarRefreshAndDraw(benchmark::State& state)
{
    drawerRefreshAndDraw<iOSSideBar>(state, "SideBarView", "PageSideBar");
}
BENCHMARK(BM_SideBarRefreshAndDraw)->Unit(benchmark::kMillisecond);

void BM_SideBarAnimatedRefreshAndDraw(benchmark::State& state)
{
    drawerRefreshAndDraw<iOSSideBarAnimated>(state, "SideBarAnimatedView", "PageSideBarAnimated");
}
BENCHMARK(BM_SideBarAnimatedRefreshAndDraw)->Unit(benchmark::kMillisecond);

void BM_MenuFrostedRefreshAndDraw(benchmark::State& state)
{
    drawerRefreshAndDraw<iOSMenuFrosted>(state, "MenuFrostedView", "PageMenuFrosted");
}
BENCHMARK(BM_MenuFrostedRefreshAndDraw)->Unit(benchmark::kMillisecond);

// The twenty active modules in a grid of 4 columns and 5 rows, with titles
// and colour fills: every button rebuilt, its pictures looked up and the page drawn.
const QVariantMap buttonsSettings{{"ButtonRows", 5}, {"ButtonColumns", 4}, {"EnableButtonText", 1},
                                  {"EnableButtonColor", 1}, {"ButtonColor", "2C3E50"}, {"TextColor", "FFFFFF"}};

void BM_ButtonsRefreshAndDraw(benchmark::State& state)
{
    MenuProject fixture;
    BasicView* screen = nullptr;
    auto* menu = fixture.menuControl<iOSMenuButtons>("ButtonsMenuView", "PageMenuButtons", "MenuButtons", &screen);
    menu->setModules(*fixture.manager.modules());
    menu->setSettings(buttonsSettings);
    for (auto _ : state) {
        menu->refresh();
        benchmark::DoNotOptimize(drawScreen(screen));
    }
    state.counters["buttons"] = double(menu->buttons().size());
}
BENCHMARK(BM_ButtonsRefreshAndDraw)->Unit(benchmark::kMillisecond);

// Twenty rows with colour bands rebuilt (six of them on the page) and the page drawn.
const QVariantMap listSettings{{"EnableButtonColor", 1}, {"ButtonColor", "2C3E50"}, {"TextColor", "FFFFFF"}};

void BM_ListRefreshAndDraw(benchmark::State& state)
{
    MenuProject fixture;
    BasicView* screen = nullptr;
    auto* list = fixture.menuControl<iOSMenuList>("MenuListView", "PageMenuList", "MenuList", &screen);
    list->setModules(*fixture.manager.modules());
    list->setSettings(listSettings);
    for (auto _ : state) {
        list->refresh();
        benchmark::DoNotOptimize(drawScreen(screen));
    }
    state.counters["rows"] = double(list->items().size());
}
BENCHMARK(BM_ListRefreshAndDraw)->Unit(benchmark::kMillisecond);

void writePictures(const QString& folder)
{
    QDir().mkpath(folder);
    MenuProject fixture;
    BasicView* screen = nullptr;
    auto* bar = fixture.menuPage<iOSTabBar>("TabBarView", "PageTabBar", &screen);
    bar->setModules(*fixture.manager.modules());
    bar->refreshModules();
    drawScreen(screen).pixels().save(QDir(folder).filePath("PageTabBar.png"));

    auto* buttons = fixture.menuControl<iOSMenuButtons>("ButtonsMenuView", "PageMenuButtons", "MenuButtons", &screen);
    buttons->setModules(*fixture.manager.modules());
    buttons->setSettings(buttonsSettings);
    drawScreen(screen).pixels().save(QDir(folder).filePath("PageMenuButtons.png"));
    auto* list = fixture.menuControl<iOSMenuList>("MenuListView", "PageMenuList", "MenuList", &screen);
    list->setModules(*fixture.manager.modules());
    list->setSettings(listSettings);
    drawScreen(screen).pixels().save(QDir(folder).filePath("PageMenuList.png"));

    // The tablet page: its canvas grown to the device, as the preview shows it.
    fixture.project.setType(1);
    auto* tablet = fixture.menuPage<iOSTabBar>("TabBarView", "PageTabBar_iPad", &screen);
    tablet->setModules(*fixture.manager.modules());
    tablet->refreshModules();
    screen->canvas()->view()->setFrameSize(QSizeF(768, 1024));
    drawScreen(screen).pixels().save(QDir(folder).filePath("PageTabBar_iPad.png"));

    fixture.project.setType(0);
    auto writeDrawer = [&](auto* menu, const char* name) {
        menu->setModules(*fixture.manager.modules());
        menu->refresh();
        drawScreen(screen).pixels().save(QDir(folder).filePath(QLatin1String(name) + ".png"));
    };
    writeDrawer(fixture.menuPage<iOSSideBar>("SideBarView", "PageSideBar", &screen), "PageSideBar");
    writeDrawer(fixture.menuPage<iOSSideBarAnimated>("SideBarAnimatedView", "PageSideBarAnimated", &screen),
                "PageSideBarAnimated");
    writeDrawer(fixture.menuPage<iOSMenuFrosted>("MenuFrostedView", "PageMenuFrosted", &screen), "PageMenuFrosted");
}

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "menus of a project, each rebuilt from the module list with its page picture and drawn: tab bar of 30 modules with 256-px icons (and a setting changed), buttons menu of 20 modules, list menu of 20 rows with bands, side bar and animated side bar of 30 modules, frosted menu of 30 modules (with the blur)");
    benchmark::AddCustomContext("goal", "frosted menu ≤ 8 ms in every repetition");
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString pngFolder = takePngFolder(argc, argv);
    if (!pngFolder.isEmpty())
        writePictures(pngFolder);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
