/*
 * Keeps, per project, which files have edits not yet on disk and why their writes failed. Each
 * record joins a static list when it is made and leaves it when it is destroyed. The static note
 * calls find the first record whose folder holds a path and pass on the path's name inside that
 * folder. Edit numbers rise across all files of a record, and a file is unsaved while its last
 * edit is above the highest edit landed.
 */
#include "App/UnsavedFiles.h"


#include <QDir>
#include <QFileInfo>
#include <QList>
#include <algorithm>

const QString UnsavedFiles::settingsFile = QStringLiteral("Settings");

namespace {
namespace unsavedfiles {

QList<UnsavedFiles*>& liveRecords()
{
    static QList<UnsavedFiles*> records;
    return records;
}

// The folder itself as the system names it: a project opened through a
// link and a file named by its real path are one.
QString realFolder(const QString& folder)
{
    // canonicalFilePath is empty for a path that does not exist, so an absent folder falls back to
    // its cleaned absolute path.
    const QString real = QFileInfo(folder).canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : real;
}

// The file's path inside folder, or empty when it lies elsewhere.
QString inside(const QString& folder, const QString& path)
{
    if (folder.isEmpty())
        return {};
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
    // The slash keeps a sibling out: /p/Res2/x does not start with /p/Res/.
    if (clean.startsWith(base))
        return clean.mid(base.size());
    const QFileInfo file(clean);
    const QString realBase = realFolder(folder) + QLatin1Char('/');
    // Only the file's folder is resolved, so a file not written yet still matches through the real
    // path of its folder.
    const QString realPath = realFolder(file.absolutePath()) + QLatin1Char('/') + file.fileName();
    return realPath.startsWith(realBase) ? realPath.mid(realBase.size()) : QString();
}

}
}

UnsavedFiles::UnsavedFiles(std::function<QString()> folder)
    : m_folder(std::move(folder))
{
    unsavedfiles::liveRecords().append(this);
}

UnsavedFiles::~UnsavedFiles()
{
    unsavedfiles::liveRecords().removeAll(this);
}

QString UnsavedFiles::nameOf(const QString& path) const
{
    return unsavedfiles::inside(m_folder(), path);
}

UnsavedFiles* UnsavedFiles::holding(const QString& path)
{
    for (UnsavedFiles* record : unsavedfiles::liveRecords())
        if (!record->nameOf(path).isEmpty())
            return record;
    return nullptr;
}

quint64 UnsavedFiles::noteEdit(const QString& path)
{
    UnsavedFiles* record = holding(path);
    // 0 is never an edit number, as numbering starts at 1.
    return record ? record->edit(record->nameOf(path)) : 0;
}

quint64 UnsavedFiles::lastEditOf(const QString& path)
{
    const UnsavedFiles* record = holding(path);
    return record ? record->lastEdit(record->nameOf(path)) : 0;
}

void UnsavedFiles::noteLanded(const QString& path, quint64 edit)
{
    if (UnsavedFiles* record = holding(path))
        record->landed(record->nameOf(path), edit);
}

bool UnsavedFiles::noteFailed(const QString& path, const Error& error)
{
    UnsavedFiles* record = holding(path);
    return !record || record->failed(record->nameOf(path), error);
}

quint64 UnsavedFiles::edit(const QString& file)
{
    // Edits to Store.xml then Settings get 1 and 2; the counter belongs to the record, not to the
    // file.
    m_lastEdit[file] = ++m_edits;
    m_touched = true;
    changed();
    return m_edits;
}

quint64 UnsavedFiles::lastEdit(const QString& file) const
{
    return m_lastEdit.value(file);
}

void UnsavedFiles::landed(const QString& file, quint64 edit)
{
    land(file, edit);
    changed();
}

void UnsavedFiles::land(const QString& file, quint64 edit)
{
    quint64& landed = m_landed[file];
    // A write that lands late with an older copy never lowers what is on disk: landed 5, then 3,
    // stays 5.
    landed = std::max(landed, edit);
    // The failure said before no longer holds once everything is on disk.
    if (!unsaved(file))
        m_failure.remove(file);
}

bool UnsavedFiles::failed(const QString& file, const Error& error)
{
    const auto it = m_failure.constFind(file);
    const bool first = it == m_failure.cend();
    // The same reason again is no newer: it keeps its place among the reasons.
    const bool again = !first && it->error.description == error.description;
    // A new reason takes the next order; the same text again keeps its old one.
    m_failure.insert(file, Failure{error, again ? it->order : ++m_failures});
    changed();
    // First only when no failure is kept; land() drops it once the file is saved, so the next
    // failure starts a new run.
    return first;
}

void UnsavedFiles::landedAll(const Edits& edits)
{
    for (auto it = edits.cbegin(); it != edits.cend(); ++it)
        land(it.key(), it.value());
    changed();
}

void UnsavedFiles::failedAll(const Error& error)
{
    // All files share one order, so they count as a single, newest failure.
    const quint64 order = ++m_failures;
    for (auto it = m_lastEdit.cbegin(); it != m_lastEdit.cend(); ++it)
        if (unsaved(it.key()))
            m_failure.insert(it.key(), Failure{error, order});
    changed();
}

bool UnsavedFiles::unsaved(const QString& file) const
{
    // Unknown names read 0: last edit 4 with landed 3 is unsaved, 4 with 4 is not.
    return m_lastEdit.value(file) > m_landed.value(file);
}

bool UnsavedFiles::unsaved() const
{
    for (auto it = m_lastEdit.cbegin(); it != m_lastEdit.cend(); ++it)
        if (unsaved(it.key()))
            return true;
    return false;
}

std::optional<Error> UnsavedFiles::failure() const
{
    const Failure* latest = nullptr;
    for (auto it = m_failure.cbegin(); it != m_failure.cend(); ++it)
        if (unsaved(it.key()) && (!latest || it->order > latest->order))
            latest = &it.value();
    if (!latest)
        return std::nullopt;
    return latest->error;
}

QStringList UnsavedFiles::failures() const
{
    QList<const Failure*> held;
    for (auto it = m_failure.cbegin(); it != m_failure.cend(); ++it)
        if (unsaved(it.key()))
            held.append(&it.value());
    // Newest first, so the first copy of each description kept below is its newest.
    std::sort(held.begin(), held.end(), [](const Failure* a, const Failure* b) { return a->order > b->order; });
    QStringList reasons;
    for (const Failure* failure : std::as_const(held))
        if (!reasons.contains(failure->error.description))
            reasons.append(failure->error.description);
    return reasons;
}

std::optional<Error> UnsavedFiles::failure(const QString& file) const
{
    if (!unsaved(file) || !m_failure.contains(file))
        return std::nullopt;
    return m_failure.value(file).error;
}

void UnsavedFiles::changed()
{
    ++m_changes;
    if (m_onChange)
        m_onChange();
}
