#include "Platform/WebView.h"
#include "support/TestEventLoop.h"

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
