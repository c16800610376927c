#pragma once

#include "Platform/View.h"

#include <QUrl>
#include <functional>
#include <optional>
#include <utility>

class QWebEngineView;

// The one web view of the program, over Qt WebEngine.
//
// Scripts are off unless the owner turns them on: pages built from feed or
// project content (which a shared project may fill with anything) are shown
// without running their scripts. Only the web browser screen and sign-in
// sheets, which show real sites, turn them on.
//
// Every web view shares one off-the-record profile: nothing a page stores
// (cookies, cache, local storage) reaches the disk, and downloads are refused.
// Pages never open windows of their own. It is a View, so a simulated control
// places it by frame and autoresizing mask.
//
// The engine view is made only when the pane is first shown on screen: a
// project holds many pages with web panes and the preview shows one at a time,
// and each engine view costs the engine's work and memory. Until then the pane
// keeps the last thing it was asked to load (HTML with its base address, or an
// address) and its settings, and loads that when the engine view is made.
class WebView : public View {
    Q_OBJECT
public:
    // Our own "orvalis" scheme is known to every web view: a page that goes
    // there (a sign-in redirect) is put before the navigation policy, and never
    // loaded nor handed to the system. Called once, before the application
    // object is made; without it the views still work, with a warning.
    static void registerSchemes();

    // The engine draws through OpenGL: the first web view shown in a window
    // turns the window to OpenGL composition, which makes its native window
    // anew (another window id, placed again by the window manager). A window
    // that will hold web views is given that composition once, before it is
    // first shown. Platforms that compose no window through OpenGL (offscreen)
    // and windows already made are left as they are.
    static void prepareWindow(QWidget* window);

    // The engine's pane is a Qt Quick scene, which by itself looks for OpenGL
    // as it is first shown, makes its window anew for it and, finding none
    // (a remote display, a system without its driver), ends the program at
    // the window's next drawing. Where no OpenGL context can be made, the
    // scene draws in software instead. Called once, after the application
    // object is made and before any web view is.
    static void chooseDrawing();

    // The engine's processes and their threads count against the user's
    // limit of processes, and the engine ends the program with a trap, and
    // no word, where one of them cannot start. Whether the limit leaves it
    // kEngineTasks beyond what the user's processes hold now (true where
    // there is no limit or it cannot be read).
    static constexpr long kEngineTasks = 64;
    static bool engineHasRoom();
    // The same trap ends it where a limit on the address space leaves too
    // little to map its threads' stacks and heaps: whether that limit leaves
    // kEngineAddressSpace (true where there is none or it cannot be read).
    static constexpr qint64 kEngineAddressSpace = qint64(3) << 29; // 1.5 GiB
    static bool engineHasAddressSpace();

    explicit WebView(QWidget* parent = nullptr);
    explicit WebView(const QRectF& frame, QWidget* parent = nullptr);

    bool javaScriptEnabled() const;
    void setJavaScriptEnabled(bool enabled);
    // Whether a page may read local files (on by default, for the help pages).
    void setLocalFilesAllowed(bool allowed);

    // Shows the HTML text; relative links resolve against baseUrl.
    void loadHTMLString(const QString& html, const QUrl& baseUrl = QUrl());
    void loadURL(const QUrl& url);
    // The shown page's; empty before the engine view is made.
    QString title() const;
    QUrl url() const;

    // Null until the pane is first shown.
    QWebEngineView* engineView() const { return m_view; }

    // Decides every navigation of the page before it loads: the address, the
    // navigation type (QWebEnginePage::NavigationType; 0 is a clicked link)
    // and whether it is the main frame. False keeps the page as it is.
    // Without a policy every navigation loads.
    using NavigationPolicy = std::function<bool(const QUrl& url, int type, bool isMainFrame)>;
    void setNavigationPolicy(NavigationPolicy policy);

Q_SIGNALS:
    void loadFinished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void makeEngineView();

    QWebEngineView* m_view = nullptr;
    // What the engine view gets when it is made.
    enum class Pending { Nothing, Html, Address };
    Pending m_pending = Pending::Nothing;
    QString m_pendingHtml;
    QUrl m_pendingUrl; // the base address of the HTML, or the address
    bool m_javaScriptEnabled = false;
    bool m_localFilesAllowed = true;
    NavigationPolicy m_policy;
    // The HTML and base address last given to the engine view, while it shows them.
    std::optional<std::pair<QString, QUrl>> m_shownHtml;
};
