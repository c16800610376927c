#pragma once

#include "Platform/Error.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QNetworkAccessManager;
class QNetworkCookieJar;

// One part of a multipart/form-data body.
struct HTTPFormPart {
    QString name;
    QByteArray data;
    QString fileName;       // empty: a plain field
    QByteArray contentType; // empty: none for fields, application/octet-stream for files
};

struct HTTPRequest {
    enum class Form { None, URLEncoded, JSON, Multipart, Raw };

    QByteArray method = "GET";
    QUrl url; // http or https only
    // Appended to the address in order, each name and value percent-encoded on
    // its own, so user text can never add or split parameters.
    QList<QPair<QString, QString>> query;
    // Sent after the form's Content-Type, so a caller's Content-Type wins.
    QList<QPair<QByteArray, QByteArray>> headers;

    Form form = Form::None;
    QList<QPair<QString, QString>> fields; // URLEncoded: encoded like the query
    QVariant json;                         // JSON: a QVariant tree, sent compact
    QList<HTTPFormPart> parts;             // Multipart: sent in this order
    QByteArray body;                       // Raw
    QByteArray contentType;                // Raw; empty: application/octet-stream

    // No byte either way for this long, once the request has gone out, ends
    // it with a timeout.
    int idleTimeoutMs = 60000;
    // The whole request, answer included, ends with a timeout after this long,
    // however steadily a slow server trickles or long it waits for a connection.
    int deadlineMs = 300000;
    // Answers larger than this fail instead of filling memory (streamed ones
    // too). API answers and feeds stay far below; files raise it.
    qint64 maxBodyBytes = 32ll * 1024 * 1024;
    // An API call: a redirect to another origin is refused even without
    // headers or a body (the address itself may carry a key).
    bool stayOnHost = false;
    // The body is read as JSON off the main thread before the completion runs;
    // HTTPResponse::json() then hands over that reading.
    bool decodeJson = false;
    // A picture or the like, which can wait: such requests take an origin's
    // six connections only while nothing else wants one; a feed or a call
    // asked meanwhile gets a connection of its own beside them.
    bool background = false;

    // Optional, on the main thread: the answer's status once its head has
    // arrived, before any of its body; redirects that are followed are skipped.
    std::function<void(int)> head;
    // Optional, on the main thread: bytes received so far and the total (-1: unknown).
    std::function<void(qint64, qint64)> progress;
    // Optional, on the main thread: bytes of the request body sent so far and its size.
    std::function<void(qint64, qint64)> uploadProgress;
    // Optional: the body of a 2xx answer is handed over in chunks as it arrives
    // instead of being kept (the response body then stays empty). Error answers
    // are never streamed: their body stays in the response for the caller to read.
    std::function<void(const QByteArray&)> chunk;
};

struct HTTPResponse {
    int status = 0; // 0: no answer arrived
    QUrl url;       // after redirects
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body; // XML answers: read it with QXmlStreamReader

    // The first header of that name, case-insensitively; empty when absent.
    QByteArray header(const QByteArray& name) const;
    // The body read as JSON; nothing (and the reason) when it is not JSON.
    std::optional<QVariant> json(QString* error = nullptr) const;
    // A null image when the body is no picture.
    QImage image() const;

    // Reads the body as JSON now (off the main thread, for decodeJson).
    void decodeJson();

private:
    struct Decoded {
        std::optional<QVariant> value;
        QString error;
    };
    std::shared_ptr<const Decoded> m_decoded;
};

// The one HTTP client of the program, over QNetworkAccessManagers (pools of
// one connection each, see below) on the main thread.
//
// - The completion runs exactly once, on the main thread, never inside send().
//   A cancelled request never calls back.
// - An answer whose status is not 2xx is a failure: domain "HTTP", code the
//   status, a short description; the response (body included) is still handed
//   over, since REST servers put their message there. Authentication
//   challenges are not answered: they end as such a failure (401 or 407).
// - Everything else that goes wrong is domain "Network", code a
//   QNetworkReply::NetworkError value or one of the codes below.
// - TLS certificates are always verified. Redirects are followed by the
//   client itself, each hop a request and an answer of its own (status,
//   headers and body judged alone): at most 10, never from https down to
//   http, nor back to an address already asked with the same cookies (a
//   loop; a page that sets a cookie and sends the request back is followed).
//   A redirect to another origin (scheme, host and port) is refused when the
//   request carries headers of its own or a body (keys, sign-in, payment data
//   must not reach a site the caller did not name); plain fetches such as
//   pictures follow it. A redirect that would send a POST again as a GET is a
//   failure: what was posted never arrived.
// - An answer belongs to the request that asked for it. A connection pool
//   serves one origin, one request at a time, so a connection that holds
//   more than its request's answer (Qt 6.4 ends a reply at an interim 1xx
//   head) is never handed to another request: the pool is retired, which
//   closes that one connection. A GET or HEAD ended so asks again on that same
//   connection, which reads the answer that was left on it; any other
//   request fails, saying that what was sent may have arrived. A hop
//   cancelled or ended here (a timeout, the cap) retires its pool too: Qt's
//   own thread may have ended it at an interim head already, unseen here.
// - A GET or HEAD whose connection closed before any byte of the answer
//   came is sent once more (Qt may send a DELETE without a body again: it is
//   idempotent, and one that fails so says how often it was sent). A request of any other method, or with a body, is never
//   sent again, neither by the client nor by Qt: one whose connection closed
//   unanswered fails, saying that it may have arrived.
// - A request waits for a free connection (six to an origin) within its
//   deadline only; its idle time counts from when it goes out. One whose
//   deadline passes while it waits is not sent, and fails saying that no
//   connection came free; one cancelled meanwhile touches no connection.
//   Background requests wait while six of any kind hold the origin; the
//   others count only their own, so they never wait behind pictures.
// - Compressed answers (gzip, deflate) are unpacked here, not by Qt, so that
//   a body is a failure whenever it does not end where its framing says: short
//   of its Content-Length, or a compressed stream that stops before its end.
//   The framing is judged as HTTP/1.1 does: a chunked answer's Content-Length
//   is ignored, and Content-Length values that disagree are a failure.
// - The cap (maxBodyBytes) holds for the bytes on the wire and for the
//   unpacked ones, and is checked as the bytes arrive: Qt reads no further
//   ahead of us than a small buffer.
class HTTPClient {
public:
    using Completion = std::function<void(const HTTPResponse&, const std::optional<Error>&)>;

    // "Network" codes of our own (the others are QNetworkReply::NetworkError values).
    static constexpr int TimedOutCode = 4;      // QNetworkReply::TimeoutError
    static constexpr int TLSFailedCode = 6;     // QNetworkReply::SslHandshakeFailedError
    static constexpr int InsecureRedirectCode = 11; // QNetworkReply::InsecureRedirectError
    static constexpr int TooLargeCode = 1001;   // the answer passed maxBodyBytes, or the memory free
    static constexpr int BadURLCode = 1002;     // not an http or https address
    static constexpr int CrossHostRedirectCode = 1003; // refused: another origin, see above
    static constexpr int MethodChangedRedirectCode = 1004; // a POST redirected as a GET
    static constexpr int BadEncodingCode = 1005; // a compressed body that does not unpack
    static constexpr int NotReadCode = 1006;    // no worker could be started to read the answer (decodeJson)
    static constexpr int BadFramingCode = 1007; // Content-Length values that disagree: no end can be trusted
    static constexpr int InterimOnlyCode = 1008; // only an interim (1xx) head could be read, see above
    static constexpr int CutShortCode = 2;      // QNetworkReply::RemoteHostClosedError

    static HTTPClient& shared();
    ~HTTPClient();

    // Whether the failure leaves open that the server received the request
    // and acted on it: its answer never came whole (the connection closed
    // unanswered or cut short, only an interim head, a timeout), or an answer
    // came that its caller could not read as the service's own (an "HTTP"
    // error: a gateway's 502, 504 or 524, or any page in its place, may come
    // after the request went on to the service). A write that failed so may
    // be done; a client that reads the service's refusal in an error answer
    // gives it in its own domain.
    static bool mayHaveArrived(const Error& error);

    // Loads the TLS library and its settings on a worker thread, once, so
    // that the first https request made on the main thread does not wait
    // for them.
    static void prepareTLSInBackground();

    // Starts the request (from any thread; the work happens on the main
    // thread). The handle can cancel it.
    quint64 send(const HTTPRequest& request, Completion completion);
    // Stops the request; its completion will not run. Unknown or finished handles are ignored.
    void cancel(quint64 handle);

    quint64 get(const QUrl& url, Completion completion);

    // Query-string text of the pairs, each part percent-encoded (RFC 3986 unreserved kept).
    static QByteArray encodeQuery(const QList<QPair<QString, QString>>& pairs);

    // Requests sent so far, and those whose completion has not run yet (main
    // thread only): tests wait until a step's requests have ended before
    // asserting that it asked nothing more.
    static quint64 requestsSent();
    int requestsInFlight() const { return int(m_pending.size()); }
    // Whether the request went out to its server (main thread only): one
    // still waiting for a connection has cost none yet.
    bool wentOut(quint64 handle) const;

    // Tests only: also trust certificates signed by this authority. The
    // system's authorities stay trusted.
    void addTrustedCertificate(const QSslCertificate& certificate);
    // The TLS settings every request starts from.
    QSslConfiguration sslConfiguration() const;

private:
    HTTPClient();
    struct Pending;
    struct Lane;
    void start(quint64 handle, const HTTPRequest& request, Completion completion);
    // Sends the request's next hop on a lane free for its origin, or queues it.
    void dispatch(quint64 handle);
    void launch(quint64 handle, Lane* lane);
    void release(Pending& pending);
    // Sends what waits for the origin while lanes are free for it, oldest first.
    void pump(const QString& origin);
    Lane* freeLane(const QString& origin);
    // A free lane for the hop, unless six hops it counts with hold the
    // origin: any for a background one, the others' for the rest.
    Lane* laneFor(const Pending& pending);
    void dropLane(Lane* lane);
    // Closes idle lanes past what an origin, and all, keep.
    void trimLanes(const QString& origin);
    void finish(quint64 handle);
    void complete(quint64 handle, const HTTPResponse& response, const std::optional<Error>& error);
    // Takes the request on to the ended hop's Location, or says why not.
    std::optional<Error> followRedirect(const std::shared_ptr<Pending>& pending, bool* followed);
    void fail(quint64 handle, int code, const QString& description);
    // Takes the hop's bytes that have arrived; false when memory ran out.
    bool readAvailable(const std::shared_ptr<Pending>& pending);
    QNetworkCookieJar* cookieJar();

    QPointer<QNetworkCookieJar> m_cookieJar;
    std::vector<std::unique_ptr<Lane>> m_lanes;
    quint64 m_laneUses = 0;
    // Hops waiting for a lane, by origin, each kind apart and oldest first,
    // with the order they were queued in: a lane freed at an origin meets only
    // its own, and the next each kind may take is at the front.
    struct Waiting {
        std::deque<std::pair<quint64, quint64>> foreground, background; // (order, handle)
    };
    std::map<QString, Waiting> m_waiting;
    quint64 m_queued = 0;
    std::optional<QSslConfiguration> m_ssl; // set once an authority was added
    std::unordered_map<quint64, std::shared_ptr<Pending>> m_pending;
};
