#include "Platform/WebView.h"
#include "support/AddressSpaceLimit.h"
#include "support/TestEventLoop.h"

#include <QFile>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(WebView, ScriptsAreOffUnlessTurnedOn)
{
    const QString page = "<html><head><title>Page</title></head>"
                         "<body><script>document.title = 'script ran';</script></body></html>";
    for (bool scripts : {false, true}) {
        WebView view;
        view.resize(200, 100);
        EXPECT_FALSE(view.javaScriptEnabled());
        view.setJavaScriptEnabled(scripts);
        bool finished = false;
        QObject::connect(&view, &WebView::loadFinished, [&](bool) { finished = true; });
        view.loadHTMLString(page);
        view.show();
        ASSERT_TRUE(waitUntil([&] { return finished; }, 30000));
        EXPECT_EQ(view.title(), scripts ? "script ran" : "Page");
    }
}

TEST(WebView, NavigationPolicyDecidesEachLoad)
{
    QTemporaryDir dir;
    QFile page(dir.filePath("page.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>Local</title></head></html>");
    page.close();
    for (bool allow : {false, true}) {
        WebView view;
        QList<int> types;
        view.setNavigationPolicy([&](const QUrl&, int type, bool isMainFrame) {
            types << type;
            return allow && isMainFrame;
        });
        bool finished = false;
        QObject::connect(&view, &WebView::loadFinished, [&](bool) { finished = true; });
        view.loadURL(QUrl::fromLocalFile(dir.filePath("page.html")));
        view.show();
        ASSERT_TRUE(waitUntil([&] { return finished; }, 30000));
        EXPECT_FALSE(types.isEmpty());
        EXPECT_FALSE(types.contains(0)); // typed, not a clicked link
        EXPECT_EQ(view.title() == "Local", allow);
    }
}

TEST(WebView, MakesItsEngineWhenFirstShownAndLoadsWhatWasAskedLast)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("page.html"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><head><title>From the address</title></head></html>");
    file.close();
    const QUrl address = QUrl::fromLocalFile(dir.filePath("page.html"));
    const QString html = "<html><head><title>Text</title></head><body><img src='picture.png'>"
                         "<script>document.title = 'Text, script ran';</script></body></html>";
    const QUrl base("http://127.0.0.1:1/folder/");

    const struct {
        bool htmlLast;
        bool scripts;
        QString title;
        QUrl url; // the page's address
    } rows[] = {
        {true, false, "Text", base},
        {true, true, "Text, script ran", base},
        {false, true, "From the address", address},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title.toStdString());
        WebView view(QRectF(0, 0, 200, 100));
        bool finished = false;
        QObject::connect(&view, &WebView::loadFinished, [&](bool) { finished = true; });
        if (row.htmlLast) {
            view.loadURL(address);
            view.loadHTMLString(html, base);
        } else {
            view.loadHTMLString(html, base);
            view.loadURL(address);
        }
        view.setJavaScriptEnabled(!row.scripts);
        int asked = 0;
        view.setNavigationPolicy([&](const QUrl&, int, bool) { return ++asked > 0; });
        view.setJavaScriptEnabled(row.scripts);
        spinFor(200);
        EXPECT_EQ(view.engineView(), nullptr);
        EXPECT_FALSE(finished);
        EXPECT_TRUE(view.url().isEmpty());
        EXPECT_EQ(view.javaScriptEnabled(), row.scripts);

        view.show();
        ASSERT_NE(view.engineView(), nullptr);
        ASSERT_TRUE(waitUntil([&] { return finished; }, 30000));
        EXPECT_EQ(view.title(), row.title);
        EXPECT_EQ(view.url(), row.url);
        EXPECT_GT(asked, 0);
        EXPECT_EQ(view.engineView()->geometry(), QRect(0, 0, 200, 100));

        // Once made, the engine view stays, hidden or not, and loads at once.
        QWebEngineView* engine = view.engineView();
        view.hide();
        finished = false;
        view.loadHTMLString("<title>Later</title>");
        ASSERT_TRUE(waitUntil([&] { return finished; }, 30000));
        EXPECT_EQ(view.engineView(), engine);
        EXPECT_EQ(view.title(), "Later");
    }
}

// Where no OpenGL context can be made (a remote display, a system without
// its driver), a web page is shown all the same, drawn in software: the
// engine's pane, left to look for OpenGL, ended the program at the window's
// next drawing. The program is started again without OpenGL for it.
TEST(WebView, APageIsShownWhereNoOpenGLContextCanBeMade)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server: ctest runs it under Xvfb, or run it with tools/on-virtual-display";
    if (qEnvironmentVariableIsSet("ORVALIS_TEST_NO_OPENGL")) {
        QOpenGLContext probe;
        ASSERT_FALSE(probe.create()) << "this copy was to run without OpenGL";
        QWidget window;
        window.resize(300, 200);
        auto* view = new WebView(QRectF(0, 0, 300, 200), &window);
        bool finished = false;
        QObject::connect(view, &WebView::loadFinished, [&](bool) { finished = true; });
        view->loadHTMLString("<html><body style='margin:0; background:#00ff00'></body></html>");
        window.show();
        ASSERT_TRUE(waitUntil([&] { return finished; }, 60000));
        EXPECT_TRUE(waitUntil([&] { return window.grab().toImage().pixelColor(150, 100) == QColor(0, 255, 0); }, 60000))
            << "the page is drawn";
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ORVALIS_TEST_NO_OPENGL", "1");
    environment.insert("QT_XCB_GL_INTEGRATION", "none");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=WebView.APageIsShownWhereNoOpenGLContextCanBeMade"});
    ASSERT_TRUE(child.waitForFinished(180000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "the program ended on a signal";
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}

// The web engine's room is judged against the user's limit of processes: a
// limit of one leaves it none, one of thousands leaves plenty; the system's
// own user is held to none.
TEST(WebView, TheEngineHasRoomOnlyWhereTheLimitOfProcessesLeavesIt)
{
    const auto roomUnder = [](rlim_t limit) {
        const pid_t child = ::fork();
        if (child == 0) {
            rlimit bound {};
            ::getrlimit(RLIMIT_NPROC, &bound);
            bound.rlim_cur = bound.rlim_max == RLIM_INFINITY ? limit : std::min(limit, bound.rlim_max);
            ::_exit(::setrlimit(RLIMIT_NPROC, &bound) != 0 ? 2 : WebView::engineHasRoom() ? 1 : 0);
        }
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(roomUnder(1), geteuid() == 0 ? 1 : 0);
    EXPECT_EQ(roomUnder(100000), 1);
}

// A limit on the address space that leaves the engine less than it maps for
// its threads refuses it room; one that leaves plenty, or none at all, does not.
// A limit set beyond any address (`prlimit --as` takes any number) is plenty.
TEST(WebView, TheEngineHasRoomOnlyWhereTheAddressSpaceLeavesIt)
{
    // The limit set from what the process maps; none where limitFor is empty.
    const auto roomUnder = [](const std::function<rlim_t(qint64 mapped)>& limitFor) {
        const qint64 mapped = mappedBytes();
        const pid_t child = ::fork();
        if (child == 0) {
            if (limitFor) {
                rlimit bound {};
                ::getrlimit(RLIMIT_AS, &bound);
                const rlim_t wanted = limitFor(mapped);
                if (mapped < 0 || (bound.rlim_max != RLIM_INFINITY && bound.rlim_max < wanted))
                    ::_exit(2);
                bound.rlim_cur = wanted;
                if (::setrlimit(RLIMIT_AS, &bound) != 0)
                    ::_exit(2);
            }
            ::_exit(WebView::engineHasAddressSpace() ? 1 : 0);
        }
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const auto beyond = [](qint64 bytes) { return [bytes](qint64 mapped) { return rlim_t(mapped + bytes); }; };
    EXPECT_EQ(roomUnder(beyond(qint64(256) << 20)), 0);
    EXPECT_EQ(roomUnder(beyond(qint64(4) << 30)), 1);
    EXPECT_EQ(roomUnder(nullptr), 1);
    for (const rlim_t huge : {rlim_t(1) << 63, RLIM_INFINITY - 1})
        EXPECT_EQ(roomUnder([huge](qint64) { return huge; }), 1) << huge;
}
