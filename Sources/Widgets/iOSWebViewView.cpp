#include "Widgets/iOSWebViewView.h"

#include "Platform/WebView.h"

iOSWebViewView::iOSWebViewView(const QRectF& frame)
    : iOSViewView(frame)
{
    auto* webView = new WebView(QRectF(1, 1, frame.width() - 2, frame.height() - 2));
    webView->setAutoresizingMask(51);
    webView->setJavaScriptEnabled(true);
    webView->setLocalFilesAllowed(false);
    setWebView(webView);
}

void iOSWebViewView::setWebView(WebView* webView)
{
    if (webView == m_webView)
        return;
    delete m_webView;
    m_webView = webView;
    if (!m_webView)
        return;
    // The page may go wherever the web goes, never to a local file or a script address.
    m_webView->setNavigationPolicy([](const QUrl& url, int, bool isMainFrame) {
        return !isMainFrame || isAllowedAddress(url);
    });
    addSubview(m_webView);
}

bool iOSWebViewView::isAllowedAddress(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
