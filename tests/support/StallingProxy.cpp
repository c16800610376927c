/*
 * Relays TCP connections from a free local port to a target port on a worker thread. Client bytes
 * pass on until the client bytes relayed so far, counted over all connections, reach the stall
 * limit. From then on both directions are read and dropped, so the connection stays open but goes
 * silent.
 */
#include "StallingProxy.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

class StallingProxy::Relay : public QTcpServer {
public:
    Relay(StallingProxy* owner, quint16 target, qint64 stallAfter) : m_owner(owner), m_target(target), m_stallAfter(stallAfter) {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* client = new QTcpSocket(this);
        if (!client->setSocketDescriptor(descriptor)) {
            delete client;
            return;
        }
        auto* server = new QTcpSocket(this);
        server->connectToHost(QHostAddress::LocalHost, m_target);
        QPointer<QTcpSocket> c(client), s(server);
        connect(client, &QTcpSocket::readyRead, this, [this, c, s] {
            if (!c || !s)
                return;
            const QByteArray data = c->readAll();
            if (stalled())
                return; // swallowed: the server never hears of it
            // Example: a limit of 100 with 90 relayed and 30 bytes arriving sends 10, and
            // everything after that is swallowed.
            const qint64 room = m_stallAfter - m_owner->m_relayed.load();
            const QByteArray sent = data.left(qMin<qint64>(room, data.size()));
            m_owner->m_relayed.fetch_add(sent.size());
            s->write(sent);
        });
        connect(server, &QTcpSocket::readyRead, this, [this, c, s] {
            if (!c || !s)
                return;
            const QByteArray data = s->readAll();
            // Once stalled, the server's replies are read but dropped as well.
            if (!stalled())
                c->write(data);
        });
        connect(client, &QTcpSocket::disconnected, server, &QTcpSocket::disconnectFromHost);
        connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
    }

private:
    bool stalled() const { return m_owner->m_relayed.load() >= m_stallAfter; }

    StallingProxy* m_owner;
    quint16 m_target;
    qint64 m_stallAfter;
};

StallingProxy::StallingProxy(quint16 targetPort, qint64 stallAfterClientBytes)
{
    m_relay = new Relay(this, targetPort, stallAfterClientBytes);
    // The relay lives on the worker thread, so its sockets run in that thread's event loop. When
    // the thread finishes, deleteLater takes the relay and the sockets it parents.
    m_relay->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_relay, &QObject::deleteLater);
    m_thread.setObjectName("StallingProxy");
    m_thread.start();
    // Blocks until listen has run on the worker thread, so port() is set once the constructor
    // returns. Port 0 lets the system choose a free one.
    QMetaObject::invokeMethod(
        m_relay,
        [this] {
            if (m_relay->listen(QHostAddress::LocalHost, 0))
                m_port = m_relay->serverPort();
            else
                ADD_FAILURE() << "StallingProxy cannot listen";
        },
        Qt::BlockingQueuedConnection);
}

StallingProxy::~StallingProxy()
{
    m_thread.quit();
    m_thread.wait();
}
