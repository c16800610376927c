/*
 * Keeps an append-only journal, ".Store.xml.sent", in the shop's folder, with one compact JSON
 * object per line. Each line is flushed to disk before its call returns. start empties or creates
 * the file, and noteSending, noteMade and noteCompleted add lines through append. append also
 * keeps every written line in memory so that moveTo can rewrite them atomically in another folder
 * and carry on appending there. read parses a journal back into entries, dropping a cut-off last
 * line and lines without the ids it knows.
 */
#include "Store/PushJournal.h"

#include "Platform/AtomicFile.h"
#include "Platform/FileFailure.h"
#include "Platform/Log.h"
#include "Platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
namespace pushjournal {

// Hidden, and named unlike the temporaries of a write, which end in six
// letters or digits: no clean-up takes it for one.
const QString kFileName = QStringLiteral(".Store.xml.sent");
const QString kMade = QStringLiteral("made");
const QString kAs = QStringLiteral("as");
const QString kIncomplete = QStringLiteral("incomplete");
const QString kCompleted = QStringLiteral("completed");
// A key of its own: a reader that does not know it finds no id it knows in
// the line and passes it over.
const QString kSending = QStringLiteral("sending");
// What the create carried: the name always (null for none), the category
// when it has one. A line without the name is an older version's.
const QString kName = QStringLiteral("name");
const QString kCategory = QStringLiteral("category");

// Logs the full path but returns a message naming only the file; both give the reason for errnum.
QString notWritten(const QString& path, int errnum)
{
    logLine(QStringLiteral("Push journal not written: %1: %2").arg(path, fileFailureReason(errnum)));
    return QStringLiteral("The file \"%1\" could not be written: %2.").arg(QFileInfo(path).fileName(), fileFailureReason(errnum));
}

// The folder's entry of a new file lasts past a power cut too.
void syncFolder(const QString& folder)
{
    // O_DIRECTORY makes the open fail on anything but a folder. A folder that cannot be opened is
    // left unsynced, and no error is reported.
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}

} // namespace pushjournal
} // namespace

QString PushJournal::path(const QString& folder)
{
    return QDir(folder).filePath(pushjournal::kFileName);
}

PushJournal::PushJournal(QString folder, int handle)
    : m_folder(std::move(folder))
    , m_handle(handle)
{
}

// The moved-from journal is left with handle -1, so only one destructor closes the file.
PushJournal::PushJournal(PushJournal&& other) noexcept
    : m_folder(std::move(other.m_folder))
    , m_handle(std::exchange(other.m_handle, -1))
    , m_lines(std::move(other.m_lines))
    , m_failure(std::move(other.m_failure))
{
}

PushJournal& PushJournal::operator=(PushJournal&& other) noexcept
{
    // A self-move is skipped so that the handle is not closed under itself. Otherwise the old file
    // is closed before the other's is taken.
    if (this != &other) {
        if (m_handle >= 0)
            ::close(m_handle);
        m_folder = std::move(other.m_folder);
        m_handle = std::exchange(other.m_handle, -1);
        m_lines = std::move(other.m_lines);
        m_failure = std::move(other.m_failure);
    }
    return *this;
}

PushJournal::~PushJournal()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

// O_TRUNC drops any earlier lines, O_NOFOLLOW refuses a symbolic link at the name, and mode 0600
// applies only when the file is created. why is written on every failure, so it must not be null.
std::optional<PushJournal> PushJournal::start(const QString& folder, QString* why)
{
    const QString file = path(folder);
    if (const QString escaped = AtomicFile::confinementError(file); !escaped.isEmpty()) {
        *why = escaped;
        return std::nullopt;
    }
    const int handle = ::open(QFile::encodeName(file).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0) {
        *why = pushjournal::notWritten(file, errno);
        return std::nullopt;
    }
    // Whoever reads the shop's file reads this one with it.
    AtomicFile::keepModeOf(QDir(folder).filePath(QStringLiteral("Store.xml")), handle);
    pushjournal::syncFolder(folder);
    return PushJournal(folder, handle);
}

// Checks whether the journal could be written without changing it. An existing file is opened for
// append and closed untouched; a missing one is created exclusively and removed again. The reason
// is returned on failure.
std::optional<QString> PushJournal::probe(const QString& folder)
{
    const QString file = path(folder);
    if (const QString escaped = AtomicFile::confinementError(file); !escaped.isEmpty())
        return escaped;
    const QByteArray name = QFile::encodeName(file);
    // O_NONBLOCK keeps the open from waiting, for example on a FIFO at that name with no reader.
    int handle = ::open(name.constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // Only a missing file (ENOENT) leads to the create. Any other failure is reported with its own
    // errno.
    const bool made = handle < 0 && errno == ENOENT;
    if (made)
        handle = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0)
        return pushjournal::notWritten(file, errno);
    ::close(handle);
    if (made)
        ::unlink(name.constData());
    return std::nullopt;
}

std::optional<QString> PushJournal::noteSending(const QString& localId, const Sent& sent)
{
    // A product with no name and no category gives {"name":null,"sending":"L1"}. QJsonObject
    // writes its keys in sorted order.
    QJsonObject line{{pushjournal::kSending, localId},
                     {pushjournal::kName, sent.name ? QJsonValue(*sent.name) : QJsonValue(QJsonValue::Null)}};
    if (sent.categoryId)
        line.insert(pushjournal::kCategory, *sent.categoryId);
    return append(QJsonDocument(line).toJson(QJsonDocument::Compact));
}

std::optional<QString> PushJournal::noteMade(const QString& localId, const QString& cloudId, bool incomplete)
{
    // This gives a line such as {"as":"C9","incomplete":false,"made":"L1"}.
    const QJsonObject line{{pushjournal::kMade, localId}, {pushjournal::kAs, cloudId}, {pushjournal::kIncomplete, incomplete}};
    return append(QJsonDocument(line).toJson(QJsonDocument::Compact));
}

std::optional<QString> PushJournal::noteCompleted(const QString& cloudId)
{
    return append(QJsonDocument(QJsonObject{{pushjournal::kCompleted, cloudId}}).toJson(QJsonDocument::Compact));
}

// A failed write or sync closes the handle without setting m_failure. Every later append then
// reports a bad handle until moveTo reopens the file.
std::optional<QString> PushJournal::append(const QByteArray& text)
{
    const QString file = path(m_folder);
    if (m_handle < 0)
        return m_failure.isEmpty() ? pushjournal::notWritten(file, EBADF) : m_failure;
    const QByteArray line = text + '\n';
    // Short writes are continued and EINTR is retried until the whole line is out.
    qsizetype done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(m_handle, line.constData() + done, size_t(line.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is treated as a full disk (ENOSPC).
        if (n <= 0) {
            const int failure = n < 0 ? errno : ENOSPC;
            ::close(std::exchange(m_handle, -1));
            return pushjournal::notWritten(file, failure);
        }
        done += n;
    }
    if (::fdatasync(m_handle) != 0) {
        const int failure = errno;
        ::close(std::exchange(m_handle, -1));
        return pushjournal::notWritten(file, failure);
    }
    // A line is added to m_lines only after fdatasync succeeds, so moveTo rewrites only lines that
    // reached the disk.
    m_lines += line;
    return std::nullopt;
}

std::optional<QString> PushJournal::moveTo(const QString& folder)
{
    if (m_handle >= 0)
        ::close(std::exchange(m_handle, -1));
    m_folder = folder;
    // m_failure is cleared first so that a failure reported afterwards belongs to this move. That
    // failure is kept in m_failure and returned by every later append.
    m_failure.clear();
    const QString file = path(folder);
    {
        // On disk at once, whatever save is under way: the next line goes after these.
        const AtomicFile::Batch::Suspension now;
        if (!AtomicFile::write(file, m_lines, &m_failure))
            return m_failure;
    }
    // The new file is reopened without O_TRUNC, so the lines just written stay and new lines
    // follow them.
    m_handle = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (m_handle < 0)
        return m_failure = pushjournal::notWritten(file, errno);
    AtomicFile::keepModeOf(QDir(folder).filePath(QStringLiteral("Store.xml")), m_handle);
    pushjournal::syncFolder(folder);
    return std::nullopt;
}

std::optional<QList<PushJournal::Entry>> PushJournal::read(const QString& folder, QString* why)
{
    const QString file = path(folder);
    QList<Entry> entries;
    struct stat found {};
    // A missing journal is an empty list, not a failure. Any other result falls through to the
    // read, which reports its own error in why.
    if (::lstat(QFile::encodeName(file).constData(), &found) != 0 && errno == ENOENT)
        return entries;
    const std::optional<QByteArray> bytes = PropertyList::readBytes(file, why);
    if (!bytes)
        return std::nullopt;
    // What follows the last line's end is a line the stop cut short.
    const QList<QByteArray> lines = bytes->left(bytes->lastIndexOf('\n') + 1).split('\n');
    for (const QByteArray& text : lines) {
        const QJsonObject line = QJsonDocument::fromJson(text).object();
        if (const QString sending = line.value(pushjournal::kSending).toString(); !sending.isEmpty()) {
            // A sending entry has an empty cloud id. Its sent details are filled only when the
            // line has a name key, so older lines leave them empty.
            Entry entry{sending, QString(), false, true};
            const auto text = [&line](const QString& key) {
                const QJsonValue value = line.value(key);
                // A null or non-string value becomes none, so {"name":null} reads back as no name.
                return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
            };
            if (line.contains(pushjournal::kName))
                entry.sent = Sent{text(pushjournal::kName), text(pushjournal::kCategory)};
            entries.append(entry);
            continue;
        }
        const bool made = line.contains(pushjournal::kMade);
        // A made line gives both ids, and a completed line gives a cloud id with an empty local
        // id. incomplete defaults to false when the key is absent.
        const Entry entry{line.value(pushjournal::kMade).toString(),
                          line.value(made ? pushjournal::kAs : pushjournal::kCompleted).toString(),
                          line.value(pushjournal::kIncomplete).toBool()};
        // A made line is dropped when either id is empty. For example, {"made":"L1"} without "as"
        // gives no entry.
        if (!entry.cloudId.isEmpty() && (!made || !entry.localId.isEmpty()))
            entries.append(entry);
    }
    return entries;
}
