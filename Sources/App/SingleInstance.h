#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <vector>

class QEventLoop;

// One program per user: a launch that takes the user's lock (an flock on a
// file in a folder only the user can open, freed by the system when the
// program ends, crash included) is the program and listens on a local socket
// beside it; a later launch, which does not get the lock, only hands its open
// requests (project paths, "orvalis:" addresses) to it and ends. Only the
// lock's holder listens, removes or replaces the socket.
//
// The lock's folder lies in the user's home folder as the password database
// names it, so that every launch of the user meets the same lock whatever its
// environment (a desktop login's runtime folder, a shell without one, another
// HOME). Where that folder cannot hold it (no entry or no home folder for the
// user, a home that cannot be written, a file system that refuses locks), the
// places that follow come from the user's id alone, never from a launch's
// environment: the system's runtime folder of the uid, where it is the
// user's and private, then one name in the system's temporary folder. The
// program holds the lock at its first place and at every later one it can,
// so a launch that sees an earlier place than the program did (a runtime
// folder made by a login since) still meets it; the log says which and why.
// A name in the temporary folder that another user took first is passed
// over for a folder of a random name beside it, which every launch of the
// user finds by its owner and mode. A socket's path holds at most 98 bytes here (the
// listener binds at a longer one first): where the folder's is too long, the
// socket lies in a folder of the temporary folder's made afresh for it, and a
// link at the socket's name says where.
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
    // A place for the lock: the folder (relative) made in a base folder that
    // must be there, 0700, its parents as needed.
    struct Place {
        QString base;
        QString folder;
        QString noBase; // why there is no base, when it is empty
        enum Base {
            Given,   // taken as it is (a home folder)
            Private, // must be a folder of the user's that only the user can open
            Shared,  // every user may make folders in it (sticky): another user's
                     // folder at the name is passed over for the user's own
                     // folders named "<folder>.XXXXXX"
        } kind = Given;
    };
    // The user's places, best first: the home folder's .local/state/Orvalis,
    // the uid's folder in the runtime folders' orvalis, the temporary
    // folder's orvalis-UID (or the user's folders beside it).
    static QList<Place> userPlaces(const QString& homeFolder = userHomeFolder(),
                                   const QString& runtimeFolders = QStringLiteral("/run/user"),
                                   const QString& temporaryFolder = QStringLiteral("/tmp"));
    // The user's lock, in the first of the places that can hold it.
    explicit SingleInstance(const QList<Place>& places = userPlaces(), QObject* parent = nullptr);
    // The socket's path; the lock file is beside it.
    explicit SingleInstance(const QString& serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The home folder of this process's user in the password database, not
    // HOME: the application's own set-up names the lock's place with it.
    static QString userHomeFolder();
    // The folder of the place made private (a folder of the user's that
    // others may open but not write in is closed); empty, with the system's
    // reason in `why`, when it cannot be.
    static QString privateFolder(const Place& place, QString* why = nullptr);
    // The place's folders that only the user can open, in the order the lock
    // is taken in them: privateFolder's, or a Shared place's own and those of
    // the user's beside it (one made under a random name where none is).
    // Each folder passed over adds why to `passedOver`.
    static QStringList privateFolders(const Place& place, QStringList* passedOver);
    // The socket's path once takeLock has settled on a place.
    QString serverName() const { return m_serverName; }

    enum class Launch {
        Program,          // this launch holds the lock and listens
        HandedOver,       // the program took the requests
        Busy,             // the program runs but did not take them in time
        WaitingForAnswer, // the program waits for the user's answer to a question
        Unreachable,      // the lock is held, but nothing listens where this launch looks
        NotStarted,       // neither could be: failure() says why
    };
    // What a launch is: the program, or a launch that hands its requests
    // (possibly none) over. While the program starts or quits, or asks the
    // user a question (it holds the lock and does not take requests), the
    // launch tries again until the deadline: it hands them over, or becomes
    // the program once the lock is free, or says what it last met.
    Launch launch(const QStringList& requests, int timeoutMs = 10000);
    // Why the launch is NotStarted, or listen() failed, in a sentence for the user.
    QString failure() const { return m_failure; }

    enum class Handover {
        Taken,       // the program took the requests
        Refused,     // the program does not take requests now (it quits)
        Waiting,     // the program waits for the user's answer to a question
        Busy,        // one listens but did not answer in time
        NoneRunning, // nothing listens on the socket
    };
    // Gives the requests to the program listening on the socket.
    Handover sendToRunningInstance(const QStringList& requests, int timeoutMs = 3000);
    enum class Lock { Held, HeldElsewhere, Failed };
    // Takes the user's lock, unless this object holds it; Failed (with the
    // failure) when it cannot be had at all.
    Lock takeLock();
    // Stands in for flock(2) (a file system that refuses locks).
    void setLockCall(std::function<int(int file, int operation)> call) { m_lockCall = std::move(call); }
    // Takes the lock, unless it is held, and listens; false (with the
    // failure) when another holds the lock or no listener could be started.
    // A socket file left at the name is replaced.
    bool listen();

    // The application asks whether to quit: launches are told to wait until
    // the answer. One that quits stops the listener (as QCoreApplication's
    // aboutToQuit does): later launches become the program once it has
    // ended, or are Unreachable.
    void quitAsked();
    void quitAnswered(bool quits);
    // Asked on the window's thread as each launch's requests arrive: while it
    // holds (a question is up) the launch is told to wait.
    void setWaitWhile(std::function<bool(const QStringList& requests)> asking) { m_waitWhile = std::move(asking); }
    // Where the question is on the screen, asked with setWaitWhile: the
    // launch told to wait puts its own box beside it, not over its buttons.
    void setQuestionArea(std::function<QRect()> area) { m_questionArea = std::move(area); }
    // Where the program said its question is, once it told this launch to
    // wait; empty where it did not say.
    QRect questionArea() const { return m_askedAt; }

    static constexpr qint64 kMaximumMessageSize = 64 * 1024;
    static constexpr qsizetype kMaximumRequests = 64;

Q_SIGNALS:
    void requestsReceived(const QStringList& requests);

private:
    void stopListening();
    void deliver();

    Lock takeUserLock();
    // The lock file `name` of the folder open as `folder`, locked; -1 with
    // the system's error otherwise.
    int lockFile(int folder, const QByteArray& name, int* error);
    void releaseLocks();
    Handover handOverAt(const QString& serverName, const QStringList& requests, int timeoutMs);

    QString m_serverName;
    QList<Place> m_places; // where the user's lock is looked for
    QStringList m_lookAt; // where a launch looks for the program, when not only at m_serverName
    std::function<int(int, int)> m_lockCall;
    QString m_failure;
    std::vector<int> m_lockFiles;
    // Lives on the listener's thread while it listens.
    QEventLoop* m_listener = nullptr;
    std::shared_future<void> m_listenerThread;
    bool m_quitAsked = false;
    bool m_quitting = false;
    std::function<bool(const QStringList&)> m_waitWhile;
    std::function<QRect()> m_questionArea;
    QRect m_askedAt;
    QList<QStringList> m_pending;
    bool m_deliveryPosted = false;
};
