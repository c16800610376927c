#pragma once

#include "Canvas/iOSViewView.h"

class WebView;

// The drawing view of the web content control: the article page fills it.
// The page is built from feed and project content, so it runs no script,
// reads no local file and is never navigated away: a clicked link stays put.
class iOSWebContentView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSWebContentView(const QRectF& frame = QRectF());

    // Shows the page text, with no base address.
    void setContentString(const QString& html);

    WebView* webView() const { return m_webView; }

private:
    WebView* m_webView = nullptr;
};
