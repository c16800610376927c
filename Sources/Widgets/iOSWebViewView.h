#pragma once

#include "Canvas/iOSViewView.h"

class WebView;

// The drawing view of the web view control: a live web page inset by one
// point on every side. The page is a real site, so scripts run; only http
// and https pages load, downloads are refused and nothing opens a window.
class iOSWebViewView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSWebViewView(const QRectF& frame = QRectF());

    WebView* webView() const { return m_webView; }
    // The given view takes the place of the current one (which is destroyed).
    void setWebView(WebView* webView);

    // Whether a page at this address may be shown in the pane.
    static bool isAllowedAddress(const QUrl& url);

private:
    WebView* m_webView = nullptr;
};
