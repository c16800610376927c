#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QThread>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>

// An HTTP/1.1 server on 127.0.0.1 (a free port) for network tests, plain or
// TLS. Each route gives a canned answer or a handler's answer; every request is
// recorded for the test to check.
//
// It runs on a thread of its own, so it keeps answering while the test's main
// thread waits (waitUntil) or blocks, and trickles keep their pace. Handlers run
// on that thread: they should only read the request and return an answer.
//
// A handler may run until shutdown() returns, and no later. Whatever a handler
// reads must outlive that: a fixture whose routes read its own members calls
// server.shutdown() first in its TearDown (members declared after the server
// are destroyed before it); a test's local state is captured by value or
// declared before the server.
//
// One request per connection: every answer says "Connection: close", unless
// it is a keepAlive one, after which the connection reads the next request.
//
// TLS servers present a certificate for 127.0.0.1 and localhost from a
// throwaway authority made with the openssl command once per test process.
// Tests trust it with HTTPClient::shared().addTrustedCertificate(server.caCertificate());
// an Untrusted server's authority is another one, which no test trusts.
class LocalHttpServer {
public:
    enum class Scheme { Http, Https };
    enum class Trust { TestAuthority, Untrusted };

    struct Request {
        QByteArray method;
        QByteArray path;     // as sent, without the query
        QByteArray rawQuery; // as sent, after '?'
        QList<QPair<QString, QString>> query; // decoded, in order ('+' read as a space)
        QList<QPair<QByteArray, QByteArray>> headers; // in order, as sent
        QByteArray body;                              // chunked bodies joined

        // The first header of that name, case-insensitively; empty when absent.
        QByteArray header(const QByteArray& name) const;
        // The first query value of that name.
        QString queryValue(const QString& name) const;
        // An application/x-www-form-urlencoded body, decoded, in order.
        QList<QPair<QString, QString>> formFields() const;

        struct Part {
            QString name;
            QString fileName;
            QByteArray contentType;
            QByteArray data;
        };
        // A multipart/form-data body, in order; empty when it does not parse.
        QList<Part> multipartParts() const;
    };

    struct Answer {
        enum class Drop { None, AfterRequest, MidBody };

        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        int delayMs = 0;        // wait before answering
        // Set: the answer waits (on the server's thread, which goes on serving
        // others) until it says true; safe to ask from that thread.
        std::function<bool()> heldUntil;
        bool stall = false;     // read the request, never answer (the connection stays open)
        // Close without answering, or after half the body. Qt resends a request
        // whose fresh connection closed unanswered, so expect it more than once.
        Drop drop = Drop::None;
        bool reset = false;     // a dropped connection is reset (RST) rather than closed
        bool chunked = false;   // Transfer-Encoding: chunked instead of Content-Length
        // Neither: the body ends where the connection does (the headers may
        // still name a length of their own).
        bool closeDelimited = false;
        int pieceBytes = 0;     // > 0: send the body in pieces of this size ...
        int pieceDelayMs = 0;   // ... with this pause between them (a slow trickle)
        // Interim heads (102, 103) sent as soon as the request is read: the
        // answer itself follows after delayMs, or with no delay in the same
        // write.
        QList<int> interim;
        // The connection stays open after the answer and takes the next
        // request; requests sent meanwhile wait their turn, as HTTP/1.1 says.
        bool keepAlive = false;

        static Answer text(const QByteArray& body, int status = 200, const QByteArray& contentType = "text/plain");
        static Answer json(const QVariant& value, int status = 200); // an object or array
        static Answer redirect(const QUrl& location, int status = 302);
    };

    using Handler = std::function<Answer(const Request&)>;

    explicit LocalHttpServer(Scheme scheme = Scheme::Http, Trust trust = Trust::TestAuthority);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http(s)://127.0.0.1:<port>" + pathAndQuery.
    QUrl url(const QString& pathAndQuery = "/") const;
    quint16 port() const;

    // Answers requests of that method ("*": any) and exact path (without the
    // query). A later route for the same method and path replaces the earlier.
    // Requests no route takes get a 404.
    void route(const QByteArray& method, const QByteArray& path, const Answer& answer);
    void route(const QByteArray& method, const QByteArray& path, Handler handler);

    // Stops taking connections, as a server that was shut down: new requests
    // are refused; connections already open are still answered. start()
    // listens again on the same port.
    void stop();
    bool start();

    // Ends the server for good: its thread is stopped and joined, open
    // connections are closed unanswered and the routes are dropped. No handler
    // runs after it returns. The destructor does the same; calling it twice is
    // harmless.
    void shutdown();

    // The requests received so far, in arrival order (safe from any thread).
    QList<Request> requests() const;
    // Connections taken so far (safe from any thread).
    int connectionsTaken() const;
    void clearRequests();

    // The authority that signed this server's certificate.
    QSslCertificate caCertificate() const;

private:
    class Listener;
    struct Route {
        QByteArray method;
        QByteArray path;
        Handler handler;
    };
    Answer answerFor(const Request& request);

    Scheme m_scheme;
    Trust m_trust;
    QThread m_thread;
    Listener* m_listener = nullptr; // lives on m_thread; gone after shutdown()
    bool m_shutDown = false;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QList<Route> m_routes;
    QList<Request> m_requests;
    int m_connections = 0;
};
