// What closes over the main window leaves the screen to the window again: on
// an X server without a compositor the area a question or a menu covered
// shows nothing until the window draws it anew.
#include "App/MainWindowPanels.h"
#include "App/OrvAppDelegate.h"
#include "MainWindowTestSupport.h"
#include "Platform/Localized.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>

namespace {
namespace closedwindows {

// The screen's pixels in an area, as the X server shows them.
QImage onScreen(const QRect& area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// How many pixels two pictures of one area differ by, leaving aside the
// small changes of a drawing done again.
int pixelsApart(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    int apart = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (std::abs(qRed(p[x]) - qRed(q[x])) > 24 || std::abs(qGreen(p[x]) - qGreen(q[x])) > 24
                || std::abs(qBlue(p[x]) - qBlue(q[x])) > 24)
                ++apart;
        }
    }
    return apart;
}

QMessageBox* shownBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

QAbstractButton* boxButton(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The window as a user meets it (its menus, a project) with the questions
// the application asks, not scripted answers.
class ClosedWindowsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (QGuiApplication::platformName() == "offscreen")
            GTEST_SKIP() << "needs an X server (offscreen windows never cover each other): "
                            "ctest runs it under Xvfb, or run it with tools/on-virtual-display";
        delegate.setMainWindow(window.get());
        delegate.buildMainMenu(window->menuBar());
        newProject();
        ASSERT_TRUE(waitUntil([&] { return started(); }, kLongWaitMs));
        window->setPanels(MainWindowPanels::platformPanels());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
        ASSERT_TRUE(settle(kLongWaitMs));
    }

    // Waits, looking at the screen every 50 ms, until the area compares as asked.
    bool screenUntil(const QRect& area, const std::function<bool(const QImage&)>& holds, int timeoutMs)
    {
        QElapsedTimer since;
        bool held = false;
        return waitUntil(
            [&] {
                if (!since.isValid() || since.elapsed() >= 50) {
                    since.start();
                    held = holds(onScreen(area));
                }
                return held;
            },
            timeoutMs);
    }

    QList<QWidget*> visibleRowControls(const QString& name) const
    {
        QList<QWidget*> shown;
        for (QWidget* control : window->window()->findChildren<QWidget*>(name))
            if (control->isVisible())
                shown << control;
        return shown;
    }

    OrvAppDelegate delegate;
};

TEST_F(ClosedWindowsTest, WhatClosesOverTheWindowIsDrawnAwayAtOnce)
{
    struct Case {
        const char* what;
        std::function<void()> before;   // what the user did first
        std::function<QWidget*()> open; // what then covers the window
        std::function<void(QWidget*)> close;
    };
    const auto answer = [](const QString& button) {
        return [button](QWidget* shown) {
            QAbstractButton* chosen = boxButton(qobject_cast<QMessageBox*>(shown), button);
            ASSERT_TRUE(chosen) << button.toStdString();
            QTest::mouseClick(chosen, Qt::LeftButton);
        };
    };
    const QList<Case> cases = {
        {"the File menu closed with Escape", [] {},
         [&]() -> QWidget* {
             QMenu* file = window->menuBar()->actions().value(0) ? window->menuBar()->actions().first()->menu() : nullptr;
             if (!file)
                 return nullptr;
             file->popup(window->menuBar()->mapToGlobal(window->menuBar()->rect().bottomLeft()));
             waitUntil([file] { return file->isVisible(); });
             return file;
         },
         [](QWidget* shown) { QTest::keyClick(shown, Qt::Key_Escape); }},
        {"a module's delete question answered No", [] {},
         [&]() -> QWidget* {
             const QList<QWidget*> deletes = visibleRowControls("ModuleDelete");
             if (deletes.isEmpty())
                 return nullptr;
             QTest::mouseClick(deletes.first(), Qt::LeftButton);
             waitUntil([] { return shownBox(); });
             return shownBox();
         },
         answer(Localized("No"))},
        {"the save question of New Project cancelled",
         [&] {
             const QList<QWidget*> switches = visibleRowControls("ModuleActive");
             ASSERT_FALSE(switches.isEmpty());
             QTest::mouseClick(switches.last(), Qt::LeftButton, {}, QPoint(8, 8));
             ASSERT_TRUE(waitUntil([&] { return marked(); })) << "a change to save";
         },
         [&]() -> QWidget* {
             for (QAction* menu : window->menuBar()->actions())
                 for (QAction* item : menu->menu() ? menu->menu()->actions() : QList<QAction*>())
                     if (item->text() == Localized("MENU_NEW_PROJECT"))
                         item->trigger();
             waitUntil([] { return shownBox(); });
             return shownBox();
         },
         answer(Localized("SAVE_CHANGES_CANCEL"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        ASSERT_TRUE(settle(kLongWaitMs));
        // A menu closes when the program loses the focus, which a closed
        // question hands back to the window only through a window manager.
        window->window()->activateWindow();
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window->window(); }, kLongWaitMs));
        const QRect windowArea = window->window()->frameGeometry() & window->window()->screen()->geometry();
        const QImage before = onScreen(windowArea);
        QWidget* shown = c.open();
        ASSERT_TRUE(shown) << "nothing was opened";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        const QRect area = shown->frameGeometry() & windowArea;
        ASSERT_FALSE(area.isEmpty()) << "it opened beside the window";
        const QImage under = before.copy(area.translated(-windowArea.topLeft()));
        const int covered = std::max(500, area.width() * area.height() / 50);
        int apart = 0;
        ASSERT_TRUE(screenUntil(area, [&](const QImage& now) { return (apart = pixelsApart(now, under)) > covered; }, kLongWaitMs))
            << "it is drawn over the window: " << apart << " pixels apart, shown " << shown->isVisible() << " at "
            << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();

        c.close(shown);
        int left = 0;
        // Ten seconds for a loaded machine: "at once" to a user, a fraction of
        // the half minute the window was seen keeping a closed question.
        EXPECT_TRUE(screenUntil(area, [&](const QImage& now) { return (left = pixelsApart(now, under)) <= 64; }, 10000))
            << left << " of " << area.width() * area.height() << " pixels still show what closed";
        ASSERT_TRUE(waitUntil([] { return !shownBox() && !QApplication::activePopupWidget(); }, kLongWaitMs));
    }
}

} // namespace closedwindows
} // namespace
