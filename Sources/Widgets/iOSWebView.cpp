#include "Widgets/iOSWebView.h"

#include "Canvas/WidgetKeys.h"
#include "Extensions/StringExtensions.h"
#include "Platform/WebView.h"
#include "Widgets/iOSWebViewView.h"

void iOSWebView::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    const QRectF frame = WidgetKeys::frame(dictionary);
    setStartURL(WidgetKeys::stringValue(dictionary, QStringLiteral("StartURL")));
    auto* view = new iOSWebViewView(frame);
    setView(view);
    view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    setType(QStringLiteral("WebView"));
    refresh();
}

QVariantMap iOSWebView::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    dictionary.insert(settings());
    return dictionary;
}

QVariantMap iOSWebView::settings() const
{
    QVariantMap settings;
    if (!m_startURL.isNull())
        settings.insert(QStringLiteral("StartURL"), m_startURL);
    return settings;
}

void iOSWebView::setSettings(const QVariantMap& settings)
{
    m_startURL = WidgetKeys::stringValue(settings, QStringLiteral("StartURL"));
}

void iOSWebView::refresh()
{
    iOSWebViewView* view = webViewView();
    if (m_startURL.isNull() || !view || !view->webView())
        return;
    // An address that is not a web address loads nothing, as one that forms no URL.
    const QUrl url(StringExtensions::cleanURL(m_startURL).value_or(QString()), QUrl::StrictMode);
    if (!iOSWebViewView::isAllowedAddress(url))
        return;
    view->webView()->loadURL(url);
}

iOSWebViewView* iOSWebView::webViewView() const
{
    return qobject_cast<iOSWebViewView*>(view());
}
