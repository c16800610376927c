#include "Platform/WebView.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
// A page that asks its owner before each navigation.
class PolicyPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    void setPolicy(WebView::NavigationPolicy policy) { m_policy = std::move(policy); }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        return !m_policy || m_policy(url, int(type), isMainFrame);
    }

private:
    WebView::NavigationPolicy m_policy;
};
}

WebView::WebView(QWidget* parent)
    : QWidget(parent)
    , m_view(new QWebEngineView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setPage(new PolicyPage(m_view));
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

void WebView::setNavigationPolicy(NavigationPolicy policy)
{
    static_cast<PolicyPage*>(m_view->page())->setPolicy(std::move(policy));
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
