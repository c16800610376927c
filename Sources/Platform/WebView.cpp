#include "Platform/WebView.h"

#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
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

const QByteArray OwnScheme = "orvalis";

// Loads nothing of our own scheme: its addresses are for the navigation policy.
class RefusingSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

// The one profile of every web view: kept in memory only, and no page may
// save a file to the disk.
QWebEngineProfile* sharedProfile()
{
    static QWebEngineProfile* profile = [] {
        auto* p = new QWebEngineProfile(); // no storage name: off the record
        QObject::connect(p, &QWebEngineProfile::downloadRequested,
                         [](QWebEngineDownloadRequest* download) { download->cancel(); });
        // Without a handler, a redirect to our scheme would bypass the
        // navigation policy and go to the system's handler of the scheme.
        p->installUrlSchemeHandler(OwnScheme, new RefusingSchemeHandler(p));
        return p;
    }();
    return profile;
}
}

void WebView::registerSchemes()
{
    if (QWebEngineUrlScheme::schemeByName(OwnScheme).name().isEmpty()) {
        QWebEngineUrlScheme scheme(OwnScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

WebView::WebView(QWidget* parent)
    : WebView(QRectF(), parent)
{
}

WebView::WebView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
    , m_view(new QWebEngineView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setPage(new PolicyPage(sharedProfile(), m_view));
    QWebEngineSettings* settings = m_view->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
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

void WebView::setLocalFilesAllowed(bool allowed)
{
    m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, allowed);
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
