#include "Platform/HTTPClient.h"

#include "Platform/BackgroundWork.h"
#include "Platform/JSONReader.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Platform/URLError.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <atomic>
#include <mutex>
#include <zlib.h>

namespace {

// Unpacks a gzip or deflate body as it arrives and knows whether the stream
// reached its end; an identity body passes as it is.
class BodyDecoder {
public:
    enum class Kind { Identity, Gzip, Deflate, Unknown };

    explicit BodyDecoder(const QByteArray& contentEncoding)
    {
        const QByteArray encoding = contentEncoding.trimmed().toLower();
        if (encoding.isEmpty() || encoding == "identity")
            m_kind = Kind::Identity;
        else if (encoding == "gzip" || encoding == "x-gzip")
            m_kind = Kind::Gzip;
        else if (encoding == "deflate")
            m_kind = Kind::Deflate;
        else
            m_kind = Kind::Unknown;
    }
    ~BodyDecoder()
    {
        if (m_open)
            inflateEnd(&m_stream);
    }
    BodyDecoder(const BodyDecoder&) = delete;
    BodyDecoder& operator=(const BodyDecoder&) = delete;

    Kind kind() const { return m_kind; }
    bool failed() const { return m_failed; }
    // Whether every stream that began also ended (an identity body always has).
    bool complete() const { return m_kind == Kind::Identity || (!m_open && !m_failed && m_started); }

    // The unpacked bytes of the next raw bytes; stops at limit unpacked bytes
    // in all (a small answer may unpack to gigabytes).
    QByteArray decode(const QByteArray& raw, qint64 limit)
    {
        if (m_kind == Kind::Identity)
            return raw;
        if (m_kind == Kind::Unknown || m_failed || raw.isEmpty()) {
            m_failed = m_failed || m_kind == Kind::Unknown;
            return {};
        }
        QByteArray out;
        qsizetype offset = 0;
        while (offset < raw.size() && !m_failed) {
            if (!m_open) {
                // After a whole gzip member, only another member may follow.
                if (m_started && (m_kind != Kind::Gzip || uchar(raw[offset]) != 0x1f)) {
                    break;
                }
                if (!begin(raw.mid(offset)))
                    return out;
            }
            m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData() + offset));
            m_stream.avail_in = uInt(raw.size() - offset);
            char buffer[64 * 1024];
            int result = Z_OK;
            do {
                m_stream.next_out = reinterpret_cast<Bytef*>(buffer);
                m_stream.avail_out = sizeof buffer;
                result = inflate(&m_stream, Z_NO_FLUSH);
                if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
                    m_failed = true;
                    break;
                }
                const qsizetype produced = qsizetype(sizeof buffer - m_stream.avail_out);
                m_produced += produced;
                if (m_produced > limit) {
                    m_failed = true; // the caller sees the count past its cap
                    break;
                }
                out.append(buffer, produced);
            } while (result != Z_STREAM_END && (m_stream.avail_in > 0 || m_stream.avail_out == 0) && result != Z_BUF_ERROR);
            offset = raw.size() - m_stream.avail_in;
            if (result == Z_STREAM_END) {
                inflateEnd(&m_stream);
                m_open = false;
            }
        }
        return out;
    }

    qint64 produced() const { return m_produced; }

private:
    bool begin(const QByteArray& first)
    {
        m_stream = z_stream{};
        int windowBits = 15 + 16; // gzip
        if (m_kind == Kind::Deflate) {
            // "deflate" should be a zlib stream, but servers send bare deflate too.
            const bool zlibHeader = first.size() >= 2 && (uchar(first[0]) & 0x0f) == 8
                && ((uchar(first[0]) << 8) | uchar(first[1])) % 31 == 0;
            windowBits = zlibHeader ? 15 : -15;
        }
        if (inflateInit2(&m_stream, windowBits) != Z_OK) {
            m_failed = true;
            return false;
        }
        m_open = true;
        m_started = true;
        return true;
    }

    Kind m_kind;
    z_stream m_stream{};
    bool m_open = false;
    bool m_started = false;
    bool m_failed = false;
    qint64 m_produced = 0;
};

}

struct HTTPClient::Pending {
    QPointer<QNetworkReply> reply;
    QTimer* idle = nullptr; // child of the reply
    QTimer* deadline = nullptr; // child of the reply
    QUrl current;               // where the request is, after the redirects so far
    // Every address asked so far, with the cookies it was asked with: one
    // asked again with the same cookies is a loop.
    QList<QPair<QUrl, QByteArray>> visited;
    int redirects = 0;
    // A GET or HEAD as it was asked for, to be sent once more (see finish()).
    std::shared_ptr<const HTTPRequest> resend;
    QByteArray method;
    bool keepsToItsHost = false; // headers or a body of its own: no redirect to another origin
    bool decodeJson = false;
    Completion completion;
    std::function<void(int)> head;
    bool headSent = false;
    std::function<void(qint64, qint64)> progress;
    std::function<void(qint64, qint64)> uploadProgress;
    std::function<void(const QByteArray&)> chunk;
    qint64 maxBodyBytes = 0;
    qint64 received = 0; // on the wire
    std::unique_ptr<BodyDecoder> decoder; // made with the first bytes of the answer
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

// Where the answer's body ends, as HTTP/1.1 judges it (RFC 9112 section 6.3):
// chunks win over any Content-Length; Content-Length values that disagree
// (in one header or several, which Qt joins with ", ") leave no end to trust.
struct Framing {
    enum class Kind { Chunked, Length, Close, Conflicting };
    Kind kind = Kind::Close;
    qint64 length = -1;
};

Framing framingOf(QNetworkReply* reply)
{
    Framing framing;
    for (const QByteArray& coding : reply->rawHeader("Transfer-Encoding").split(',')) {
        if (coding.trimmed().compare("chunked", Qt::CaseInsensitive) == 0) {
            framing.kind = Framing::Kind::Chunked;
            return framing;
        }
    }
    if (!reply->hasRawHeader("Content-Length"))
        return framing;
    for (const QByteArray& value : reply->rawHeader("Content-Length").split(',')) {
        bool ok = false;
        const qint64 length = value.trimmed().toLongLong(&ok);
        if (!ok || length < 0 || (framing.length >= 0 && length != framing.length)) {
            framing.kind = Framing::Kind::Conflicting;
            return framing;
        }
        framing.length = length;
    }
    framing.kind = Framing::Kind::Length;
    return framing;
}

bool hasNoBody(QNetworkReply* reply)
{
    const int status = statusOf(reply);
    return reply->operation() == QNetworkAccessManager::HeadOperation || status == 204 || status == 304;
}

// Fewer bytes than the head announced: the connection closed early. The bytes
// are counted as they came, before any unpacking.
bool cutShort(QNetworkReply* reply, qint64 received)
{
    const Framing framing = framingOf(reply);
    return framing.kind == Framing::Kind::Length && !hasNoBody(reply) && received < framing.length;
}

// The cookies the request would carry to that address now.
QByteArray cookiesFor(QNetworkAccessManager* manager, const QUrl& url)
{
    QNetworkCookieJar* jar = manager ? manager->cookieJar() : nullptr;
    QByteArray text;
    if (jar) {
        for (const QNetworkCookie& cookie : jar->cookiesForUrl(url))
            text += cookie.toRawForm(QNetworkCookie::NameAndValueOnly) + "; ";
    }
    return text;
}

// Redirects a request follows at most; the one after them is a loop's.
constexpr int kMaxRedirects = 10;

// Scheme, host and port: what a browser would keep a site's secrets apart by.
bool sameOrigin(const QUrl& a, const QUrl& b)
{
    const QString scheme = a.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(defaultPort) == b.port(defaultPort);
}

// Whether Qt sends the request on as a GET after this redirect (its rule).
bool turnsIntoGet(const QByteArray& method, int status)
{
    if (method == "GET" || method == "HEAD")
        return false;
    return status == 303 || ((status == 301 || status == 302) && method == "POST");
}

// How far Qt reads ahead of us: the cap is checked as the bytes arrive.
constexpr qint64 kReadAheadBytes = 512 * 1024;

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
    return JSONReader::read(body, error);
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

void HTTPClient::prepareTLSInBackground()
{
    static std::once_flag started;
    std::call_once(started, [] {
        // With no worker to be had the first request loads them instead.
        BackgroundWork::start(QString(), [] {
            if (QSslSocket::supportsSsl())
                (void)QSslConfiguration::defaultConfiguration();
        });
    });
}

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

quint64 HTTPClient::requestsSent()
{
    return nextHandle - 1;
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

void HTTPClient::start(quint64 handle, const HTTPRequest& request, Completion completion, bool freshConnection)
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
    // Ours is the limit (see redirect()); Qt's would end the request as a bare status.
    networkRequest.setMaximumRedirectsAllowed(kMaxRedirects + 1);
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
    // Asked for by us, so Qt hands the bytes over as they came and the body's
    // end can be checked (see BodyDecoder).
    networkRequest.setRawHeader("Accept-Encoding", "gzip, deflate");
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);

    QNetworkReply* reply;
    const QByteArray method = request.method.toUpper();
    pending->method = method;
    if ((method == "GET" || method == "HEAD") && body.isEmpty())
        pending->resend = std::make_shared<const HTTPRequest>(request);
    // A manager keeps its own connections: one made for this request shares
    // none with the host's other requests, and goes with its reply.
    QNetworkAccessManager* const through = freshConnection ? new QNetworkAccessManager(manager()) : manager();
    if (method == "GET" && body.isEmpty())
        reply = through->get(networkRequest);
    else if (method == "DELETE" && body.isEmpty())
        reply = through->deleteResource(networkRequest);
    else if (method == "POST")
        reply = through->post(networkRequest, body);
    else if (method == "PUT")
        reply = through->put(networkRequest, body);
    else
        reply = through->sendCustomRequest(networkRequest, method, body);
    if (freshConnection)
        QObject::connect(reply, &QObject::destroyed, through, &QObject::deleteLater);
    pending->reply = reply;
    pending->visited = {{pending->current, cookiesFor(through, pending->current)}};
    reply->setReadBufferSize(kReadAheadBytes);

    pending->idle = new QTimer(reply);
    pending->idle->setSingleShot(true);
    pending->idle->setInterval(qMax(1, request.idleTimeoutMs));
    const QString host = request.url.host();
    QObject::connect(pending->idle, &QTimer::timeout, reply, [this, handle, host] {
        fail(handle, TimedOutCode, Localized("HTTPErrorTimedOut").arg(host).simplified());
    });
    pending->idle->start();
    pending->deadline = new QTimer(reply);
    pending->deadline->setSingleShot(true);
    QObject::connect(pending->deadline, &QTimer::timeout, reply, [this, handle, host] {
        fail(handle, TimedOutCode, Localized("HTTPErrorTooSlow").arg(host).simplified());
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
        const Framing framing = framingOf(it->second->reply);
        if (framing.kind == Framing::Kind::Length && framing.length > it->second->maxBodyBytes) {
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
        if (it != m_pending.end()
            && (it->second->received > it->second->maxBodyBytes
                || (it->second->decoder && it->second->decoder->produced() > it->second->maxBodyBytes)))
            fail(handle, TooLargeCode, Localized("HTTPErrorTooLarge"));
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [this, handle, touched](qint64 done, qint64 total) {
        touched();
        auto it = m_pending.find(handle);
        if (it != m_pending.end() && done > it->second->maxBodyBytes) {
            fail(handle, TooLargeCode, Localized("HTTPErrorTooLarge"));
            return;
        }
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
    if (pending.keepsToItsHost && !sameOrigin(from, to)) {
        fail(handle, CrossHostRedirectCode, Localized("HTTPErrorCrossHostRedirect").arg(to.authority()));
        return;
    }
    if (turnsIntoGet(pending.method, statusOf(pending.reply))) {
        fail(handle, MethodChangedRedirectCode, Localized("HTTPErrorRedirectChangedMethod"));
        return;
    }
    const QPair<QUrl, QByteArray> visit{to, cookiesFor(pending.reply->manager(), to)};
    if (++pending.redirects > kMaxRedirects || pending.visited.contains(visit)) {
        fail(handle, QNetworkReply::TooManyRedirectsError, Localized("HTTPErrorRedirectLoop"));
        return;
    }
    pending.current = to;
    pending.visited.append(visit);
    Q_EMIT pending.reply->redirectAllowed();
}

void HTTPClient::readAvailable(const std::shared_ptr<Pending>& pending)
{
    const QByteArray raw = pending->reply->readAll();
    if (raw.isEmpty())
        return;
    pending->received += raw.size();
    if (pending->received > pending->maxBodyBytes)
        return;
    if (!pending->decoder)
        pending->decoder = std::make_unique<BodyDecoder>(pending->reply->rawHeader("Content-Encoding"));
    const QByteArray data = pending->decoder->decode(raw, pending->maxBodyBytes);
    if (data.isEmpty())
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
    // A reply that has finished already says so no more: it is completed here.
    if (it->second->reply && !it->second->reply->isFinished())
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

    // A connection to the host reset before this answer began may fail it
    // with its own reset (Qt's connections to one host share their state):
    // a GET or HEAD is sent once more, on a connection of its own, which a
    // reset of the others cannot reach.
    if (reply && pending->resend && !pending->failure && pending->received == 0 && statusOf(reply) == 0
        && reply->error() == QNetworkReply::RemoteHostClosedError) {
        const std::shared_ptr<const HTTPRequest> again = std::exchange(pending->resend, nullptr);
        reply->deleteLater();
        pending->reply = nullptr;
        start(handle, *again, std::move(pending->completion), true);
        m_pending[handle]->resend = nullptr;
        return;
    }

    // Qt ends a redirect's hop whose connection closed under it without
    // saying so, with no status read (its "100"): a GET or HEAD asks the
    // address it had reached again, the hop counted towards the limit.
    if (reply && pending->resend && !pending->failure && pending->redirects > 0 && pending->received == 0
        && statusOf(reply) < 200 && reply->error() == QNetworkReply::NoError) {
        HTTPRequest again = *pending->resend;
        again.url = pending->current;
        again.query.clear(); // already in the address
        reply->deleteLater();
        pending->reply = nullptr;
        start(handle, again, std::move(pending->completion));
        const std::shared_ptr<Pending>& restarted = m_pending[handle];
        restarted->visited = pending->visited;
        restarted->redirects = pending->redirects + 1;
        if (restarted->redirects > kMaxRedirects)
            fail(handle, QNetworkReply::TooManyRedirectsError, Localized("HTTPErrorRedirectLoop"));
        return;
    }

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
        } else if (pending->received > pending->maxBodyBytes
                   || (pending->decoder && pending->decoder->produced() > pending->maxBodyBytes)) {
            error = Error{"Network", TooLargeCode, Localized("HTTPErrorTooLarge")};
        } else if (response.status != 0 && !hasNoBody(reply) && framingOf(reply).kind == Framing::Kind::Conflicting) {
            error = Error{"Network", BadFramingCode, Localized("HTTPErrorBadFraming")};
        } else if (networkError == QNetworkReply::TooManyRedirectsError) {
            error = Error{"Network", int(networkError), Localized("HTTPErrorRedirectLoop")};
        } else if (response.status == 0 || (networkError > QNetworkReply::NoError && networkError < 200)) {
            // No answer, or the connection failed on the way (refused, dropped, TLS, redirects).
            const int code = networkError == QNetworkReply::NoError ? int(QNetworkReply::UnknownNetworkError) : int(networkError);
            error = Error{"Network", code, URLError::networkFailure(code, pending->current.host(), reply->errorString())};
        } else if (cutShort(reply, pending->received)
                   || (pending->decoder && !pending->decoder->failed() && !pending->decoder->complete())) {
            error = Error{"Network", CutShortCode, Localized("HTTPErrorCutShort")};
        } else if (pending->decoder && pending->decoder->failed()) {
            error = Error{"Network", BadEncodingCode, Localized("HTTPErrorBadEncoding")};
        } else if (!isSuccess(response.status)) {
            const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            error = Error{"HTTP", response.status,
                          Localized("HTTPErrorStatus").arg(QString(QString::number(response.status) + ' ' + reason).trimmed())};
        } else if (networkError != QNetworkReply::NoError) {
            error = Error{"Network", int(networkError),
                          URLError::networkFailure(networkError, pending->current.host(), reply->errorString())};
        }
        reply->deleteLater();
        pending->reply = nullptr;
    }
    if (pending->decodeJson && !response.body.isEmpty()) {
        // A large answer takes seconds to read: the interface goes on meanwhile.
        std::optional<QString> notStarted;
        BackgroundWork::start(
            QString(),
            [this, handle, response, error]() mutable {
                response.decodeJson();
                MainThread::post([this, handle, response = std::move(response), error] { complete(handle, response, error); });
            },
            [&notStarted](const QString& why) { notStarted = why; });
        if (!notStarted)
            return;
        if (!error)
            error = Error{"Network", NotReadCode, *notStarted};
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
