#include "Platform/WebView.h"

#include "Platform/AddressSpace.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtOpenGLWidgets/QOpenGLWidget>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <cstdio>
#include <utility>

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// A page that asks its owner before each navigation.
class PolicyPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    void setPolicy(WebView::NavigationPolicy policy) { m_policy = std::move(policy); }
    // Called when the page itself goes elsewhere (a link, a form, history).
    void setLeaving(std::function<void()> leaving) { m_leaving = std::move(leaving); }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        const bool accepted = !m_policy || m_policy(url, int(type), isMainFrame);
        if (accepted && isMainFrame && m_leaving
            && (type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted
                || type == NavigationTypeBackForward || type == NavigationTypeRedirect))
            m_leaving();
        return accepted;
    }

private:
    WebView::NavigationPolicy m_policy;
    std::function<void()> m_leaving;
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

bool WebView::engineHasRoom()
{
    // The system's own user is held to no such limit.
    rlimit limit {};
    if (::getrlimit(RLIMIT_NPROC, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || geteuid() == 0)
        return true;
    // The limit counts every thread of every process whose real user is ours.
    DIR* processes = ::opendir("/proc");
    if (!processes)
        return true;
    long tasks = 0;
    while (const dirent* entry = ::readdir(processes)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        char path[300];
        std::snprintf(path, sizeof(path), "/proc/%s/status", entry->d_name);
        FILE* status = std::fopen(path, "re");
        if (!status)
            continue;
        char line[256];
        bool ours = false;
        while (std::fgets(line, sizeof(line), status)) {
            unsigned long uid = 0;
            long threads = 0;
            if (std::sscanf(line, "Uid: %lu", &uid) == 1)
                ours = uid == getuid();
            else if (std::sscanf(line, "Threads: %ld", &threads) == 1 && ours)
                tasks += threads;
        }
        std::fclose(status);
    }
    ::closedir(processes);
    return long(limit.rlim_cur) - tasks >= kEngineTasks;
}

bool WebView::engineHasAddressSpace()
{
    const qint64 room = AddressSpace::room();
    return room < 0 || room >= kEngineAddressSpace;
}

void WebView::registerSchemes()
{
    if (QWebEngineUrlScheme::schemeByName(OwnScheme).name().isEmpty()) {
        QWebEngineUrlScheme scheme(OwnScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

namespace {
namespace webview {

// The platforms whose windows compose through OpenGL once a web view is in
// them (offscreen never does).
bool onWindowSystem()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

bool openGLContextCanBeMade()
{
    QOpenGLContext probe;
    return probe.create();
}

} // namespace webview
} // namespace

void WebView::chooseDrawing()
{
    if (webview::onWindowSystem() && !webview::openGLContextCanBeMade())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void WebView::prepareWindow(QWidget* window)
{
    if (!window || !window->isWindow() || window->testAttribute(Qt::WA_WState_Created))
        return;
    // Without OpenGL the engine draws in software and changes no window.
    if (!webview::onWindowSystem() || !webview::openGLContextCanBeMade())
        return;
    // A window made while it holds an OpenGL child composes through OpenGL
    // for good; the child is not needed once the window is made.
    auto* child = new QOpenGLWidget(window);
    child->hide();
    window->winId();
    delete child;
}

WebView::WebView(QWidget* parent)
    : WebView(QRectF(), parent)
{
}

WebView::WebView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void WebView::showEvent(QShowEvent* event)
{
    View::showEvent(event);
    if (!m_view)
        makeEngineView();
}

void WebView::makeEngineView()
{
    m_view = new QWebEngineView(this);
    auto* page = new PolicyPage(sharedProfile(), m_view);
    page->setPolicy(m_policy);
    page->setLeaving([this] { m_shownHtml.reset(); });
    m_view->setPage(page);
    QWebEngineSettings* settings = m_view->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, m_javaScriptEnabled);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, m_localFilesAllowed);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    connect(m_view, &QWebEngineView::loadFinished, this, &WebView::loadFinished);
    layout()->addWidget(m_view);
    m_view->show(); // now, not on the layout's later turn: the load below draws into a shown view
    switch (std::exchange(m_pending, Pending::Nothing)) {
    case Pending::Html:
        m_shownHtml = {m_pendingHtml, m_pendingUrl};
        m_view->setHtml(m_pendingHtml, m_pendingUrl);
        break;
    case Pending::Address:
        m_view->setUrl(m_pendingUrl);
        break;
    case Pending::Nothing:
        break;
    }
    m_pendingHtml.clear();
    m_pendingUrl.clear();
}

bool WebView::javaScriptEnabled() const
{
    return m_javaScriptEnabled;
}

void WebView::setJavaScriptEnabled(bool enabled)
{
    m_javaScriptEnabled = enabled;
    if (m_view)
        m_view->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, enabled);
}

void WebView::setLocalFilesAllowed(bool allowed)
{
    m_localFilesAllowed = allowed;
    if (m_view)
        m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, allowed);
}

void WebView::setNavigationPolicy(NavigationPolicy policy)
{
    m_policy = std::move(policy);
    if (m_view)
        static_cast<PolicyPage*>(m_view->page())->setPolicy(m_policy);
}

void WebView::loadHTMLString(const QString& html, const QUrl& baseUrl)
{
    if (m_view) {
        // A control refreshed without a change asks for the page it shows:
        // the engine is not made to build it again.
        if (m_shownHtml && m_shownHtml->first == html && m_shownHtml->second == baseUrl)
            return;
        m_shownHtml = {html, baseUrl};
        m_view->setHtml(html, baseUrl);
        return;
    }
    m_pending = Pending::Html;
    m_pendingHtml = html;
    m_pendingUrl = baseUrl;
}

void WebView::loadURL(const QUrl& url)
{
    if (m_view) {
        m_shownHtml.reset();
        m_view->setUrl(url);
        return;
    }
    m_pending = Pending::Address;
    m_pendingHtml.clear();
    m_pendingUrl = url;
}

QString WebView::title() const
{
    return m_view ? m_view->title() : QString();
}

QUrl WebView::url() const
{
    return m_view ? m_view->url() : QUrl();
}
