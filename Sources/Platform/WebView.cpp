#include "Platform/WebView.h"

#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

WebView::WebView(QWidget* parent)
    : QWidget(parent)
    , m_view(new QWebEngineView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    connect(m_view, &QWebEngineView::loadFinished, this, &WebView::loadFinished);
}

bool WebView::javaScriptEnabled() const
{
    return m_view->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled);
}

void WebView::setJavaScriptEnabled(bool enabled)
{
    m_view->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, enabled);
}

void WebView::loadHTMLString(const QString& html, const QUrl& baseUrl)
{
    m_view->setHtml(html, baseUrl);
}

void WebView::loadURL(const QUrl& url)
{
    m_view->setUrl(url);
}

QString WebView::title() const
{
    return m_view->title();
}

QUrl WebView::url() const
{
    return m_view->url();
}
