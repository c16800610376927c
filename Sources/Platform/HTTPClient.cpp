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
#include <QSet>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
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
    ~Pending()
    {
        // A timer may be ending the request from its own signal.
        if (idle)
            idle->deleteLater();
        if (deadline)
            deadline->deleteLater();
    }

    QPointer<QNetworkReply> reply; // the hop under way
    Lane* lane = nullptr;          // where that hop is, while it is
    QString origin;                // the hop's scheme, host and port
    bool waiting = false;          // queued for a lane
    bool wentOut = false;          // some hop was handed to a connection
    QPointer<QTimer> idle;
    QPointer<QTimer> deadline;
    std::shared_ptr<const HTTPRequest> request; // as asked for
    QByteArray body;            // encoded once: every hop sends the same bytes
    QByteArray contentType;
    QUrl current;               // where the request is, after the redirects so far
    // Every address asked so far, with the cookies it was asked with: one
    // asked again with the same cookies is a loop.
    QList<QPair<QUrl, QByteArray>> visited;
    int redirects = 0;
    int interims = 0;           // hops ended at an interim head and asked again
    bool resent = false;        // sent once more after a connection closed unanswered
    int sends = 0;              // times Qt sent this hop: it resends a DELETE on its own
    QByteArray method;
    bool keepsToItsHost = false; // headers or a body of its own: no redirect to another origin
    bool headSent = false;
    qint64 received = 0; // on the wire, this hop
    std::unique_ptr<BodyDecoder> decoder; // made with the first bytes of the hop's answer
    QByteArray answer;                    // the hop's body, unless streamed
    Completion completion;
    std::optional<Error> failure; // set when we end the request ourselves
};

// One connection pool (a manager of its own) for one origin, carrying one
// hop at a time: it holds one connection, so no answer left on it can reach
// another request, and retiring it (when it may hold one) closes that
// connection and no other, of that host or another.
struct HTTPClient::Lane {
    QPointer<QNetworkAccessManager> manager;
    QString origin;
    bool busy = false;
    bool background = false; // the hop it carries, while busy, is a background one
    bool retired = false;
    quint64 used = 0; // when it last took a hop, for closing the longest idle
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
QByteArray cookiesFor(QNetworkCookieJar* jar, const QUrl& url)
{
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

}

namespace {
namespace http {

// Hops under way to one origin at most, as Qt opens connections to it.
// Background ones take them all while nothing else waits; the others count
// only among themselves, so a feed behind six pictures goes out at once.
constexpr int kLanes = 6;
// Idle pools kept for all origins together (each has a thread of Qt's).
constexpr int kIdleLanes = 24;
// Interim heads a GET or HEAD reads past at most: each is one more request
// to the server when Qt dropped the connection with the answer on it.
constexpr int kMaxInterims = 3;

QString originOf(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme + QLatin1String("://") + url.host().toLower() + ':'
        + QString::number(url.port(scheme == QLatin1String("https") ? 443 : 80));
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A request body that can be read once only, given to every request but a
// GET, HEAD or DELETE without a body (an empty one too). Qt 6.4 sends a
// request again when its connection closed unanswered, whatever its method,
// by rewinding the body: this one refuses every rewind, so that resend fails
// (QNetworkReply::ContentReSendError) instead of reaching the server twice.
// Whether any byte was read does not tell: an empty body is never read, yet
// its request went out.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(const QByteArray& data) : m_data(data) { open(QIODevice::ReadOnly); }

    qint64 size() const override { return m_data.size(); }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = qMin(maxSize, m_data.size() - pos());
        if (count <= 0)
            return 0;
        memcpy(data, m_data.constData() + pos(), size_t(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray m_data;
};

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

QNetworkCookieJar* HTTPClient::cookieJar()
{
    if (!m_cookieJar) {
        m_cookieJar = new QNetworkCookieJar(QCoreApplication::instance());
        // The pools go while the application still is: their connections
        // shut down through the TLS backend, which needs the application.
        qAddPostRoutine([] {
            for (const std::unique_ptr<Lane>& lane : HTTPClient::shared().m_lanes)
                delete lane->manager.data();
        });
    }
    return m_cookieJar;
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

bool HTTPClient::mayHaveArrived(const Error& error)
{
    if (error.domain == QLatin1String("HTTP"))
        return true;
    return error.domain == QLatin1String("Network")
        && (error.code == CutShortCode || error.code == InterimOnlyCode || error.code == TimedOutCode);
}

bool HTTPClient::wentOut(quint64 handle) const
{
    const auto it = m_pending.find(handle);
    return it != m_pending.end() && it->second->wentOut;
}

void HTTPClient::cancel(quint64 handle)
{
    MainThread::run([this, handle] {
        auto it = m_pending.find(handle);
        if (it == m_pending.end())
            return;
        const std::shared_ptr<Pending> pending = it->second;
        m_pending.erase(it);
        pending->waiting = false;
        if (QNetworkReply* reply = pending->reply) {
            pending->reply = nullptr;
            // Qt's own thread may have ended the reply at an interim head
            // already, the answer following onto a connection it keeps:
            // the abort then closes nothing, so the pool, whose only
            // connection that is, takes no other request.
            if (pending->lane)
                pending->lane->retired = true;
            reply->abort();
            reply->deleteLater();
        }
        release(*pending);
    });
}

void HTTPClient::start(quint64 handle, const HTTPRequest& request, Completion completion)
{
    auto pending = std::make_shared<Pending>();
    pending->completion = std::move(completion);
    pending->request = std::make_shared<const HTTPRequest>(request);
    m_pending[handle] = pending;

    // file:, qrc: and the like would read local files on behalf of a server's text.
    const QString scheme = request.url.scheme().toLower();
    if (!request.url.isValid() || (scheme != "http" && scheme != "https") || request.url.host().isEmpty()) {
        MainThread::post([this, handle] { fail(handle, BadURLCode, Localized("HTTPErrorBadURL")); });
        return;
    }

    pending->current = urlWithQuery(request.url, request.query);
    std::tie(pending->body, pending->contentType) = encodeBody(request);
    pending->method = request.method.toUpper();
    pending->keepsToItsHost = request.stayOnHost || !request.headers.isEmpty() || !pending->body.isEmpty();
    pending->visited = {{pending->current, cookiesFor(cookieJar(), pending->current)}};

    // The idle clock runs only while a hop is out (see launch()); the
    // deadline holds from now, the wait for a connection included.
    pending->idle = new QTimer;
    pending->idle->setSingleShot(true);
    pending->idle->setInterval(qMax(1, request.idleTimeoutMs));
    QObject::connect(pending->idle, &QTimer::timeout, pending->idle, [this, handle] {
        auto it = m_pending.find(handle);
        if (it != m_pending.end())
            fail(handle, TimedOutCode, Localized("HTTPErrorTimedOut").arg(it->second->current.host()).simplified());
    });
    pending->deadline = new QTimer;
    pending->deadline->setSingleShot(true);
    QObject::connect(pending->deadline, &QTimer::timeout, pending->deadline, [this, handle] {
        auto it = m_pending.find(handle);
        if (it == m_pending.end())
            return;
        const char* const key = it->second->waiting ? "HTTPErrorNoConnection" : "HTTPErrorTooSlow";
        fail(handle, TimedOutCode, Localized(key).arg(it->second->current.host()).simplified());
    });
    pending->deadline->start(qMax(1, request.deadlineMs));
    dispatch(handle);
}

HTTPClient::Lane* HTTPClient::freeLane(const QString& origin)
{
    for (const std::unique_ptr<Lane>& lane : m_lanes) {
        if (!lane->retired && lane->manager && !lane->busy && lane->origin == origin)
            return lane.get();
    }
    auto lane = std::make_unique<Lane>();
    lane->origin = origin;
    lane->manager = new QNetworkAccessManager(QCoreApplication::instance());
    // Every hop is checked and sent by finish(): Qt would send the headers
    // and, on 307 and 308, the body again to wherever the server points, and
    // join the hops' headers into one answer.
    lane->manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkCookieJar* jar = cookieJar();
    lane->manager->setCookieJar(jar);
    jar->setParent(QCoreApplication::instance()); // shared by every pool
    m_lanes.push_back(std::move(lane));
    return m_lanes.back().get();
}

HTTPClient::Lane* HTTPClient::laneFor(const Pending& pending)
{
    // Counted over the lanes, which the origins in use bound, never over the
    // requests: a thousand may wait for one host.
    const bool background = pending.request->background;
    int held = 0;
    for (const std::unique_ptr<Lane>& lane : m_lanes)
        held += lane->busy && lane->origin == pending.origin && (background || !lane->background);
    return held < http::kLanes ? freeLane(pending.origin) : nullptr;
}

void HTTPClient::dropLane(Lane* lane)
{
    if (lane->manager)
        lane->manager->deleteLater(); // its connection, and what is left on it, go with it
    std::erase_if(m_lanes, [lane](const std::unique_ptr<Lane>& each) { return each.get() == lane; });
}

void HTTPClient::trimLanes(const QString& origin)
{
    // Past six to the origin (a call went out beside six pictures), and past
    // the idle pools kept in all, the longest idle goes.
    const auto longestIdle = [this](const QString* of) {
        Lane* found = nullptr;
        int count = 0;
        for (const std::unique_ptr<Lane>& lane : m_lanes) {
            if (lane->retired || (of && lane->origin != *of))
                continue;
            count += of || !lane->busy;
            if (!lane->busy && (!found || lane->used < found->used))
                found = lane.get();
        }
        return std::pair{found, count};
    };
    for (auto [lane, count] = longestIdle(&origin); lane && count > http::kLanes; std::tie(lane, count) = longestIdle(&origin))
        dropLane(lane);
    for (auto [lane, count] = longestIdle(nullptr); lane && count > http::kIdleLanes; std::tie(lane, count) = longestIdle(nullptr))
        dropLane(lane);
}

void HTTPClient::dispatch(quint64 handle)
{
    auto it = m_pending.find(handle);
    if (it == m_pending.end())
        return;
    Pending& pending = *it->second;
    pending.origin = http::originOf(pending.current);
    if (Lane* lane = laneFor(pending)) {
        launch(handle, lane);
        return;
    }
    pending.idle->stop();
    pending.waiting = true;
    Waiting& waiting = m_waiting[pending.origin];
    (pending.request->background ? waiting.background : waiting.foreground).emplace_back(++m_queued, handle);
}

void HTTPClient::pump(const QString& origin)
{
    using Queue = std::deque<std::pair<quint64, quint64>>;
    // The front of the queue that still waits: cancelled and ended ones go,
    // and so does one whose deadline has passed, whose timer, when it has its
    // turn, says that no connection came free (sent now, it would only be
    // aborted).
    const auto front = [this, &origin](Queue& queue) -> Pending* {
        while (!queue.empty()) {
            const auto it = m_pending.find(queue.front().second);
            if (it != m_pending.end() && it->second->waiting && it->second->origin == origin) {
                const QTimer* const deadline = it->second->deadline;
                if (!deadline || deadline->remainingTime() != 0)
                    return it->second.get();
            }
            queue.pop_front();
        }
        return nullptr;
    };
    // Oldest first, as one queue would be, each kind passed over once no lane
    // is free for it: its lanes only fill while this runs.
    for (;;) {
        const auto found = m_waiting.find(origin);
        if (found == m_waiting.end())
            return;
        Queue* queues[] = {&found->second.foreground, &found->second.background};
        Pending* next[] = {front(*queues[0]), front(*queues[1])};
        if (next[0] && next[1] && queues[1]->front().first < queues[0]->front().first) {
            std::swap(queues[0], queues[1]);
            std::swap(next[0], next[1]);
        }
        bool launched = false;
        for (int i = 0; i < 2 && !launched; ++i) {
            Lane* const lane = next[i] ? laneFor(*next[i]) : nullptr;
            if (!lane)
                continue;
            const quint64 handle = queues[i]->front().second;
            queues[i]->pop_front();
            next[i]->waiting = false;
            launch(handle, lane);
            launched = true;
        }
        if (!launched) {
            if (!next[0] && !next[1])
                m_waiting.erase(found);
            return;
        }
    }
}

void HTTPClient::release(Pending& pending)
{
    Lane* lane = std::exchange(pending.lane, nullptr);
    if (!lane)
        return;
    lane->busy = false;
    const QString origin = lane->origin;
    if (lane->retired)
        dropLane(lane);
    pump(origin);
    trimLanes(origin);
}

void HTTPClient::launch(quint64 handle, Lane* lane)
{
    const std::shared_ptr<Pending> pending = m_pending.at(handle);
    const HTTPRequest& request = *pending->request;
    QNetworkRequest networkRequest(pending->current);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (m_ssl)
        networkRequest.setSslConfiguration(*m_ssl);
    if (!pending->contentType.isEmpty())
        networkRequest.setRawHeader("Content-Type", pending->contentType);
    // Asked for by us, so Qt hands the bytes over as they came and the body's
    // end can be checked (see BodyDecoder).
    networkRequest.setRawHeader("Accept-Encoding", "gzip, deflate");
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);

    QNetworkAccessManager* const manager = lane->manager;
    const QByteArray& method = pending->method;
    QNetworkReply* reply;
    if (method == "GET" && pending->body.isEmpty()) {
        reply = manager->get(networkRequest);
    } else if (method == "HEAD" && pending->body.isEmpty()) {
        reply = manager->head(networkRequest);
    } else if (method == "DELETE" && pending->body.isEmpty()) {
        reply = manager->deleteResource(networkRequest); // idempotent: Qt may send it again
    } else {
        auto* body = new http::OneShotBody(pending->body);
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, pending->body.size());
        if (method == "POST")
            reply = manager->post(networkRequest, body);
        else if (method == "PUT")
            reply = manager->put(networkRequest, body);
        else
            reply = manager->sendCustomRequest(networkRequest, method, body);
        body->setParent(reply);
    }
    pending->reply = reply;
    pending->lane = lane;
    lane->busy = true;
    lane->background = request.background;
    lane->used = ++m_laneUses;
    pending->wentOut = true;
    pending->received = 0;
    pending->decoder.reset();
    pending->answer.clear();
    reply->setReadBufferSize(kReadAheadBytes);

    // The hop has a connection of its own (see Lane), so it goes out now:
    // the idle clock starts, and any byte either way starts it again.
    pending->idle->start();
    const auto touched = [idle = pending->idle] {
        if (idle)
            idle->start();
    };
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, reply, touched);
    pending->sends = 0;
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [this, handle, touched] {
        touched();
        if (auto it = m_pending.find(handle); it != m_pending.end())
            ++it->second->sends;
    });
    // A hop whose answer is not the request's: a redirect followed, or an interim head.
    const auto passing = [](QNetworkReply* reply) {
        const int status = statusOf(reply);
        return (status >= 100 && status < 200) || (http::isRedirect(status) && reply->hasRawHeader("Location"));
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, handle, touched, passing] {
        touched();
        auto it = m_pending.find(handle);
        if (it == m_pending.end() || !it->second->reply)
            return;
        const Framing framing = framingOf(it->second->reply);
        if (framing.kind == Framing::Kind::Length && framing.length > it->second->request->maxBodyBytes) {
            fail(handle, TooLargeCode, Localized("HTTPErrorTooLarge"));
            return;
        }
        const std::shared_ptr<Pending> keep = it->second; // the callback may cancel
        const int status = statusOf(keep->reply);
        if (keep->request->head && !keep->headSent && status != 0 && !passing(keep->reply)) {
            keep->headSent = true;
            keep->request->head(status);
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, handle, touched] {
        touched();
        auto it = m_pending.find(handle);
        if (it != m_pending.end() && !readAvailable(it->second)) {
            fail(handle, TooLargeCode, Localized("HTTPErrorNoMemory").arg(it->second->current.host()));
            return;
        }
        it = m_pending.find(handle);
        if (it != m_pending.end()
            && (it->second->received > it->second->request->maxBodyBytes
                || (it->second->decoder && it->second->decoder->produced() > it->second->request->maxBodyBytes)))
            fail(handle, TooLargeCode, Localized("HTTPErrorTooLarge"));
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [this, handle, touched, passing](qint64 done, qint64 total) {
        touched();
        auto it = m_pending.find(handle);
        if (it == m_pending.end() || !it->second->reply)
            return;
        if (done > it->second->request->maxBodyBytes) {
            fail(handle, TooLargeCode, Localized("HTTPErrorTooLarge"));
            return;
        }
        if (it->second->request->progress && !passing(it->second->reply)) {
            const std::shared_ptr<Pending> keep = it->second; // the callback may cancel
            keep->request->progress(done, total);
        }
    });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [this, handle, touched](qint64 done, qint64 total) {
        touched();
        auto it = m_pending.find(handle);
        if (it != m_pending.end() && it->second->request->uploadProgress) {
            const std::shared_ptr<Pending> keep = it->second;
            keep->request->uploadProgress(done, total);
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, handle] { finish(handle); });
}

bool HTTPClient::readAvailable(const std::shared_ptr<Pending>& pending)
{
    // Memory may run out below the cap: that request fails, not the program.
    try {
        const QByteArray raw = pending->reply->readAll();
        if (raw.isEmpty())
            return true;
        pending->received += raw.size();
        const qint64 cap = pending->request->maxBodyBytes;
        if (pending->received > cap)
            return true;
        if (!pending->decoder)
            pending->decoder = std::make_unique<BodyDecoder>(pending->reply->rawHeader("Content-Encoding"));
        const QByteArray data = pending->decoder->decode(raw, cap);
        if (data.isEmpty())
            return true;
        if (pending->request->chunk && isSuccess(statusOf(pending->reply)))
            pending->request->chunk(data);
        else
            pending->answer += data;
        return true;
    } catch (const std::bad_alloc&) {
        pending->answer = QByteArray(); // what the rest of the program may use
        return false;
    }
}

void HTTPClient::fail(quint64 handle, int code, const QString& description)
{
    auto it = m_pending.find(handle);
    if (it == m_pending.end())
        return;
    it->second->failure = Error{"Network", code, description};
    it->second->waiting = false;
    // A reply that has finished already says so no more: it is completed here.
    if (it->second->reply && !it->second->reply->isFinished()) {
        if (it->second->lane)
            it->second->lane->retired = true; // what an interim head left may be there, as in cancel()
        it->second->reply->abort(); // finished() follows and completes it
    } else
        finish(handle);
}

std::optional<Error> HTTPClient::followRedirect(const std::shared_ptr<Pending>& pending, bool* followed)
{
    *followed = false;
    QNetworkReply* const reply = pending->reply;
    const QUrl from = pending->current;
    const QUrl to = from.resolved(QUrl::fromEncoded(reply->rawHeader("Location").trimmed()));
    const QString scheme = to.scheme().toLower();
    if (!to.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || to.host().isEmpty())
        return Error{"Network", BadURLCode, Localized("HTTPErrorBadURL")};
    if (from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && scheme != QLatin1String("https"))
        return Error{"Network", InsecureRedirectCode, Localized("HTTPErrorBadURL")};
    if (pending->keepsToItsHost && !sameOrigin(from, to))
        return Error{"Network", CrossHostRedirectCode, Localized("HTTPErrorCrossHostRedirect").arg(to.authority())};
    if (turnsIntoGet(pending->method, statusOf(reply)))
        return Error{"Network", MethodChangedRedirectCode, Localized("HTTPErrorRedirectChangedMethod")};
    // The hop's cookies are in the jar by now: Qt keeps them as its head arrives.
    const QPair<QUrl, QByteArray> visit{to, cookiesFor(cookieJar(), to)};
    if (++pending->redirects > kMaxRedirects || pending->visited.contains(visit))
        return Error{"Network", int(QNetworkReply::TooManyRedirectsError), Localized("HTTPErrorRedirectLoop")};
    pending->current = to;
    pending->visited.append(visit);
    *followed = true;
    return std::nullopt;
}

void HTTPClient::finish(quint64 handle)
{
    auto it = m_pending.find(handle);
    if (it == m_pending.end())
        return;
    const std::shared_ptr<Pending> pending = it->second;
    QNetworkReply* const reply = pending->reply;
    const int status = reply ? statusOf(reply) : 0;
    const bool safe = (pending->method == "GET" || pending->method == "HEAD") && pending->body.isEmpty();

    // Qt 6.4 ends a reply at an interim head (102, 103) and leaves the rest
    // of the answer on the connection, where the next request sent on it
    // would read it as its own. That pool takes no other request. A GET or
    // HEAD asks again there: whether it reads the answer that was left or
    // a connection made anew answers it, the answer is that of the same
    // request. What was sent with another method must not go twice.
    if (reply && status >= 100 && status < 200 && pending->lane) {
        pending->lane->retired = true;
        if (!pending->failure && safe && pending->interims < http::kMaxInterims) {
            ++pending->interims;
            reply->deleteLater();
            pending->reply = nullptr;
            launch(handle, pending->lane);
            return;
        }
        if (!pending->failure)
            pending->failure = Error{"Network", InterimOnlyCode, Localized("HTTPErrorInterimOnly").arg(pending->current.host())};
    }
    release(*pending);

    // A connection closed before any byte of the answer came (a keep-alive
    // connection the server had just let go, a reset): a GET or HEAD is
    // sent once more.
    if (reply && safe && !pending->resent && !pending->failure && pending->received == 0 && status == 0
        && reply->error() == QNetworkReply::RemoteHostClosedError) {
        pending->resent = true;
        reply->deleteLater();
        pending->reply = nullptr;
        dispatch(handle);
        return;
    }

    HTTPResponse response;
    std::optional<Error> error = pending->failure;
    if (reply) {
        if (!error && !readAvailable(pending))
            error = Error{"Network", TooLargeCode, Localized("HTTPErrorNoMemory").arg(pending->current.host())};
        response.status = status;
        response.url = reply->url();
        response.headers = reply->rawHeaderPairs();
        response.body = pending->answer;
        const QNetworkReply::NetworkError networkError = reply->error();
        const qint64 cap = pending->request->maxBodyBytes;
        if (error) {
            // ours: timeout, too large, interim only
        } else if (pending->received > cap || (pending->decoder && pending->decoder->produced() > cap)) {
            error = Error{"Network", TooLargeCode, Localized("HTTPErrorTooLarge")};
        } else if (response.status != 0 && !hasNoBody(reply) && framingOf(reply).kind == Framing::Kind::Conflicting) {
            error = Error{"Network", BadFramingCode, Localized("HTTPErrorBadFraming")};
        } else if (!safe && response.status == 0
                   && (networkError == QNetworkReply::RemoteHostClosedError || networkError == QNetworkReply::ContentReSendError)) {
            // Qt's own resend was refused (see OneShotBody): the server may have it.
            // A DELETE without a body has none to refuse with: Qt's signals
            // tell how often it went when they came, but a send cut short at
            // once may go unsignalled, so it is never said to have gone once.
            const bool resendable = pending->method == "DELETE" && pending->body.isEmpty();
            error = Error{"Network", CutShortCode,
                          pending->sends > 1 ? Localized("HTTPErrorClosedUnansweredSentAgain").arg(pending->current.host()).arg(pending->sends)
                          : resendable       ? Localized("HTTPErrorClosedUnansweredMaybeSentAgain").arg(pending->current.host())
                                             : Localized("HTTPErrorClosedUnanswered").arg(pending->current.host())};
        } else if (response.status == 0 || (networkError > QNetworkReply::NoError && networkError < 200)) {
            // No answer, or the connection failed on the way (refused, dropped, TLS).
            const int code = networkError == QNetworkReply::NoError ? int(QNetworkReply::UnknownNetworkError) : int(networkError);
            error = Error{"Network", code, URLError::networkFailure(code, pending->current.host(), reply->errorString())};
        } else if (cutShort(reply, pending->received)
                   || (pending->decoder && !pending->decoder->failed() && !pending->decoder->complete())) {
            error = Error{"Network", CutShortCode, Localized("HTTPErrorCutShort")};
        } else if (pending->decoder && pending->decoder->failed()) {
            error = Error{"Network", BadEncodingCode, Localized("HTTPErrorBadEncoding")};
        } else if (http::isRedirect(response.status) && reply->hasRawHeader("Location")) {
            // A whole redirect: its own body is no answer, the next hop's is.
            bool followed = false;
            error = followRedirect(pending, &followed);
            if (followed) {
                reply->deleteLater();
                pending->reply = nullptr;
                dispatch(handle);
                return;
            }
        }
        if (error) {
            // said above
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
    if (pending->request && pending->request->decodeJson && !response.body.isEmpty()) {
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
