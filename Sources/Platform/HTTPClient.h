#pragma once

#include "Platform/Error.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// One part of a multipart/form-data body.
struct HTTPFormPart {
    QString name;
    QByteArray data;
    QString fileName;      // empty: a plain field
    QByteArray contentType; // empty: none for fields, application/octet-stream for files
};

struct HTTPRequest {
    enum class Form { None, URLEncoded, JSON, Multipart, Raw };

    QByteArray method = "GET";
    QUrl url;
    // Appended to the address in order, each name and value percent-encoded on
    // its own, so user text can never add or split parameters.
    QList<QPair<QString, QString>> query;
    QList<QPair<QByteArray, QByteArray>> headers;

    Form form = Form::None;
    QList<QPair<QString, QString>> fields; // URLEncoded
    QVariant json;                         // JSON
    QList<HTTPFormPart> parts;             // Multipart
    QByteArray body;                       // Raw
    QByteArray contentType;                // Raw

    // No byte for this long ends the request with a timeout (a slow trickle is fine).
    int idleTimeoutMs = 60000;
    // Answers larger than this fail instead of filling memory.
    qint64 maxBodyBytes = 256ll * 1024 * 1024;

    // Optional: called on the main thread as bytes arrive (received, total or -1).
    std::function<void(qint64, qint64)> progress;
    // Optional: streamed chunks instead of keeping the body (the response body stays empty).
    std::function<void(const QByteArray&)> chunk;
};

struct HTTPResponse {
    int status = 0;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const;
    // The body read as JSON; nothing (and the reason) when it is not JSON.
    std::optional<QVariant> json(QString* error = nullptr) const;
    QImage image() const;
};

// The one HTTP client of the program. Completions run exactly once, on the
// main thread. An answer whose status is not 2xx is a failure whose code is
// the status (domain "HTTP"); transport failures have domain "Network".
// TLS certificates are always verified.
class HTTPClient {
public:
    using Completion = std::function<void(const HTTPResponse&, const std::optional<Error>&)>;

    static HTTPClient& shared();

    // Starts the request; the handle can cancel it (the completion then never runs).
    quint64 send(const HTTPRequest& request, Completion completion);
    void cancel(quint64 handle);

    void get(const QUrl& url, Completion completion);

    // Query-string text of the pairs, each part percent-encoded (RFC 3986 unreserved kept).
    static QByteArray encodeQuery(const QList<QPair<QString, QString>>& pairs);

    // Tests only: also trust certificates signed by this authority.
    void addTrustedCertificate(const QSslCertificate& certificate);

private:
    HTTPClient();
    struct Pending;
    QNetworkAccessManager* m_manager = nullptr;
    QList<QSslCertificate> m_extraTrust;
    QHash<quint64, QPointer<QNetworkReply>> m_pending;
    quint64 m_nextHandle = 1;
};
