#include "Platform/HTTPClient.h"

#include "Platform/Localized.h"
#include "Platform/MainThread.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QTimer>
#include <atomic>

struct HTTPClient::Pending {
    QPointer<QNetworkReply> reply;
    QTimer* idle = nullptr; // child of the reply
    QTimer* deadline = nullptr; // child of the reply
    QUrl current;               // where the request is, after the redirects so far
    bool keepsToItsHost = false; // headers or a body of its own: no redirect to another host
    bool decodeJson = false;
    Completion completion;
    std::function<void(int)> head;
    bool headSent = false;
    std::function<void(qint64, qint64)> progress;
    std::function<void(qint64, qint64)> uploadProgress;
    std::function<void(const QByteArray&)> chunk;
    qint64 maxBodyBytes = 0;
    qint64 received = 0;
    QByteArray body;
    std::optional<Error> failure; // set when we end the request ourselves
};

namespace {

std::atomic<quint64> nextHandle{1};

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

int statusOf(QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Fewer bytes than the head announced: the connection closed early. Counted
// only where the announced length is that of the bytes handed over (Qt
// unpacks compressed answers).
bool cutShort(QNetworkReply* reply, qint64 received)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid() || !reply->rawHeader("Content-Encoding").isEmpty())
        return false;
    const int status = statusOf(reply);
    if (reply->operation() == QNetworkAccessManager::HeadOperation || status == 204 || status == 304)
        return false;
    return received < length.toLongLong();
}

// A multipart name or file name goes inside quotes: quotes and line breaks
// are escaped as browsers do, so the text cannot end the header early.
QByteArray quotedPartParameter(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + bytes + '"';
}

QByteArray multipartBody(const QList<HTTPFormPart>& parts, const QByteArray& boundary)
{
    QByteArray body;
    for (const HTTPFormPart& part : parts) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=" + quotedPartParameter(part.name);
        if (!part.fileName.isEmpty())
            body += "; filename=" + quotedPartParameter(part.fileName);
        body += "\r\n";
        QByteArray type = part.contentType;
        if (type.isEmpty() && !part.fileName.isEmpty())
            type = "application/octet-stream";
        if (!type.isEmpty())
            body += "Content-Type: " + type + "\r\n";
        body += "\r\n" + part.data + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}

QByteArray jsonBody(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash)
        return QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact);
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList)
        return QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact);
    // A lone value: QJsonDocument holds only objects and arrays, so write it
    // inside an array and take the brackets off.
    const QByteArray text = QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}

// The body and its content type for the request's form.
QPair<QByteArray, QByteArray> encodeBody(const HTTPRequest& request)
{
    switch (request.form) {
    case HTTPRequest::Form::None:
        return {};
    case HTTPRequest::Form::URLEncoded:
        return {HTTPClient::encodeQuery(request.fields), "application/x-www-form-urlencoded"};
    case HTTPRequest::Form::JSON:
        return {jsonBody(request.json), "application/json"};
    case HTTPRequest::Form::Multipart: {
        const QByteArray boundary = "OrvalisFormBoundary"
            + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        return {multipartBody(request.parts, boundary), "multipart/form-data; boundary=" + boundary};
    }
    case HTTPRequest::Form::Raw:
        return {request.body, request.contentType.isEmpty() ? "application/octet-stream" : request.contentType};
    }
    return {};
}

QUrl urlWithQuery(QUrl url, const QList<QPair<QString, QString>>& query)
{
    if (query.isEmpty())
        return url;
    QByteArray text = url.query(QUrl::FullyEncoded).toLatin1();
    if (!text.isEmpty())
        text += '&';
    text += HTTPClient::encodeQuery(query);
    // Strict mode keeps every escape as written: %26, %3D and %2B stay escaped.
    url.setQuery(QString::fromLatin1(text), QUrl::StrictMode);
    return url;
}

}

QByteArray HTTPResponse::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

std::optional<QVariant> HTTPResponse::json(QString* error) const
{
    if (m_decoded) {
        if (!m_decoded->value && error)
            *error = m_decoded->error;
        return m_decoded->value;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = parseError.errorString();
        return std::nullopt;
    }
    return doc.toVariant();
}

void HTTPResponse::decodeJson()
{
    auto decoded = std::make_shared<Decoded>();
    m_decoded.reset();
    decoded->value = json(&decoded->error);
    m_decoded = std::move(decoded);
}

QImage HTTPResponse::image() const
{
    return QImage::fromData(body);
}

HTTPClient::HTTPClient() = default;
HTTPClient::~HTTPClient() = default;

HTTPClient& HTTPClient::shared()
{
    static HTTPClient client;
    return client;
}

QNetworkAccessManager* HTTPClient::manager()
{
    if (!m_manager) {
        m_manager = new QNetworkAccessManager(QCoreApplication::instance());
        m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        // Gone while the application still is: its connections shut down
        // through the TLS backend, which needs the application.
        qAddPostRoutine([] { delete HTTPClient::shared().m_manager.data(); });
    }
    return m_manager;
}

QByteArray HTTPClient::encodeQuery(const QList<QPair<QString, QString>>& pairs)
{
    QByteArray text;
    for (const auto& [name, value] : pairs) {
        if (!text.isEmpty())
            text += '&';
        text += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return text;
}

void HTTPClient::addTrustedCertificate(const QSslCertificate& certificate)
{
    // An explicit CA list turns off Qt's on-demand loading of the system's
    // authorities, so the list must name them as well.
    if (!m_ssl) {
        m_ssl = QSslConfiguration::defaultConfiguration();
        m_ssl->setCaCertificates(QSslConfiguration::systemCaCertificates());
    }
    if (!m_ssl->caCertificates().contains(certificate))
        m_ssl->addCaCertificate(certificate);
}

QSslConfiguration HTTPClient::sslConfiguration() const
{
    return m_ssl ? *m_ssl : QSslConfiguration::defaultConfiguration();
}

quint64 HTTPClient::get(const QUrl& url, Completion completion)
{
    HTTPRequest request;
    request.url = url;
    return send(request, std::move(completion));
}

quint64 HTTPClient::send(const HTTPRequest& request, Completion completion)
{
    const quint64 handle = nextHandle++;
    MainThread::run([this, handle, request, completion = std::move(completion)]() mutable {
        start(handle, request, std::move(completion));
    });
    return handle;
}

void HTTPClient::cancel(quint64 handle)
{
    MainThread::run([this, handle] {
        auto it = m_pending.find(handle);
        if (it == m_pending.end())
            return;
        const std::shared_ptr<Pending> pending = it->second;
        m_pending.erase(it);
        if (pending->reply) {
            pending->reply->abort();
            pending->reply->deleteLater();
        }
    });
}

void HTTPClient::start(quint64 handle, const HTTPRequest& request, Completion completion)
{
    auto pending = std::make_shared<Pending>();
    pending->completion = std::move(completion);
    pending->head = request.head;
    pending->progress = request.progress;
    pending->uploadProgress = request.uploadProgress;
    pending->chunk = request.chunk;
    pending->maxBodyBytes = request.maxBodyBytes;
    pending->decodeJson = request.decodeJson;
    m_pending[handle] = pending;

    // file:, qrc: and the like would read local files on behalf of a server's text.
    const QString scheme = request.url.scheme().toLower();
    if (!request.url.isValid() || (scheme != "http" && scheme != "https") || request.url.host().isEmpty()) {
        MainThread::post([this, handle] { fail(handle, BadURLCode, Localized("HTTPErrorBadURL")); });
        return;
    }

    QNetworkRequest networkRequest(urlWithQuery(request.url, request.query));
    networkRequest.setMaximumRedirectsAllowed(10);
    // Every hop is checked in redirect(): Qt would send the headers and, on
    // 307 and 308, the body again to wherever the server points.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    pending->current = networkRequest.url();
    if (m_ssl)
        networkRequest.setSslConfiguration(*m_ssl);
    const auto [body, contentType] = encodeBody(request);
    pending->keepsToItsHost = request.stayOnHost || !request.headers.isEmpty() || !body.isEmpty();
    if (!contentType.isEmpty())
        networkRequest.setRawHeader("Content-Type", contentType);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);

    QNetworkReply* reply;
    const QByteArray method = request.method.toUpper();
    if (method == "GET" && body.isEmpty())
        reply = manager()->get(networkRequest);
    else if (method == "DELETE" && body.isEmpty())
        reply = manager()->deleteResource(networkRequest);
    else if (method == "POST")
        reply = manager()->post(networkRequest, body);
    else if (method == "PUT")
        reply = manager()->put(networkRequest, body);
    else
        reply = manager()->sendCustomRequest(networkRequest, method, body);
    pending->reply = reply;

    pending->idle = new QTimer(reply);
    pending->idle->setSingleShot(true);
    pending->idle->setInterval(qMax(1, request.idleTimeoutMs));
    QObject::connect(pending->idle, &QTimer::timeout, reply, [this, handle] {
        fail(handle, TimedOutCode, Localized("HTTPErrorTimedOut"));
    });
    pending->idle->start();
    pending->deadline = new QTimer(reply);
    pending->deadline->setSingleShot(true);
    QObject::connect(pending->deadline, &QTimer::timeout, reply, [this, handle] {
        fail(handle, TimedOutCode, Localized("HTTPErrorTooSlow"));
    });
    pending->deadline->start(qMax(1, request.deadlineMs));
    QObject::connect(reply, &QNetworkReply::redirected, reply, [this, handle](const QUrl& to) { redirect(handle, to); });

    // Any byte, either way, restarts the idle clock.
    const auto touched = [idle = pending->idle] { idle->start(); };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, handle, touched] {
        touched();
        auto it = m_pending.find(handle);
        if (it == m_pending.end())
            return;
        const QVariant length = it->second->reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > it->second->maxBodyBytes) {
            fail(handle, TooLargeCode, Localized("HTTPErrorTooLarge"));
            return;
        }
        const std::shared_ptr<Pending> keep = it->second; // the callback may cancel
        const int status = statusOf(keep->reply);
        // A redirect's head comes here too; the answer it leads to follows.
        const bool redirected = status >= 300 && status < 400 && keep->reply->hasRawHeader("Location");
        if (keep->head && !keep->headSent && status != 0 && !redirected) {
            keep->headSent = true;
            keep->head(status);
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, handle, touched] {
        touched();
        auto it = m_pending.find(handle);
        if (it != m_pending.end())
            readAvailable(it->second);
        it = m_pending.find(handle);
        if (it != m_pending.end() && it->second->received > it->second->maxBodyBytes)
            fail(handle, TooLargeCode, Localized("HTTPErrorTooLarge"));
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [this, handle, touched](qint64 done, qint64 total) {
        touched();
        auto it = m_pending.find(handle);
        if (it != m_pending.end() && it->second->progress) {
            const std::shared_ptr<Pending> keep = it->second; // the callback may cancel
            keep->progress(done, total);
        }
    });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [this, handle, touched](qint64 done, qint64 total) {
        touched();
        auto it = m_pending.find(handle);
        if (it != m_pending.end() && it->second->uploadProgress) {
            const std::shared_ptr<Pending> keep = it->second;
            keep->uploadProgress(done, total);
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, handle] { finish(handle); });
}

void HTTPClient::redirect(quint64 handle, const QUrl& to)
{
    auto it = m_pending.find(handle);
    if (it == m_pending.end() || !it->second->reply)
        return;
    Pending& pending = *it->second;
    const QUrl from = pending.current;
    if (from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        fail(handle, InsecureRedirectCode, Localized("HTTPErrorBadURL"));
        return;
    }
    if (pending.keepsToItsHost && from.host().compare(to.host(), Qt::CaseInsensitive) != 0) {
        fail(handle, CrossHostRedirectCode, Localized("HTTPErrorCrossHostRedirect").arg(to.host()));
        return;
    }
    pending.current = to;
    Q_EMIT pending.reply->redirectAllowed();
}

void HTTPClient::readAvailable(const std::shared_ptr<Pending>& pending)
{
    const QByteArray data = pending->reply->readAll();
    if (data.isEmpty())
        return;
    pending->received += data.size();
    if (pending->received > pending->maxBodyBytes)
        return;
    if (pending->chunk && isSuccess(statusOf(pending->reply)))
        pending->chunk(data);
    else
        pending->body += data;
}

void HTTPClient::fail(quint64 handle, int code, const QString& description)
{
    auto it = m_pending.find(handle);
    if (it == m_pending.end())
        return;
    it->second->failure = Error{"Network", code, description};
    if (it->second->reply)
        it->second->reply->abort(); // finished() follows and completes it
    else
        finish(handle);
}

void HTTPClient::finish(quint64 handle)
{
    auto it = m_pending.find(handle);
    if (it == m_pending.end())
        return;
    const std::shared_ptr<Pending> pending = it->second;
    QNetworkReply* reply = pending->reply;

    HTTPResponse response;
    std::optional<Error> error = pending->failure;
    if (reply) {
        if (!error)
            readAvailable(pending);
        response.status = statusOf(reply);
        response.url = reply->url();
        response.headers = reply->rawHeaderPairs();
        response.body = pending->body;
        const QNetworkReply::NetworkError networkError = reply->error();
        if (error) {
            // ours: timeout, too large
        } else if (pending->received > pending->maxBodyBytes) {
            error = Error{"Network", TooLargeCode, Localized("HTTPErrorTooLarge")};
        } else if (response.status == 0 || (networkError > QNetworkReply::NoError && networkError < 200)) {
            // No answer, or the connection failed on the way (refused, dropped, TLS, redirects).
            error = Error{"Network", networkError == QNetworkReply::NoError ? int(QNetworkReply::UnknownNetworkError) : int(networkError),
                          reply->errorString()};
        } else if (cutShort(reply, pending->received)) {
            error = Error{"Network", CutShortCode, Localized("HTTPErrorCutShort")};
        } else if (!isSuccess(response.status)) {
            const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            error = Error{"HTTP", response.status,
                          Localized("HTTPErrorStatus").arg(QString(QString::number(response.status) + ' ' + reason).trimmed())};
        } else if (networkError != QNetworkReply::NoError) {
            error = Error{"Network", int(networkError), reply->errorString()};
        }
        reply->deleteLater();
        pending->reply = nullptr;
    }
    if (pending->decodeJson && !response.body.isEmpty()) {
        // A large answer takes seconds to read: the interface goes on meanwhile.
        QThreadPool::globalInstance()->start([this, handle, response, error]() mutable {
            response.decodeJson();
            MainThread::post([this, handle, response = std::move(response), error] { complete(handle, response, error); });
        });
        return;
    }
    complete(handle, response, error);
}

void HTTPClient::complete(quint64 handle, const HTTPResponse& response, const std::optional<Error>& error)
{
    auto it = m_pending.find(handle);
    if (it == m_pending.end())
        return; // cancelled while the answer was read
    const std::shared_ptr<Pending> pending = it->second;
    m_pending.erase(it);
    if (pending->completion)
        pending->completion(response, error);
}
