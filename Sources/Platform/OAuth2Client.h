#pragma once

#include "Platform/Error.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>

// A small OAuth 2 client of one application: its client id, secret and
// redirect address, and the service's token endpoint.
//
// Only the client-credentials grant is spoken: the application asks a token
// for itself, no user signs in. The secret travels in the form body of a
// POST to the token endpoint (https, or http to the loopback interface) and
// nowhere else: never in an address, a log line or an error text.
class OAuth2Client {
public:
    struct Token {
        QString accessToken;
        QString tokenType;
        QString refreshToken;
        QString scope;
        QDateTime expiresAt; // invalid: the service gave no lifetime
    };
    using Completion = std::function<void(const std::optional<Token>& token, const std::optional<Error>& error)>;

    static inline const QString ErrorDomain = QStringLiteral("OAuth2");
    static constexpr int NotConfiguredCode = 1; // no client id, secret or token endpoint
    static constexpr int RefusedCode = 2;       // the service answered with an OAuth error
    static constexpr int UnreadableAnswerCode = 3;

    // Where notifications about access carry their error.
    static inline const QString ErrorKey = QStringLiteral("OAuth2Error");
    // An error as a notification's value, and back.
    static QVariant errorValue(const Error& error);
    static std::optional<Error> errorFromValue(const QVariant& value);

    void configure(const QString& clientID, const QString& secret, const QUrl& redirectURL);
    QString clientID() const { return m_clientID; }
    QUrl redirectURL() const { return m_redirectURL; }
    bool isConfigured() const { return !m_clientID.isEmpty() && !m_secret.isEmpty(); }

    // Asks the token endpoint for a token of the application. The completion
    // runs once, later, on the main thread: the token or the reason.
    void requestAccessWithClientCredentials(const QUrl& tokenURL, Completion completion) const;

private:
    QString m_clientID;
    QString m_secret;
    QUrl m_redirectURL;
};
