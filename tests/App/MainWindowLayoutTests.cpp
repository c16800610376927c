/*
 * Tests the main window as a user meets it, with its menus, on a new project, and the platform
 * panels it uses. MainWindowLayoutTest extends MainWindowTest. Its SetUp runs the base set-up
 * first, then hands the window to an OrvAppDelegate, builds the menus, makes a project and
 * resizes. Every geometry check goes through inWindow, which maps each widget into the window's
 * coordinates so that rectangles from different parents can be compared. The MainWindowPanels
 * tests need no window controller. They build the real platform panels and find the boxes and
 * dialogs they open among Qt's widgets.
 */
#include "App/OrvAppDelegate.h"
#include "Canvas/CustomDeviceSelector.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayDeviceView.h"
#include "Canvas/DisplayToolbarController.h"
#include "Canvas/PreviewButton.h"
#include "Design/CustomTabIconView.h"
#include "Inspectors/ModuleListController.h"
#include "MainWindowTestSupport.h"
#include "Platform/ScrollView.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QAbstractItemView>
#include <QPointer>
#include <QPushButton>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>

namespace {

// The window as a user meets it: with its menus, on a project.
class MainWindowLayoutTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // Must run first: the base creates and shows `window`, with its scripted panels, which
        // every later step here uses.
        MainWindowTest::SetUp();
        delegate.setMainWindow(window.get());
        // The menus go into the window's own menu bar, where the first test measures it and
        // viewMenuMarks looks for the View menu.
        delegate.buildMainMenu(window->menuBar());
        newProject();
        // 1600 x 1000 is also the last size the first test visits, so its final layout can equal
        // the one it recorded first.
        resize(QSize(1600, 1000));
    }

    void resize(const QSize& size)
    {
        window->window()->resize(size);
        // Pending events are processed so that posted layout requests run before the caller reads
        // any geometry.
        QCoreApplication::processEvents();
    }

    // A widget's rectangle in the window's coordinates.
    QRect inWindow(QWidget* widget) const
    {
        // mapTo maps the widget's top-left corner; the size is kept. A 100 x 30 widget at (10, 5)
        // inside a parent placed at (0, 40) gives QRect(10, 45, 100, 30).
        return QRect(widget->mapTo(window->window(), QPoint()), widget->size());
    }

    DisplayController* preview() const { return window->appDesignController()->displayController(); }
    DisplayToolbarController* toolbar() const { return window->appDesignController()->displayToolbarController(); }
    // The scroll view's content view is the visible area that the device body is measured against.
    QWidget* clip() const { return preview()->scrollView()->contentView(); }

    // The device body's centre, less the visible area's centre (the body is
    // drawn 20 points right of the stage's centre).
    QPointF bodyOffCentre() const
    {
        const QRectF body = inWindow(preview()->displayDeviceView());
        // For a centred body: body centre (820, 500), visible centre (800, 500); subtracting (20,
        // 0) leaves (0, 0).
        return body.center() - QRectF(inWindow(clip())).center() - QPointF(20, 0);
    }

    // The View menu's device marks, as the menu shows them.
    std::pair<bool, bool> viewMenuMarks() const
    {
        QMenu* view = nullptr;
        // The View menu is found by its localized title. If it is missing, the default pair
        // (false, false) comes back.
        for (QAction* item : window->menuBar()->actions())
            if (item->text() == Localized("MENU_VIEW"))
                view = item->menu();
        if (!view)
            return {};
        // Emitting aboutToShow lets the marks update as they would when the menu opens. The first
        // two items are read as the phone and tablet marks, in that order.
        Q_EMIT view->aboutToShow();
        const QList<QAction*> items = view->actions();
        return {items.value(0)->isChecked(), items.value(1)->isChecked()};
    }

    void writePicture(const QString& name) const
    {
        const QImage picture = window->window()->grab().toImage();
        EXPECT_EQ(picture.size(), window->window()->size());
        // Files are written only when the environment variable names a folder; otherwise only the
        // size check runs.
        if (const QByteArray folder = qgetenv("ORVALIS_SNAPSHOT_DIR"); !folder.isEmpty())
            picture.save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
    }

    OrvAppDelegate delegate;
};

TEST_F(MainWindowLayoutTest, TitleAndToolbarKeepTheirPlaceAtEverySizeAndComeBackWhole)
{
    // The four rectangles captured before resizing and compared again after the loop.
    auto place = [&] {
        return QList<QRect>{inWindow(window->titleView()), inWindow(toolbar()->view()),
                            inWindow(toolbar()->previewButton()), inWindow(preview()->view())};
    };
    const QList<QRect> first = place();
    const QSize minimum = window->window()->minimumSize();
    // The sizes run down to the window's own minimum and end at 1600 x 1000, the SetUp size.
    for (const QSize size : {QSize(1440, 940), minimum, QSize(1100, 700), QSize(1600, 1000)}) {
        SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        resize(size);
        // The size is read back rather than taken from the loop, so each check uses the size the
        // window actually has.
        const QSize now = window->window()->size();
        const QRect menu = inWindow(window->menuBar());
        const QRect title = inWindow(window->titleView());
        const QRect bar = inWindow(toolbar()->view());
        const QRect strip = inWindow(window->appDesignController()->customTabView()->parentWidget());
        const QRect area = inWindow(preview()->view());
        EXPECT_GT(menu.height(), 0);
        // QRect::bottom() is top + height - 1, so +1 means touching with no gap and no overlap. A
        // menu at top 0 and 24 high ends at row 23, so the title starts at 24.
        EXPECT_EQ(title.top(), menu.bottom() + 1) << "the title stays under the menus";
        EXPECT_EQ(title.width(), now.width());
        EXPECT_EQ(strip.top(), title.bottom() + 1) << "the tab bar's strip lies under the title";
        EXPECT_TRUE(strip.contains(bar)) << "and holds the toolbar";
        // +2 leaves exactly one row between the strip and the preview, for the rule.
        EXPECT_EQ(area.top(), strip.bottom() + 2) << "the preview starts under the strip and its rule";
        EXPECT_EQ(area.bottom(), now.height() - 1) << "and reaches the window's bottom";
        EXPECT_EQ(inWindow(clip()), area);
        // The Preview button is there and nothing lies over it.
        const QRect button = inWindow(toolbar()->previewButton());
        EXPECT_TRUE(toolbar()->previewButton()->isVisible());
        EXPECT_TRUE(bar.contains(button));
        // childAt returns the topmost widget at that point. Getting the button itself means
        // nothing covers its centre.
        EXPECT_EQ(window->window()->childAt(button.center()), toolbar()->previewButton());
    }
    EXPECT_EQ(place(), first) << "back at the first size, everything is where it was";
}

TEST_F(MainWindowLayoutTest, PreviewCentresTheDeviceAfterEverySwitchAndResize)
{
    resize(QSize(1440, 940));
    struct Step {
        const char* what;
        std::function<void()> act;
        int model;
        bool switched; // a new stage, taller than the visible area
    };
    // Each step's act runs, then deviceModel is compared with its model. `switched` marks the
    // steps that swap the stage.
    const QList<Step> steps = {
        // The project's first module laid the stage out before the window grew.
        {"the phone at start", [] {}, 2, false},
        {"the tablet", [&] { window->switchToTablet(); }, 10, true},
        {"back to the phone", [&] { window->switchToPhone(); }, 1, true},
        {"the window shrinks", [&] { resize(QSize(1100, 700)); }, 1, false},
        {"and grows", [&] { resize(QSize(1600, 1000)); }, 1, false},
        {"the tablet in the large window", [&] { window->switchToTablet(); }, 10, true},
        {"the phone again", [&] { window->switchToPhone(); }, 1, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Events are processed so that the new stage's layout and scroll range settle before the
        // body is measured.
        QCoreApplication::processEvents();
        EXPECT_EQ(window->deviceModel(), step.model);
        // A body that fits is centred; a larger one shows its top or left
        // edge, where the page's title and rows begin.
        const QPointF off = bodyOffCentre();
        const QRect body = inWindow(preview()->displayDeviceView());
        const QRect shown = inWindow(clip());
        // Each axis is judged on its own. A fitting body may be off centre by at most 1 point. An
        // oversized body's near edge must lie within 40 points of the visible edge, never before
        // it.
        if (body.width() <= shown.width())
            EXPECT_LE(std::abs(off.x()), 1.0) << off.x();
        else
            EXPECT_TRUE(body.left() >= shown.left() && body.left() <= shown.left() + 40) << body.left() << " " << shown.left();
        if (body.height() <= shown.height())
            EXPECT_LE(std::abs(off.y()), 1.0) << off.y();
        else
            EXPECT_TRUE(body.top() >= shown.top() && body.top() <= shown.top() + 40) << body.top() << " " << shown.top();
        // A new stage is taller than the visible area: its scroll bar shows.
        if (step.switched) {
            // Any vertical scroll bar that is visible among the scroll view's children is enough.
            const QList<QScrollBar*> bars = preview()->scrollView()->findChildren<QScrollBar*>();
            EXPECT_TRUE(std::any_of(bars.begin(), bars.end(), [](QScrollBar* bar) {
                return bar->orientation() == Qt::Vertical && bar->isVisible();
            }));
        }
    }

    // Scrolled to its far corner, the phone is still whole in view.
    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(-4000, -4000), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // The wheel delta of -4000 on both axes scrolls as far as it can. The event goes straight to
    // the visible area. The phone from the last step must still lie wholly inside it.
    QCoreApplication::sendEvent(clip(), &wheel);
    EXPECT_TRUE(inWindow(clip()).contains(inWindow(preview()->displayDeviceView()))) << "nothing cut off";
}

TEST_F(MainWindowLayoutTest, DeviceTabsAndViewMenuShowTheCurrentDevice)
{
    CustomDeviceSelector* selector = toolbar()->deviceSelector();
    ASSERT_TRUE(selector->isVisible());
    // The 120 width is split into two 60-point halves: blueIn scans 0–59 or 60–119, and the clicks
    // at x 30 and 90 hit their centres.
    EXPECT_EQ(selector->width(), 120);
    const QRect tabs = inWindow(selector);
    EXPECT_TRUE(inWindow(toolbar()->view()).contains(tabs));

    auto blueIn = [&](int left) {
        // grab gives the selector's own pixels, so x and y are in selector coordinates. A single
        // exact match anywhere in the half counts.
        const QImage picture = selector->grab().toImage();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = left; x < left + 60; ++x)
                if (picture.pixelColor(x, y) == QColor(33, 131, 247))
                    return true;
        return false;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        int model;
        int tag; // the tab marked
    };
    // Tag 2 is the phone tab and tag 10 the tablet tab. The phone command gives model 1 yet still
    // marks tag 2.
    const QList<Step> steps = {
        {"at start", [] {}, 2, 2},
        {"the window's tablet command", [&] { window->switchToTablet(); }, 10, 10},
        {"the window's phone command", [&] { window->switchToPhone(); }, 1, 2},
        {"a click on the tablet tab", [&] { QTest::mouseClick(selector, Qt::LeftButton, {}, QPoint(90, 20)); }, 10, 10},
        {"a click on the phone tab", [&] { QTest::mouseClick(selector, Qt::LeftButton, {}, QPoint(30, 20)); }, 2, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(window->deviceModel(), step.model);
        EXPECT_EQ(selector->selectedTag(), step.tag);
        // Exactly one half shows the colour, and the View menu marks the same device as the tabs.
        EXPECT_EQ(blueIn(0), step.tag == 2);
        EXPECT_EQ(blueIn(60), step.tag == 10);
        EXPECT_EQ(viewMenuMarks(), std::make_pair(step.tag == 2, step.tag == 10));
    }
}

TEST_F(MainWindowLayoutTest, PicturesAtTheMinimumAndAtFullSize)
{
    // The long module title, refreshed through the ModuleRefresh notification, shows how the title
    // is cut at the minimum width.
    manager()->moduleWithUUID("UUID-News")->setTitle("A title long enough to be cut at the window's minimum width");
    window->setWindowTitle();
    refresh();
    // Each of the two sizes writes a phone and a tablet picture, four files in all, named
    // "minimum" or "full".
    for (const QSize size : {window->window()->minimumSize(), QSize(1600, 1000)}) {
        resize(size);
        const QString name = size == QSize(1600, 1000) ? "full" : "minimum";
        window->switchToPhone();
        writePicture("main-window-" + name + "-phone");
        window->switchToTablet();
        writePicture("main-window-" + name + "-tablet");
    }
}

// Under a style sheet every widget moved between parents is polished again
// with all it holds, and the workspace moves whole columns at each click: the
// window's colours come without one, as they looked with it.
TEST_F(MainWindowLayoutTest, TheWorkspaceRunsUnderThePlainStyleWithItsColoursKept)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{preview()->view(),
                                                         window->appDesignController()->moduleListController()->containerView()}) {
        // Walks from each widget up through every ancestor. None may carry a style sheet, and each
        // must use the application's style.
        for (QWidget* up = widget; up; up = up->parentWidget()) {
            SCOPED_TRACE(up->objectName().toStdString() + " " + up->metaObject()->className());
            EXPECT_TRUE(up->styleSheet().isEmpty());
            EXPECT_EQ(up->style(), QApplication::style());
        }
    }
    // The splitter is found by its object name. QSplitter never shows handle(0), so handle(1) is
    // the first visible one, between the first two columns.
    auto* split = window->window()->findChild<QSplitter*>("SplitView");
    ASSERT_TRUE(split);
    const QImage picture = window->window()->grab().toImage();
    const QRect handle = inWindow(split->handle(1));
    // A one-pixel line; the handle's wider grab area shows the columns through.
    EXPECT_EQ(picture.pixelColor(handle.center()), QColor(0xd8, 0xdb, 0xe0));
    // Two pixels right of the centre the line colour must be gone: the line is drawn narrower than
    // the handle.
    EXPECT_NE(picture.pixelColor(handle.center() + QPoint(2, 0)), QColor(0xd8, 0xdb, 0xe0));
}

TEST(MainWindowPanels, AlertsShowFileNamesAsTheyAreAndOverTheApplicationWhileTheWindowIsHidden)
{
    // The real platform panels, not ScriptedPanels, so real message boxes appear.
    const std::unique_ptr<MainWindowPanels> panels = MainWindowPanels::platformPanels();
    QWidget window;
    // Run once shown and once hidden. The expected modality is window-modal when shown and
    // application-modal when hidden.
    for (bool shown : {true, false}) {
        window.setVisible(shown);
        bool closed = false;
        panels->showAlert(&window, "The project \"<b>Bold</b>\" could not be opened", "/tmp/<i>x</i>.bundle",
                          [&] { closed = true; });
        QMessageBox* box = nullptr;
        // The box may be top-level or a child of the window, so both places are searched. A
        // visible child found second replaces a top-level one.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<QMessageBox*>(top); candidate && candidate->isVisible())
                box = candidate;
        for (QMessageBox* child : window.findChildren<QMessageBox*>())
            if (child->isVisible())
                box = child;
        ASSERT_TRUE(box) << shown;
        EXPECT_EQ(box->windowModality(), shown ? Qt::WindowModal : Qt::ApplicationModal);
        // Any label whose text holds markup must be plain text, so the tags show literally.
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text().contains('<'))
                EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        box->buttons().first()->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(closed);
        // Boxes queued for deferred deletion are deleted now, so they are gone before the next
        // round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}


// The alerts and questions over the window close when the program asks,
// answered as Escape answers them: OK, and the question's default button.
TEST(MainWindowPanels, AlertsOverTheWindowCloseAnsweredAsEscapeAnswersThem)
{
    const std::unique_ptr<MainWindowPanels> panels = MainWindowPanels::platformPanels();
    QWidget window;
    window.show();
    bool alertClosed = false;
    int answer = -1;
    panels->showAlert(&window, "Not saved", "Why", [&] { alertClosed = true; });
    // Default button 1 is the answer closeAlerts is expected to give the question.
    panels->askQuestion(&window, "Read again?", "Why", "Read", "OK", 1, [&](int button) { answer = button; });
    // Both panels must have been parented to the window, or findChildren would not see them.
    ASSERT_EQ(window.findChildren<QMessageBox*>().size(), 2);
    panels->closeAlerts(&window);
    EXPECT_TRUE(alertClosed);
    EXPECT_EQ(answer, 1);
    for (QMessageBox* box : window.findChildren<QMessageBox*>())
        EXPECT_FALSE(box->isVisible()) << box->text().toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The open panel takes a bundle as a document: a double click on one opens it,
// while a plain folder is still gone into; its button says Open.
TEST(MainWindowPanels, TheOpenPanelOpensABundleOnADoubleClick)
{
    // Texts such as the "Open" label come from the source tree's string tables. The path is
    // cleared again at the end.
    ResourceLocator::shared().setResourcesPath(ORVALIS_SOURCE_RESOURCES);
    reloadLocalizedStrings();
    QTemporaryDir dir;
    // Trip.bundle gets nested Contents/Resources folders; Folder stays empty.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Trip.bundle/Contents/Resources")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Folder")));
    const std::unique_ptr<MainWindowPanels> panels = MainWindowPanels::platformPanels();
    struct Case {
        const char* what;
        QString item;
        bool opens;
    };
    const QList<Case> cases = {
        {"a bundle opens", "Trip.bundle", true},
        {"a plain folder is gone into", "Folder", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The outer optional stays empty until the completion runs. The inner one is empty when
        // nothing was chosen.
        std::optional<std::optional<QString>> answer;
        // With no parent the panel is top-level, so it is searched among the top-level widgets.
        panels->runOpenPanel(nullptr, [&](std::optional<QString> chosen) { answer = chosen; });
        QPointer<QFileDialog> panel;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<QFileDialog*>(top); candidate && candidate->isVisible())
                panel = candidate;
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->labelText(QFileDialog::Accept), "Open");
        // setDirectory is called after the panel is found, so each case starts in the temporary
        // folder.
        panel->setDirectory(dir.path());
        // The panel's list or its detail view, whichever it shows.
        QAbstractItemView* list = nullptr;
        for (auto* view : panel->findChildren<QAbstractItemView*>())
            if (view->isVisible() && (view->objectName() == "listView" || view->objectName() == "treeView"))
                list = view;
        ASSERT_TRUE(list);
        QModelIndex item;
        // waitUntil polls because the panel's model lists the folder's entries only after some
        // time.
        ASSERT_TRUE(waitUntil([&] {
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row)
                if (list->model()->index(row, 0, root).data().toString() == c.item)
                    item = list->model()->index(row, 0, root);
            return item.isValid();
        })) << "the panel listing " << c.item.toStdString();
        const QRect cell = list->visualRect(item);
        // A double click is a click, then a second press that the system reports as double.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
        if (c.opens) {
            ASSERT_TRUE(answer.has_value()) << "the panel answered; it shows " << panel->directory().absolutePath().toStdString();
            EXPECT_EQ(*answer, std::optional<QString>(dir.filePath("Trip.bundle")));
            // The panel may already be deleted, which leaves the QPointer null, or it may only be
            // hidden.
            EXPECT_TRUE(!panel || !panel->isVisible());
        } else {
            EXPECT_FALSE(answer.has_value());
            EXPECT_EQ(panel->directory().absolutePath(), dir.filePath("Folder"));
            // reject cancels the panel, which must still answer, with no path.
            panel->reject();
            ASSERT_TRUE(answer.has_value());
            EXPECT_FALSE(answer->has_value()) << "cancelled: nothing chosen";
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Resources and strings are reset so later tests do not inherit this test's path.
    ResourceLocator::shared().setResourcesPath({});
    reloadLocalizedStrings();
}

} // namespace
