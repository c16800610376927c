#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// The Instagram sign-in sheet's hand-over: the sheet that waits for the
// service to redirect to our own scheme with the token in the fragment.
//
// The sheet adds a "state" of its own to the authorize address and knows the
// redirect address it asked for ("redirect_uri" of that address). A redirect
// is the sheet's answer only while the sheet waits, only for that address and
// only with that state: any other program may hand us "orvalis:" addresses.
class AuthorizeInstagramWindow : public QObject {
public:
    // The token (none when the service gave none) and whether the sheet ended
    // with one from the service rather than by Cancel.
    using Completion = std::function<void(const std::optional<QString>& token, bool success)>;

    // The new sheet becomes the shared one.
    AuthorizeInstagramWindow(const QUrl& authorizeURL, Completion completion, QObject* parent = nullptr);
    ~AuthorizeInstagramWindow() override;

    // The sheet created last, while it lives.
    static AuthorizeInstagramWindow* sharedController();

    // The address the sheet shows: the authorize address with the sheet's state.
    QUrl url() const { return m_url; }
    QString state() const { return m_state; }
    QUrl redirectURL() const { return m_redirect; }
    bool isWaiting() const { return m_waiting; }

    // Whether the redirect answers this sheet: it waits, the address has the
    // scheme, host, port and path of the redirect address, and the fragment's
    // "state" is the sheet's.
    bool acceptsRedirect(const QUrl& redirect) const;

    // Ends the sheet and reports the token; later calls do nothing.
    void setAccessToken(const std::optional<QString>& token);
    // The Cancel button: ends the sheet without a token.
    void cancel();

private:
    void finish(const std::optional<QString>& token, bool success);

    QUrl m_url;
    QUrl m_redirect;
    QString m_state;
    Completion m_completion;
    bool m_waiting = true;
};
