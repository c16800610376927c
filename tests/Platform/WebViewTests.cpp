#include "Platform/WebView.h"
#include "support/TestEventLoop.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
        ASSERT_TRUE(waitUntil([&] { return finished; }, 30000));
        EXPECT_FALSE(types.isEmpty());
        EXPECT_FALSE(types.contains(0)); // typed, not a clicked link
        EXPECT_EQ(view.title() == "Local", allow);
    }
}
