#pragma once

#include <QList>
#include <QString>
#include <optional>

// What a push made in the online store, noted record by record in a small
// file beside the shop's own (".Store.xml.sent"), each line on disk before
// the next call of the push goes out. The shop's file, written as the push
// starts, notes every record pushed as unsent; a program ended midway (a
// kill, a logout) leaves that file and these lines, and the next read of the
// shop applies them: what the online store received is known, the rest is
// still to be sent, and nothing is made twice. Rewriting the whole shop per
// record instead would make a push quadratic in the shop's size.
//
// One line a record, appended whole or torn at its end: a torn last line is
// passed over, and so is a line of a kind the reader does not know. A create
// call is noted before it goes out, with the name (and category) it carries:
// a record noted so, and not made in a later line, may be in the online store
// though its answer was never read, under that name whatever the project
// calls it since.
class PushJournal {
public:
    // What a create call carried that finds its record in the online store.
    struct Sent {
        std::optional<QString> name;
        std::optional<QString> categoryId;
        bool operator==(const Sent&) const = default;
    };
    struct Entry {
        // The record made under the online store's id (the product needing
        // its completion when incomplete); empty: the product of cloudId
        // was completed.
        QString localId;
        QString cloudId;
        bool incomplete = false;
        // The create call of localId was about to go out (no cloudId),
        // carrying sent; nothing when the line does not say (an older one).
        bool sending = false;
        std::optional<Sent> sent;
    };

    static QString path(const QString& folder);

    // A new journal in the folder, in place of any there, owner-only unless
    // the shop's file is shared (it takes that file's mode and group). Why
    // it could not be made, or nothing.
    static std::optional<PushJournal> start(const QString& folder, QString* why);
    // Why start() would fail in the folder now, or nothing. The folder is
    // left as it was: a journal there is opened untouched; one made for the
    // try is removed at once (left by a stop in between, it is empty, and an
    // empty journal notes nothing).
    static std::optional<QString> probe(const QString& folder);
    PushJournal(PushJournal&& other) noexcept;
    PushJournal& operator=(PushJournal&& other) noexcept;
    PushJournal(const PushJournal&) = delete;
    PushJournal& operator=(const PushJournal&) = delete;
    ~PushJournal();

    const QString& folder() const { return m_folder; }
    // The line on disk, or why not; after a failure the journal takes no
    // more lines (a torn one would swallow the next).
    std::optional<QString> noteSending(const QString& localId, const Sent& sent);
    std::optional<QString> noteMade(const QString& localId, const QString& cloudId, bool incomplete);
    std::optional<QString> noteCompleted(const QString& cloudId);
    // The journal goes on in another folder, where the shop's file now is:
    // the lines so far are written there whole, in place of any journal
    // there (a copy of this one may lack the latest), and the next follow
    // them. Why not, or nothing; after a failure it takes no more lines,
    // each refused for that reason.
    std::optional<QString> moveTo(const QString& folder);

    // The folder's journal, in order: empty when there is none; nothing, and
    // why, when it is there but could not be read whole.
    static std::optional<QList<Entry>> read(const QString& folder, QString* why);

private:
    PushJournal(QString folder, int handle);
    std::optional<QString> append(const QByteArray& line);

    QString m_folder;
    int m_handle = -1;
    // Every line on disk so far, for a move: the folder it was written in
    // may be gone by then.
    QByteArray m_lines;
    QString m_failure;
};
