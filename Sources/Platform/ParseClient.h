#pragma once

#include "Platform/Error.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>

// The program's client of a Parse backend over its public REST interface:
// where the backend is and how each call is sent. Objects, queries and stored
// files (ParseObject, ParseQuery, ParseFile) go through the shared instance.
//
// - The server is an https address only; TLS is verified by HTTPClient.
// - The application id comes from the app's record on the maker's server; an
//   optional client key is the user default "ParseClientKey". Neither is ever
//   logged.
// - Completions run exactly once, on the main thread.
// - A refusal of the backend is an error of domain "Parse" whose code and
//   description are the backend's ("code", "error"); a failed transfer keeps
//   HTTPClient's error.
class ParseClient {
public:
    using JSONCompletion = std::function<void(const QVariant& json, const std::optional<Error>& error)>;

    static constexpr const char* ErrorDomain = "Parse";
    // Codes of the backend that callers look at.
    static constexpr int ObjectNotFoundCode = 101;
    // Our own: the client was never pointed at a backend.
    static constexpr int NotConfiguredCode = -1;
    // Our own: a 2xx answer that is not JSON.
    static constexpr int BadAnswerCode = -2;

    static ParseClient& shared();

    // Points the client at a backend; may be called again for another project.
    // A server that is not an https address, or an empty application id, is
    // refused with an error and leaves the client without a backend.
    std::optional<Error> initialize(const QString& applicationId, const QUrl& server);
    // Forgets the backend (a project without a cloud shop).
    void reset();

    bool isInitialized() const { return !m_applicationId.isEmpty(); }
    QString applicationId() const { return m_applicationId; }
    QUrl server() const { return m_server; }

    // One call on a path below the server ("classes/Product"), with a JSON body
    // when json is valid. The completion gets the answer's JSON.
    void request(const QByteArray& method, const QString& path, const QVariant& json, JSONCompletion completion);
    // A raw body (a stored file's bytes).
    void upload(const QString& path, const QByteArray& bytes, const QByteArray& contentType, JSONCompletion completion);

private:
    ParseClient() = default;
    void send(const QByteArray& method, const QString& path, const QVariant& json, const QByteArray* raw,
              const QByteArray& contentType, JSONCompletion completion);

    QString m_applicationId;
    QString m_clientKey;
    QUrl m_server;
};
