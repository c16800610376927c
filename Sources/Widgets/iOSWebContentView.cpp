#include "Widgets/iOSWebContentView.h"

#include "Platform/WebView.h"

#include <QWebEnginePage>

iOSWebContentView::iOSWebContentView(const QRectF& frame)
    : iOSViewView(frame)
    , m_webView(new WebView(QRectF(0, 0, frame.width(), frame.height())))
{
    m_webView->setAutoresizingMask(51);
    m_webView->setJavaScriptEnabled(false);
    m_webView->setLocalFilesAllowed(false);
    // Only the page given here loads (a data address, as pages without a base
    // address are); links, frames and anything else the page asks for do not.
    m_webView->setNavigationPolicy([](const QUrl& url, int type, bool isMainFrame) {
        return isMainFrame && type != QWebEnginePage::NavigationTypeLinkClicked
            && url.scheme() == QLatin1String("data");
    });
    addSubview(m_webView);
}

void iOSWebContentView::setContentString(const QString& html)
{
    m_webView->loadHTMLString(html);
}
