/*
 * Runs a small HTTP or HTTPS server on a thread of its own, bound to the loopback address on a
 * port the system picks, so tests can answer the client under test. The Listener lives on that
 * thread. It takes each connection, buffers its bytes and parses one request at a time with
 * parseRequest. It records each request, asks answerFor for the Answer of the matching route, and
 * writes it through deliver, send and sendPieces, which can delay, split, stall, cut short or
 * reset it. Routes, recorded requests and the connection count are shared between the test's
 * thread and the server's under m_mutex. HTTPS uses a certificate signed by a throwaway authority
 * made once per process with openssl, and start() fails once shutdown() has run.
 */
#include "LocalHttpServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <sys/socket.h>

namespace {

// A throwaway certificate authority and the server certificate it signed.
struct Authority {
    // The authority's own certificate, which a client must trust to accept the server; it is empty
    // when any openssl step failed.
    QSslCertificate ca;
    // Installed with key on every accepted TLS socket.
    QSslCertificate certificate;
    QSslKey key;
};

// Records a test failure with openssl's error output when it cannot start, runs past 30 seconds,
// crashes or exits non-zero.
bool runOpenssl(const QString& dir, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start("openssl", arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "openssl " << arguments.join(' ').toStdString() << " failed: "
                      << process.readAllStandardError().toStdString() << process.errorString().toStdString();
        return false;
    }
    return true;
}

// Writes nothing, and reports nothing, when the file cannot be opened.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

// An unreadable file gives empty bytes, which make a null certificate or key.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// EC keys: made in milliseconds, where RSA keys would slow every test process.
Authority makeAuthority(const QString& name)
{
    // The files live only as long as dir does, so everything needed is read back before return.
    QTemporaryDir dir;
    const QString d = dir.path();
    writeFile(d + "/openssl.cnf",
              "[req]\n"
              "distinguished_name = dn\n"
              "[dn]\n"
              "[ca]\n"
              "basicConstraints = critical, CA:TRUE\n"
              "keyUsage = critical, keyCertSign, cRLSign\n"
              "subjectKeyIdentifier = hash\n"
              "[server]\n"
              "basicConstraints = critical, CA:FALSE\n"
              "keyUsage = critical, digitalSignature\n"
              "extendedKeyUsage = serverAuth\n"
              "subjectAltName = IP:127.0.0.1, DNS:localhost\n"
              "authorityKeyIdentifier = keyid\n");
    // A P-256 elliptic-curve key, left unencrypted by -nodes so it can be read without a
    // passphrase.
    const QStringList newKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    Authority authority;
    // Three steps in order: a self-signed CA valid 30 days, a server key with its signing request,
    // then the CA's signature on it with the server extensions. The first failure stops the chain
    // and returns an authority with every field empty.
    if (!runOpenssl(d, QStringList{"req", "-x509", "-new"} + newKey
                           + QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "30", "-subj", "/CN=" + name,
                                         "-config", "openssl.cnf", "-extensions", "ca"})
        || !runOpenssl(d, QStringList{"req", "-new"} + newKey
                              + QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1",
                                            "-config", "openssl.cnf"})
        || !runOpenssl(d, {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                           "-out", "server.pem", "-days", "30", "-extfile", "openssl.cnf", "-extensions", "server"}))
        return authority;
    authority.ca = QSslCertificate(readFile(d + "/ca.pem"));
    authority.certificate = QSslCertificate(readFile(d + "/server.pem"));
    // The server key is PEM and EC, with no passphrase.
    authority.key = QSslKey(readFile(d + "/server.key"), QSsl::Ec);
    return authority;
}

// Made once per test process (function-local statics are thread-safe).
const Authority& authority(LocalHttpServer::Trust trust)
{
    // Two separate authorities, so a server made with the untrusted one presents a certificate not
    // signed by the trusted root.
    if (trust == LocalHttpServer::Trust::TestAuthority) {
        static const Authority trusted = makeAuthority("Orvalis Test Authority");
        return trusted;
    }
    static const Authority untrusted = makeAuthority("Untrusted Test Authority");
    return untrusted;
}

// '+' becomes a space before percent-decoding, so an encoded "%2B" still ends up as '+'; in the
// other order it would turn into a space too.
QString decodeFormText(QByteArray text)
{
    return QUrl::fromPercentEncoding(text.replace('+', ' '));
}

// Keeps order and duplicates and skips empty items, as in "a=1&&b=2" or a trailing '&'. An item
// without '=' gets an empty value, so "flag&x=1" gives (flag, "") and (x, "1"). Only the first '='
// splits, so "a=b=c" gives (a, "b=c").
QList<QPair<QString, QString>> decodePairs(const QByteArray& text)
{
    QList<QPair<QString, QString>> pairs;
    for (const QByteArray& item : text.split('&')) {
        if (item.isEmpty())
            continue;
        const int equals = item.indexOf('=');
        if (equals < 0)
            pairs.append({decodeFormText(item), QString()});
        else
            pairs.append({decodeFormText(item.left(equals)), decodeFormText(item.mid(equals + 1))});
    }
    return pairs;
}

// The first match wins, compared without case as HTTP header names are; a missing header gives the
// same empty array as an empty value.
QByteArray headerIn(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// The request at the start of the buffer once all of it has arrived; sets
// malformed when it never will parse.
std::optional<LocalHttpServer::Request> parseRequest(const QByteArray& buffer, bool* malformed, qsizetype* consumed)
{
    // Nothing is parsed until the blank line ending the head has arrived; the caller tries again
    // as more bytes come.
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    // Splitting on '\n' and trimming drops each line's '\r'.
    QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
    // "GET /a?b=1 HTTP/1.1" gives three parts; a target containing a space, or "HTTP/2", counts as
    // malformed.
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        *malformed = true;
        return std::nullopt;
    }
    LocalHttpServer::Request request;
    request.method = requestLine[0];
    const QByteArray target = requestLine[1];
    // "/search?q=a+b" gives path "/search", rawQuery "q=a+b" and query (q, "a b").
    const qsizetype mark = target.indexOf('?');
    request.path = mark < 0 ? target : target.left(mark);
    request.rawQuery = mark < 0 ? QByteArray() : target.mid(mark + 1);
    request.query = decodePairs(request.rawQuery);
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        // A line with no colon, or with nothing before it, cannot be parsed, so folded
        // continuation lines are refused too.
        if (colon <= 0) {
            *malformed = true;
            return std::nullopt;
        }
        request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }

    qsizetype pos = headEnd + 4;
    // A chunked body is read chunk by chunk, and Content-Length is not consulted. Each chunk is a
    // hex size line, with any ';' extensions ignored, followed by the data and its CRLF.
    if (request.header("Transfer-Encoding").toLower().contains("chunked")) {
        while (true) {
            const qsizetype lineEnd = buffer.indexOf("\r\n", pos);
            if (lineEnd < 0)
                return std::nullopt;
            bool ok = false;
            // "1a;ext=1" gives 26; a size that is not hex is malformed.
            const qsizetype size = buffer.mid(pos, lineEnd - pos).split(';').first().trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                *malformed = true;
                return std::nullopt;
            }
            pos = lineEnd + 2;
            if (size == 0) { // trailers, if any, end with an empty line
                // A CRLF straight after the last size line means no trailers; otherwise trailers
                // run to the next blank line and are not added to the headers.
                if (buffer.indexOf("\r\n", pos) == pos) {
                    *consumed = pos + 2;
                    return request;
                }
                const qsizetype end = buffer.indexOf("\r\n\r\n", pos);
                if (end < 0)
                    return std::nullopt;
                *consumed = end + 4;
                return request;
            }
            // Waits until the whole chunk and the two bytes after it have arrived, then skips
            // those two.
            if (buffer.size() < pos + size + 2)
                return std::nullopt;
            request.body += buffer.mid(pos, size);
            pos += size + 2;
        }
    }
    // A missing or non-numeric Content-Length reads as 0, so such a request has no body.
    const qint64 length = request.header("Content-Length").toLongLong();
    if (buffer.size() < pos + length)
        return std::nullopt;
    // consumed lets the caller remove exactly this request and keep any pipelined bytes after it.
    request.body = buffer.mid(pos, length);
    *consumed = pos + length;
    return request;
}

// Codes not listed here are sent with the generic phrase "Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 102: return "Processing";
    case 103: return "Early Hints";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

}

QByteArray LocalHttpServer::Request::header(const QByteArray& name) const
{
    return headerIn(headers, name);
}

// An exact, case-sensitive match on the decoded name; the first of repeated names wins, and a
// missing name gives a null string.
QString LocalHttpServer::Request::queryValue(const QString& name) const
{
    for (const auto& [key, value] : query) {
        if (key == name)
            return value;
    }
    return {};
}

// Decodes the body as form fields whatever the Content-Type header says.
QList<QPair<QString, QString>> LocalHttpServer::Request::formFields() const
{
    return decodePairs(body);
}

QList<LocalHttpServer::Request::Part> LocalHttpServer::Request::multipartParts() const
{
    // Takes the boundary with or without quotes, stopping at a quote or ';'.
    static const QRegularExpression boundaryPattern(R"re(boundary="?([^";]+)"?)re");
    const QRegularExpressionMatch boundary = boundaryPattern.match(QString::fromLatin1(header("Content-Type")));
    if (!boundary.hasMatch())
        return {};
    // Each part begins after "--boundary" plus CRLF, and the list ends at "--boundary--". Any step
    // that does not fit returns no parts at all, not the ones read so far.
    const QByteArray delimiter = "--" + boundary.captured(1).toLatin1();
    QList<Part> parts;
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0)
        return {};
    while (true) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            return parts;
        if (body.mid(pos, 2) != "\r\n")
            return {};
        // A part's head ends at its blank line, and its data at the CRLF before the next
        // delimiter; that CRLF belongs to the delimiter, not to the data.
        const qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
        const qsizetype next = headEnd < 0 ? -1 : body.indexOf("\r\n" + delimiter, headEnd + 4);
        if (next < 0)
            return {};
        Part part;
        // Only Content-Type and the name and filename parameters of Content-Disposition are kept;
        // other part headers are ignored.
        for (const QByteArray& line : body.mid(pos + 2, headEnd - pos - 2).split('\n')) {
            const QString text = QString::fromUtf8(line.trimmed());
            if (text.startsWith("Content-Type:", Qt::CaseInsensitive))
                part.contentType = text.mid(13).trimmed().toUtf8();
            if (!text.startsWith("Content-Disposition:", Qt::CaseInsensitive))
                continue;
            static const QRegularExpression name(R"re(;\s*name="([^"]*)")re");
            static const QRegularExpression fileName(R"re(;\s*filename="([^"]*)")re");
            // "filename=" does not match the name pattern, because name must follow ';' and spaces
            // directly; a missing parameter leaves a null string.
            part.name = name.match(text).captured(1);
            part.fileName = fileName.match(text).captured(1);
        }
        part.data = body.mid(headEnd + 4, next - headEnd - 4);
        parts.append(part);
        // Skipping the CRLF puts pos on the next delimiter, which the loop's first step passes
        // over.
        pos = next + 2;
    }
}

// No length header is set here: send adds the framing when it writes the answer.
LocalHttpServer::Answer LocalHttpServer::Answer::text(const QByteArray& body, int status, const QByteArray& contentType)
{
    Answer answer;
    answer.status = status;
    answer.headers = {{"Content-Type", contentType}};
    answer.body = body;
    return answer;
}

LocalHttpServer::Answer LocalHttpServer::Answer::json(const QVariant& value, int status)
{
    return text(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact), status, "application/json");
}

// Carries only Location and no body; the status chosen, such as 302 or 307, picks the kind of
// redirect.
LocalHttpServer::Answer LocalHttpServer::Answer::redirect(const QUrl& location, int status)
{
    Answer answer;
    answer.status = status;
    answer.headers = {{"Location", location.toEncoded()}};
    return answer;
}

// Lives on the server's thread: takes connections, reads requests, writes answers.
class LocalHttpServer::Listener : public QTcpServer {
public:
    // tls is null for plain HTTP, or else one of the process-wide authorities, which outlive every
    // listener.
    Listener(LocalHttpServer* owner, const Authority* tls) : m_owner(owner), m_tls(tls) {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        {
            // Counted under the owner's mutex because connectionsTaken reads it from the test's
            // thread.
            QMutexLocker lock(&m_owner->m_mutex);
            ++m_owner->m_connections;
        }
        QTcpSocket* socket;
        if (m_tls) {
            // Parented to the listener, which deletes any socket still open along with itself.
            auto* ssl = new QSslSocket(this);
            socket = ssl;
            if (!ssl->setSocketDescriptor(descriptor)) {
                delete ssl;
                return;
            }
            ssl->setLocalCertificate(m_tls->certificate);
            ssl->setPrivateKey(m_tls->key);
            // No client certificate is asked for; the handshake runs as bytes arrive, and
            // readyRead then delivers decrypted data.
            ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
            ssl->startServerEncryption();
        } else {
            socket = new QTcpSocket(this);
            if (!socket->setSocketDescriptor(descriptor)) {
                delete socket;
                return;
            }
        }
        // State shared by this connection's lambdas: the bytes not yet parsed, and whether a
        // request is being answered. While it is, parsing of pipelined bytes is held back until
        // that answer is done.
        auto buffer = std::make_shared<QByteArray>();
        auto answered = std::make_shared<bool>(false);
        // Without this, a closed connection's socket would stay alive until the listener goes.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Reads the next request once the one before is answered (keep-alive).
        auto next = std::make_shared<std::function<void()>>();
        *next = [this, socket, buffer, answered, weakNext = std::weak_ptr(next)] {
            if (*answered)
                return;
            bool malformed = false;
            qsizetype consumed = 0;
            const std::optional<Request> request = parseRequest(*buffer, &malformed, &consumed);
            // A malformed request gets a 400 and stays marked as answered, so nothing more is
            // parsed; no continuation is passed, so the connection ends once the 400 is written.
            if (malformed) {
                *answered = true;
                deliver(socket, Answer::text("Malformed request", 400));
            } else if (request) {
                *answered = true;
                // Removes exactly the parsed request, keeping any pipelined bytes for the next
                // round.
                buffer->remove(0, consumed);
                {
                    QMutexLocker lock(&m_owner->m_mutex);
                    m_owner->m_requests.append(*request);
                }
                // answerFor runs the route's handler here on the server's thread. The continuation
                // clears answered and parses bytes already buffered at once, since no further
                // readyRead need come for them.
                deliver(socket, m_owner->answerFor(*request), [answered, weakNext] {
                    *answered = false;
                    if (const auto again = weakNext.lock())
                        (*again)();
                });
            }
        };
        // The socket owns the reader; the reader holds the socket only by its pointer.
        connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer, next] {
            buffer->append(socket->readAll());
            (*next)();
        });
    }

private:
    // then: on a keep-alive answer sent whole, reads the next request.
    void deliver(QTcpSocket* socket, const Answer& answer, const std::function<void()>& then = {})
    {
        // A stalled answer writes nothing and never calls then, so the connection stays open and
        // silent.
        if (answer.stall)
            return;
        if (!answer.interim.isEmpty()) {
            // Each interim status is a bare head, such as "HTTP/1.1 103 Early Hints" followed by a
            // blank line.
            for (const int status : answer.interim)
                socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n\r\n");
            Answer rest = answer;
            rest.interim.clear();
            // With a delay, the heads are flushed first and the final answer follows delayMs
            // later. delayMs is then zeroed so the wait is not repeated.
            if (answer.delayMs <= 0) {
                deliver(socket, rest, then); // in the same write as the heads
                return;
            }
            socket->flush();
            QTimer::singleShot(answer.delayMs, socket, [this, socket, rest, then]() mutable {
                rest.delayMs = 0;
                deliver(socket, rest, then);
            });
            return;
        }
        // heldUntil is polled every 2 ms on this thread until it returns true; only then does the
        // answer start, its delay included.
        if (answer.heldUntil && !answer.heldUntil()) {
            QTimer::singleShot(2, socket, [this, socket, answer, then] { deliver(socket, answer, then); });
            return;
        }
        if (answer.delayMs > 0)
            QTimer::singleShot(answer.delayMs, socket, [this, socket, answer, then] { send(socket, answer, then); });
        else
            send(socket, answer, then);
    }

    void send(QTcpSocket* socket, const Answer& answer, const std::function<void()>& then)
    {
        // The request was read, but the connection is closed or reset at once without any answer.
        if (answer.drop == Answer::Drop::AfterRequest) {
            drop(socket, answer.reset);
            return;
        }
        // Keep-alive needs a framed, complete answer; any drop or a close-delimited body ends the
        // connection instead.
        const bool keepAlive = answer.keepAlive && answer.drop == Answer::Drop::None && !answer.closeDelimited;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
        for (const auto& [name, value] : answer.headers)
            head += name + ": " + value + "\r\n";
        // The framing is chunked, a Content-Length of the whole body, or nothing when closing
        // marks the end. With MidBody the length still states the full size, so the client
        // receives fewer bytes than announced.
        if (answer.chunked)
            head += "Transfer-Encoding: chunked\r\n";
        else if (!answer.closeDelimited)
            head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
        socket->write(head);

        // MidBody sends the first half, rounded down (5 of 11 bytes), before closing or resetting.
        const QByteArray body = answer.drop == Answer::Drop::MidBody ? answer.body.left(answer.body.size() / 2) : answer.body;
        QList<QByteArray> pieces;
        // 10 bytes with pieceBytes 4 give pieces of 4, 4 and 2; without pieceBytes the body goes
        // as one piece, and an empty body gives none.
        const qsizetype size = answer.pieceBytes > 0 ? answer.pieceBytes : qMax<qsizetype>(1, body.size());
        for (qsizetype pos = 0; pos < body.size(); pos += size)
            pieces.append(body.mid(pos, size));
        if (answer.chunked) {
            for (QByteArray& piece : pieces)
                piece = QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
            if (answer.drop == Answer::Drop::None)
                pieces.append("0\r\n\r\n");
        }
        // Only a complete keep-alive answer passes then on; otherwise the connection ends after
        // the last piece.
        sendPieces(socket, pieces, answer.pieceDelayMs, answer.drop == Answer::Drop::MidBody && answer.reset,
                   keepAlive ? then : std::function<void()>());
    }

    // Writes the pieces with pauses between them, then closes (after the
    // written bytes went out) or resets the connection; with then, keeps it
    // open and calls then instead.
    void sendPieces(QTcpSocket* socket, QList<QByteArray> pieces, int pauseMs, bool reset, const std::function<void()>& then)
    {
        // The first piece goes out at once, and the rest each after pauseMs. The timer is tied to
        // the socket, so no piece is sent once the socket is deleted.
        if (!pieces.isEmpty())
            socket->write(pieces.takeFirst());
        // With no pieces at all only the head was written, and the end is reached on the first
        // call.
        if (pieces.isEmpty()) {
            if (then) {
                then();
            } else if (reset) {
                // Flushed so that the bytes already written reach the socket before the reset.
                socket->flush();
                drop(socket, true);
            } else {
                // disconnectFromHost closes only after the pending bytes are written.
                socket->disconnectFromHost();
            }
            return;
        }
        QTimer::singleShot(pauseMs, socket, [this, socket, pieces, pauseMs, reset, then] {
            sendPieces(socket, pieces, pauseMs, reset, then);
        });
    }

    // Closes at once; reset, the peer sees a reset rather than an end.
    static void drop(QTcpSocket* socket, bool reset)
    {
        // SO_LINGER on with a zero timeout makes the close send RST instead of FIN.
        if (reset) {
            const linger now{1, 0};
            setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
        }
        // abort closes at once, discarding anything still buffered.
        socket->abort();
    }

    // The owner's routes, records and mutex outlive the listener, because shutdown waits for the
    // thread that deletes it.
    LocalHttpServer* m_owner;
    const Authority* m_tls;
};

LocalHttpServer::LocalHttpServer(Scheme scheme, Trust trust) : m_scheme(scheme), m_trust(trust)
{
    // The listener then moves to m_thread, where its sockets and timers run and where it is
    // deleted when the thread finishes.
    m_listener = new Listener(this, scheme == Scheme::Https ? &authority(trust) : nullptr);
    m_listener->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_listener, &QObject::deleteLater);
    m_thread.setObjectName("LocalHttpServer");
    m_thread.start();
    // Listens on the server's thread while the constructor blocks, so port() and url() are ready
    // on return; port 0 lets the system choose a free one.
    QMetaObject::invokeMethod(
        m_listener,
        [this] {
            // On failure m_port is not set, and the test records a failure.
            if (m_listener->listen(QHostAddress::LocalHost, 0))
                m_port = m_listener->serverPort();
            else
                ADD_FAILURE() << "LocalHttpServer cannot listen: " << m_listener->errorString().toStdString();
        },
        Qt::BlockingQueuedConnection);
}

LocalHttpServer::~LocalHttpServer()
{
    shutdown();
}

void LocalHttpServer::shutdown()
{
    // Runs once only, since the destructor calls it again after an explicit shutdown.
    if (m_shutDown)
        return;
    m_shutDown = true;
    // The listener and its connections are deleted on their own thread as it
    // ends; a handler that is running finishes first.
    m_thread.quit();
    // quit ends the event loop only after the running handler returns, so a handler that blocks
    // holds up this wait.
    if (!m_thread.wait(QDeadlineTimer(30000))) {
        // Going on would free what the handler reads: end the program with the reason.
        ADD_FAILURE() << "LocalHttpServer: a route's handler still runs 30 s after the server was shut down";
        qFatal("LocalHttpServer: a route's handler still runs 30 s after the server was shut down");
    }
    // The object itself was deleted on its thread by deleteLater; only the pointer is cleared
    // here.
    m_listener = nullptr;
    // What the handlers captured goes now, on the test's thread.
    QList<Route> routes;
    {
        QMutexLocker lock(&m_mutex);
        // Swapped out rather than cleared, so the handlers are destroyed after the lock is
        // released.
        routes.swap(m_routes);
    }
}

void LocalHttpServer::stop()
{
    if (m_shutDown)
        return;
    // Closes only the listening socket, and connections already taken go on. It blocks, so the
    // port has stopped listening when stop returns.
    QMetaObject::invokeMethod(m_listener, [this] { m_listener->close(); }, Qt::BlockingQueuedConnection);
}

bool LocalHttpServer::start()
{
    if (m_shutDown) {
        ADD_FAILURE() << "LocalHttpServer: start() after shutdown()";
        return false;
    }
    bool listening = false;
    QMetaObject::invokeMethod(
        m_listener, [this, &listening] { listening = m_listener->isListening() || m_listener->listen(QHostAddress::LocalHost, m_port); },
        Qt::BlockingQueuedConnection);
    return listening;
}

QUrl LocalHttpServer::url(const QString& pathAndQuery) const
{
    const QString scheme = m_scheme == Scheme::Https ? "https" : "http";
    return QUrl(QString("%1://127.0.0.1:%2%3").arg(scheme).arg(m_port).arg(pathAndQuery), QUrl::StrictMode);
}

quint16 LocalHttpServer::port() const
{
    return m_port;
}

// The same Answer, copied into the handler, is given to every matching request.
void LocalHttpServer::route(const QByteArray& method, const QByteArray& path, const Answer& answer)
{
    route(method, path, [answer](const Request&) { return answer; });
}

void LocalHttpServer::route(const QByteArray& method, const QByteArray& path, Handler handler)
{
    QMutexLocker lock(&m_mutex);
    // A later route for the same method and path replaces the earlier one.
    m_routes.removeIf([&](const Route& route) { return route.method == method && route.path == path; });
    m_routes.append({method, path, std::move(handler)});
}

LocalHttpServer::Answer LocalHttpServer::answerFor(const Request& request)
{
    Handler handler;
    {
        QMutexLocker lock(&m_mutex);
        // The last matching route wins; "*" matches any method, and the path must match exactly,
        // without the query. The handler is copied out, so the lock is not held while it runs.
        for (const Route& route : m_routes) {
            if ((route.method == "*" || route.method == request.method) && route.path == request.path)
                handler = route.handler;
        }
    }
    // A request with no matching route gets a 404 "Not found".
    return handler ? handler(request) : Answer::text("Not found", 404);
}

QList<LocalHttpServer::Request> LocalHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    // A copy, in arrival order, across all connections.
    return m_requests;
}

int LocalHttpServer::connectionsTaken() const
{
    QMutexLocker lock(&m_mutex);
    return m_connections;
}

void LocalHttpServer::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

QSslCertificate LocalHttpServer::caCertificate() const
{
    // Comes from the authority this server's trust names, even for a plain HTTP server; the
    // certificate is empty if openssl failed.
    return authority(m_trust).ca;
}
