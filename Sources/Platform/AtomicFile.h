#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QFile;
class QIODevice;

// Files written whole: the bytes go to a hidden temporary file beside the
// target, flushed to disk, then renamed over the target. A new file is open
// to its owner and group as far as the umask allows, never to others (0660
// less the umask, in the folder's group where the folder is setgid); one that
// replaces a file takes that file's mode but for others' rights, and its
// group where this user may give it. Where the file system refuses locks,
// files are written all the same (see removeStaleTemporaries).
// The rename replaces whatever sits at the target, a symbolic link included,
// and never writes through one. A failed write leaves the old file as it was.
class AtomicFile {
public:
    // While a batch is open on this thread, written files wait under their
    // temporary names and are renamed together by commit(), so the files of
    // one save are all old or all new but for the moment of the renames; a
    // rename that fails puts back the files renamed before it.
    // A batch that ends without commit() removes what it held. Batches nest:
    // the outermost open one commits. Of two writes of one file, on whatever
    // threads, the one written last stays: a file written outside any batch
    // while a copy of it waits in one is the newer, and the waiting copy is
    // dropped; a batch drops the older copies waiting in other batches.
    // A commit of more than one file first leaves a record of itself beside
    // them, so that the next open (recoverCommits) completes or undoes one
    // that a stopped program left midway. A put-back that fails keeps the old
    // file's copy and says where it is.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Ends the batch; the files it held are in place when it returns true.
        bool commit(QString* error = nullptr);

        // A file written under its temporary name, waiting for its rename.
        struct StagedFile {
            QString temporary;
            QString target;
            // The contents' hash, taken as they were written.
            QByteArray hash;
        };
        // Whether a batch is open on this thread.
        static bool isOpen();
        // Takes the files waiting in this thread's open batch out of it, still
        // held: a large file of a save written on a worker thread, handed to
        // the batch of the thread that renames the save's files together.
        static QList<StagedFile> takeStaged();
        // Puts files taken from another thread's batch into this thread's
        // open batch, or renames them into place now when none is open.
        static bool adoptStaged(const QList<StagedFile>& files, QString* error = nullptr);
        // The file at `path` leaves once this thread's open batch has put its
        // files in place, as part of its commit: a save that stops midway is
        // completed with it at the next open. False, and nothing done, when no
        // batch is open.
        static bool removeOnCommit(const QString& path);

        // While one lives, this thread's batch is set aside: writes land at
        // once. A wait that turns the event loop in the middle of a save holds
        // one, so that work of others run meanwhile does not join the save.
        class Suspension {
        public:
            Suspension();
            ~Suspension();
            Suspension(const Suspension&) = delete;
            Suspension& operator=(const Suspension&) = delete;

        private:
            int m_depth;
            QList<StagedFile> m_staged;
            QStringList m_removals;
        };

    private:
        bool m_outermost;
        bool m_open = true;
    };

    // Holds a folder as it lies now: while one lives, a write below the
    // folder is refused when the folder is no longer the one held at its path
    // (moved away, or its disk taken out), or when it, or one between it and
    // the file, has since been swapped for a link or its link pointed
    // elsewhere (by a sync tool or another program), which would make the
    // write land elsewhere. Links already there when it was first held are
    // followed as they were. A file is below the folder by the path the folder
    // was held under or by where either really lies. One folder may be held
    // by several owners; the first one's `whenGone` is what a write is told
    // once the folder is gone (a plain message when empty).
    class Confinement {
    public:
        Confinement() = default;
        explicit Confinement(const QString& folder, const QString& whenGone = QString());
        ~Confinement();
        Confinement(Confinement&& other) noexcept;
        Confinement& operator=(Confinement&& other) noexcept;
        Confinement(const Confinement&) = delete;
        Confinement& operator=(const Confinement&) = delete;

    private:
        QString m_folder;
    };

    // Why a file may not be written or removed at `path` under the held
    // folders (the held folder gone from its path, the file's folder missing,
    // or moved by a link), or empty. Copies and removals made outside write()
    // and folders made on demand ask it first.
    static QString confinementError(const QString& path);
    // Whether a held folder that `folder` lies in (or is) is no longer the
    // one held at its path: moved, renamed, or another folder put in its place.
    static bool heldFolderReplaced(const QString& folder);

    // Where a file really lies: its folder with every link resolved, then its
    // name. Paths that name one file compare equal this way.
    static QString realPath(const QString& path);

    static bool write(const QString& path, const QByteArray& data, QString* error = nullptr);
    // The same for contents written piece by piece by `produce`, which returns
    // false when a write of its failed: large files need not be held whole.
    static bool write(const QString& path, const std::function<bool(QIODevice&)>& produce, QString* error = nullptr);

    // The file open at handle takes the mode of the file at target but for
    // others' rights, and its group where this user may give it (else no
    // group rights), as a file a write replaces does; with no file at target
    // it stays as it was made.
    static void keepModeOf(const QString& target, int handle);

    // New files and folders of a project are made for its owner and group
    // alone, as far as the umask allows: the settings can hold a site
    // password. In a folder a group shares (setgid) they take its group, a
    // folder the setgid bit too. openNew opens `file`, which must not exist,
    // for writing; both leave errno set when they fail.
    static bool openNew(QFile& file);
    static bool makeFolder(const QString& path);

    // A new file "<path>" and six letters or digits, owner-only, open for
    // reading and writing, held as write() holds its temporaries: its name is
    // in this program's list of its folder before it exists. -1, with errno
    // set, when it cannot be made or its name cannot be listed.
    static int createTemporary(const QString& path, QString* made);
    // Lets go of a file createTemporary made, once it is renamed or removed.
    static void releaseCreated(const QString& path);

    // Removes, under `folder` and its subfolders, the temporaries that writes
    // of ours left when the program was stopped midway: the files (and the
    // ".previous" links a batch makes of them) that a list of names a
    // stopped program of this user left beside them names. A file that a
    // running program's list names is a write in flight and stays, and so
    // does any file no list names: a user's own hidden file named alike.
    // A list that cannot be locked (a file system that refuses locks) counts
    // as a running program's: what it names stays. Links are not followed.
    // Gives how many were removed.
    // Temporaries and kept copies that the record of an unfinished commit
    // still names are left for recoverCommits(); while one cannot be read,
    // nothing is removed.
    static int removeStaleTemporaries(const QString& folder);

    // What recoverCommits did: a line for each commit it completed or undid,
    // and, in the user's words, each one it left unfinished or could not
    // read, saying where the older copies are; and for each of those, in a
    // few words, the files it names (or that its record cannot be read).
    struct Recovery {
        QStringList settled;
        QStringList unsettled;
        QStringList unsettledBriefly;
    };

    // Settles, under `folder`, the commits that a stopped program left
    // midway: each is completed when all its new files are there, or else
    // undone from the copies it kept, so that its files are all new or all
    // old; only then do those copies go. Called on open, before the clean-up
    // of stale temporaries. Gives how many were settled. A commit whose
    // files are neither clearly all new nor clearly old is left as it is,
    // or, given `olderCopies`, retired with its copies moved to that folder
    // (made beside the project); where that folder cannot take them, they
    // stay, and the user is told so once. Either way, a file of the project
    // that the stop left missing gets its old file back first, or else its
    // new one, in that first open only: one missing later was removed since.
    static int recoverCommits(const QString& folder, Recovery* report = nullptr, const QString& olderCopies = {});

    // Moves a file that cannot be read out of the way of the next write, to
    // "<path>.unreadable" (or "-2", "-3" ... when taken), never over an
    // earlier copy. Gives where it went.
    static bool setAside(const QString& path, QString* movedTo = nullptr);

    // For tests: a hook called before each link or rename that a commit or a
    // recovery makes; a step for which it gives an errno value fails with it.
    enum class Step { Keep, MoveAside, Place, PutBack };
    using StepHook = int (*)(Step step, const QString& from, const QString& to);
    static void setStepHookForTesting(StepHook hook);
};
