#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <future>

class QEventLoop;

// One program per user: a launch that takes the user's lock (an flock on a
// file in a folder only the user can open, freed by the system when the
// program ends, crash included) is the program and listens on a local socket
// beside it; a later launch, which does not get the lock, only hands its open
// requests (project paths, "orvalis:" addresses) to it and ends. Only the
// lock's holder listens, removes or replaces the socket.
//
// The program listens on a thread of its own, so a later launch is served
// while the window's thread sits in a long wait. Requests are taken (and the
// launch told so) on the window's thread, only when they will be opened:
// not while the application asks whether to quit, nor once it quits; they
// are handed on once no BackgroundWork wait turns the window's loop (an open
// never starts inside another's wait).
//
// What arrives is someone else's input: a message is bounded in size, must
// come from a process of the same user, and is only a list of texts; the
// receiver checks each request before acting on it.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket's path; the lock file is beside it.
    explicit SingleInstance(const QString& serverName = defaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // A path in the user's runtime folder, else in a folder of the temporary
    // folder's made for the user; empty when neither is the user's alone.
    static QString defaultServerName();

    enum class Launch {
        Program,    // this launch holds the lock and listens
        HandedOver, // the program took the requests
        Busy,       // the program runs but did not take them in time
        NotStarted, // neither could be: failure() says why
    };
    // What a launch is: the program, or a launch that hands its requests
    // (possibly none) over. While the program starts or quits (it holds the
    // lock and does not take requests) the launch tries again until the
    // deadline: it hands them over, or becomes the program once the lock is
    // free, or is Busy.
    Launch launch(const QStringList& requests, int timeoutMs = 10000);
    // Why the launch is NotStarted, or listen() failed, in a sentence for the user.
    QString failure() const { return m_failure; }

    enum class Handover {
        Taken,       // the program took the requests
        Refused,     // the program does not take requests now (it quits)
        Busy,        // one listens but did not answer in time
        NoneRunning, // nothing listens on the socket
    };
    // Gives the requests to the program listening on the socket.
    Handover sendToRunningInstance(const QStringList& requests, int timeoutMs = 3000);
    enum class Lock { Held, HeldElsewhere, Failed };
    // Takes the user's lock, unless this object holds it; Failed (with the
    // failure) when it cannot be had at all.
    Lock takeLock();
    // Takes the lock, unless it is held, and listens; false (with the
    // failure) when another holds the lock or no listener could be started.
    // A socket file left at the name is replaced.
    bool listen();

    // The application asks whether to quit: requests are refused until the
    // answer. One that quits stops the listener (as QCoreApplication's
    // aboutToQuit does): later launches become the program once it has
    // ended, or are Busy.
    void quitAsked();
    void quitAnswered(bool quits);

    static constexpr qint64 kMaximumMessageSize = 64 * 1024;
    static constexpr qsizetype kMaximumRequests = 64;

Q_SIGNALS:
    void requestsReceived(const QStringList& requests);

private:
    void stopListening();
    void deliver();

    QString m_serverName;
    QString m_failure;
    int m_lockFile = -1;
    // Lives on the listener's thread while it listens.
    QEventLoop* m_listener = nullptr;
    std::shared_future<void> m_listenerThread;
    bool m_refusing = false;
    bool m_quitting = false;
    QList<QStringList> m_pending;
    bool m_deliveryPosted = false;
};
