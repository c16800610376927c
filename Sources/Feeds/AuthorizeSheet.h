#pragma once

#include <QDialog>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QPushButton;
class View;
class WebView;

// A sign-in sheet of an outside service (the OAuth 2 implicit flow): the
// service's authorize page in a web view, Cancel below it. After the user
// signs in, the service redirects to our own "orvalis" scheme with the token
// in the fragment; the sheet catches that redirect in its own view (the
// address never reaches the system) and ends, telling its creator, who then
// orders it out.
//
// The sheet adds a "state" of its own to the authorize address and knows the
// redirect address it asked for ("redirect_uri" of that address). A redirect
// is the sheet's answer only while the sheet waits, only for that address
// and only with that state, and only once: other programs may hand us
// "orvalis:" addresses too. The view keeps nothing on the disk and goes to no
// address but http and https ones.
class AuthorizeSheet : public QDialog {
    Q_OBJECT
public:
    // The token (none when the service gave none) and whether the sheet ended
    // with one; Cancel and a redirect without one token end without success.
    using Completion = std::function<void(const std::optional<QString>& token, bool success)>;

    static constexpr double ContentWidth = 700;
    static constexpr double ContentHeight = 600;

    ~AuthorizeSheet() override;

    // The address the sheet shows: the authorize address with the sheet's state.
    QUrl url() const { return m_url; }
    QString state() const { return m_state; }
    QUrl redirectURL() const { return m_redirect; }
    bool isWaiting() const { return m_waiting; }

    // Whether the redirect answers this sheet: it waits, the address has the
    // scheme, host, port and path of the redirect address, and the fragment's
    // "state" is the sheet's.
    bool acceptsRedirect(const QUrl& redirect) const;
    // Ends the sheet with the redirect's token when the redirect answers it;
    // false (and nothing changes) otherwise.
    bool takeRedirect(const QUrl& redirect);

    // Ends the sheet and reports the token; later calls do nothing.
    void setAccessToken(const std::optional<QString>& token);
    // The Cancel button: ends the sheet without a token.
    void cancel();

    // Shows the sheet on the window (window-modal); orderOut hides it.
    void beginSheet(QWidget* window);
    void orderOut();

    // A content view for the rectangle (y upwards from its bottom edge):
    // Cancel at (145, 13, 97, 32), the web view over the rest above a 50-point
    // strip, following the content's size. The sheet takes the two as its own.
    View* initialiseContentViewForRect(const QRectF& rect);

    QPushButton* cancelButton() const { return m_cancelButton; }
    WebView* webView() const { return m_webView; }
    Completion completionHandler() const { return m_completion; }
    void setCompletionHandler(const Completion& completion) { m_completion = completion; }

protected:
    // A sheet of the class for the address text, made its class's shared
    // one; none without a completion.
    template <class Sheet>
    static Sheet* create(const QString& address, Completion completion, QWidget* parent)
    {
        return completion ? new Sheet(QUrl(address), std::move(completion), parent) : nullptr;
    }

    // The newest sheet of the class, while it lives.
    template <class Sheet>
    static QPointer<Sheet>& shared()
    {
        static QPointer<Sheet> sheet;
        return sheet;
    }

    // Loads the authorize address (with the sheet's state) in the view.
    AuthorizeSheet(const QUrl& authorizeURL, Completion completion, QWidget* parent);

private:
    void finish(const std::optional<QString>& token, bool success);

    QUrl m_url;
    QUrl m_redirect;
    QString m_state;
    Completion m_completion;
    bool m_waiting = true;
    QPushButton* m_cancelButton = nullptr;
    WebView* m_webView = nullptr;
    View* m_contentView = nullptr;
};
