#pragma once

#include <QThread>
#include <QtGlobal>
#include <atomic>

// A TCP relay on 127.0.0.1 (a free port) in front of a local server, on a
// thread of its own. After a set number of bytes from the client it goes
// silent both ways while keeping the connection open: a server that stalls
// mid-transfer, without the clean close that a client would notice at once.
class StallingProxy {
public:
    StallingProxy(quint16 targetPort, qint64 stallAfterClientBytes);
    ~StallingProxy();
    StallingProxy(const StallingProxy&) = delete;
    StallingProxy& operator=(const StallingProxy&) = delete;

    quint16 port() const { return m_port; }
    // Client bytes relayed so far, over all connections.
    qint64 relayed() const { return m_relayed.load(); }

private:
    class Relay;
    QThread m_thread;
    Relay* m_relay = nullptr; // lives on m_thread
    quint16 m_port = 0;
    std::atomic<qint64> m_relayed{0};
};
