#include "BackOffice/LocalDBManager.h"

#include "App/UnsavedFiles.h"
#include "Extensions/StringExtensions.h"
#include "Platform/AtomicFile.h"
#include "Platform/BackgroundWork.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/MainThread.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <new>

const QString LocalDBManager::fileName = QStringLiteral("Database.xml");

namespace {
namespace localdb {

const QString kDomain = QStringLiteral("LocalDBManager");
const QString kVersion = QStringLiteral("Version");
const QString kTables = QStringLiteral("Tables");
// The version of the file we write; the older 100 is not read.
const qint64 kWrittenVersion = 200;
const qint64 kOldVersion = 100;

enum Code { Unreadable = 1, NoFolder = 2, NotSaved = 3 };

QString databaseFile(const QString& folder)
{
    return QFileInfo(QDir(folder).filePath(LocalDBManager::fileName)).absoluteFilePath();
}

// A dictionary read in the file's order is either kind.
bool holdsDictionary(const QVariant& value)
{
    return PropertyList::orderedDictionary(value) || value.typeId() == QMetaType::QVariantMap;
}

QVariantMap shallowMap(const QVariant& value)
{
    if (const PropertyList::OrderedDictionary* ordered = PropertyList::orderedDictionary(value))
        return ordered->values;
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

Error notSaved(const QString& why)
{
    logLine(QStringLiteral("Database File not saved"));
    return Error{kDomain, NotSaved, Localized("DATABASE_FILE_NOT_SAVED").arg(why)};
}

// Tables made from their dictionaries; touches no shared state, so it may run on any thread.
QList<LocalDBTablePtr> tablesOf(const QVariantList& dictionaries)
{
    QList<LocalDBTablePtr> tables;
    for (const QVariant& entry : dictionaries) {
        if (!holdsDictionary(entry))
            continue;
        auto table = std::make_shared<LocalDBTable>();
        table->initWithDictionary(shallowMap(entry));
        tables.append(table);
    }
    return tables;
}

} // namespace localdb
} // namespace

LocalDBManager& LocalDBManager::sharedManager()
{
    static LocalDBManager manager;
    return manager;
}

LocalDBManager::~LocalDBManager()
{
    // The last edits before the program ends are written, never dropped.
    // Quit waits for them already; this is for an end that did not ask.
    if (m_saving.job.valid())
        m_saving.job.wait();
    if (m_nextSave) {
        QString why;
        if (!PropertyList::write(savedDatabase(m_nextSave->copy), m_nextSave->file, &why))
            logLine(QStringLiteral("Database File not saved: %1").arg(why));
    }
}

std::optional<Error> LocalDBManager::loadDatabaseWithPath(const QString& folder)
{
    // The edits of the project before are on disk before anything is read.
    waitForBackgroundSave();
    const QString file = localdb::databaseFile(folder);
    if (!QFileInfo::exists(file)) {
        m_path = folder;
        return std::nullopt;
    }
    // A file not read before is read again: should that fail too, the
    // catalogs made meanwhile stay as they are.
    const bool again = m_notRead.contains(file);
    enum { Read, Unreadable, NotADatabase, OldVersion } outcome = Read;
    QString why;
    QList<LocalDBTablePtr> tables;
    bool started = false;
    bool outOfMemory = false;
    // Its bytes could not be had (permissions, an I/O error): it may be whole.
    bool notReached = false;
    // The path and the tables change together, once the file is read: a save
    // asked for meanwhile writes the tables in memory where they belong, and
    // never over the file being read.
    m_loading.insert(file);
    // Memory running out in the read is caught there, but not in the window's
    // drawing meanwhile: a read without room is not begun, as if memory had run out.
    if (!PropertyList::roomToRead(file, PropertyList::ReadFor::Catalogs)) {
        logLine(QStringLiteral("Database File not read: too little address space left"));
        outOfMemory = true;
    }
    // The file is read, made into tables and its tree let go off the window's thread.
    const std::optional<QString> failed = outOfMemory ? std::optional<QString>(Localized("BackgroundWorkOutOfMemory"))
                                                      : BackgroundWork::run(Localized(QStringLiteral("DATABASE_FILE_LOADING")), [&, file] {
        started = true;
        try {
            const std::optional<QVariant> root = PropertyList::read(file, &why, PropertyList::KeyOrder::File, &notReached);
            if (!root) {
                outcome = Unreadable;
                return;
            }
            if (!localdb::holdsDictionary(*root)) {
                outcome = NotADatabase;
                return;
            }
            const QVariantMap top = localdb::shallowMap(*root);
            // Tables of the old version are laid out otherwise: they are not taken.
            if (top.value(localdb::kVersion).toLongLong() == localdb::kOldVersion) {
                outcome = OldVersion;
                return;
            }
            const QVariant list = top.value(localdb::kTables);
            tables = localdb::tablesOf(list.typeId() == QMetaType::QVariantList ? list.toList() : QVariantList());
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
            throw;
        }
    }, file);
    m_loading.remove(file);
    if (failed) {
        outcome = Unreadable;
        why = *failed;
    }
    m_path = folder;
    switch (outcome) {
    case Unreadable: {
        if (!again)
            m_tables.clear();
        // Only a file read to its end and found no property list is
        // damaged: a read that memory stopped, that no worker could start or
        // that could not have the file's bytes says nothing of the file.
        QString notRead;
        if (failed && outOfMemory)
            notRead = QStringLiteral("DATABASE_FILE_NOT_READ_FOR_MEMORY");
        else if (failed && !started)
            notRead = QStringLiteral("DATABASE_FILE_NOT_READ_NO_WORKER");
        else if (failed || notReached)
            notRead = QStringLiteral("DATABASE_FILE_NOT_READ_NOT_OPENED");
        // Read whole and no property list: said in the user's words, the parser's after them.
        if (notRead.isEmpty())
            why = Localized("DATABASE_FILE_DAMAGED").arg(PropertyList::clause(why));
        return unreadable(file, why, notRead, notReached);
    }
    case NotADatabase:
        if (!again)
            m_tables.clear();
        return unreadable(file, Localized("DATABASE_FILE_NOT_A_DATABASE"));
    case OldVersion:
        return unreadable(file, Localized("DATABASE_FILE_OLD_VERSION"));
    case Read:
        break;
    }
    m_tables = std::move(tables);
    m_unreadableFiles.remove(file);
    m_notRead.remove(file);
    // The tables are the file's now: nothing of theirs waits to be written.
    m_failure.reset();
    return std::nullopt;
}

void LocalDBManager::leaveDatabase()
{
    // What was asked for is written first, from the tables it was asked for.
    waitForBackgroundSave();
    m_tables.clear();
    m_path.clear();
    m_notRead.clear();
    m_unreadableFiles.clear();
    // The user left without what could not be saved: it is not the next project's to ask about.
    m_failure.reset();
}

std::optional<Error> LocalDBManager::unreadable(const QString& file, const QString& why, const QString& notRead,
                                                bool notOpened)
{
    // A file not read before and refused again leaves the catalogs in memory as they were.
    const bool kept = m_notRead.contains(file);
    if (!notRead.isEmpty()) {
        m_notRead.insert(file, notRead);
        m_unreadableFiles.remove(file);
    } else {
        m_unreadableFiles.insert(file);
        m_notRead.remove(file);
    }
    logLine(QStringLiteral("Database File not loaded: %1").arg(why));
    // The reason sits in brackets inside a sentence: no full stop of its own.
    const QString reason = why.endsWith(QLatin1Char('.')) ? why.chopped(1) : why;
    // Not opened: the reason names the file itself.
    if (notOpened && !kept)
        return Error{localdb::kDomain, localdb::Unreadable, Localized("DATABASE_FILE_NOT_OPENED").arg(reason)};
    const QString said = kept ? QStringLiteral("DATABASE_FILE_UNREADABLE_AGAIN") : QStringLiteral("DATABASE_FILE_UNREADABLE");
    return Error{localdb::kDomain, localdb::Unreadable, Localized(said).arg(QFileInfo(file).fileName(), reason)};
}

std::optional<Error> LocalDBManager::saveDatabaseWithPath(const QString& folder)
{
    if (folder.isEmpty()) {
        logLine(QStringLiteral("Database File not saved"));
        return Error{localdb::kDomain, localdb::NoFolder, Localized("DATABASE_FILE_NO_FOLDER")};
    }
    const QString file = localdb::databaseFile(folder);
    std::optional<Error> error = saveInPlace(file);
    // Kept whoever asked for the save (who says it): leaving the project
    // asks about it with this reason.
    if (error) {
        keepFailure(file, *error);
        UnsavedFiles::noteFailed(file, *error);
    } else if (!AtomicFile::Batch::isOpen()) {
        // Staged in a save's batch, the file is not on disk before the commit.
        forgetFailure(file);
    }
    return error;
}

std::optional<Error> LocalDBManager::saveInPlace(const QString& file)
{
    if (m_loading.contains(file))
        return localdb::notSaved(Localized(QStringLiteral("DATABASE_FILE_BEING_READ")));
    if (m_notRead.contains(file) && QFileInfo::exists(file)) {
        // The file may hold every catalog: what memory holds is not written
        // over it, nor is it set aside, until it is read.
        if (m_tables.isEmpty())
            return std::nullopt;
        return localdb::notSaved(Localized(m_notRead.value(file)));
    }
    if (m_unreadableFiles.contains(file) && QFileInfo::exists(file)) {
        // An empty database says nothing the unreadable file does not: leave it be.
        if (m_tables.isEmpty())
            return std::nullopt;
        QString aside;
        if (!AtomicFile::setAside(file, &aside))
            return localdb::notSaved(Localized("DATABASE_FILE_NOT_SET_ASIDE").arg(file));
        logLine(QStringLiteral("Unreadable Database File kept as %1").arg(aside));
        // Said once, with where it now is: the user's catalogs may be in it.
        NotificationCenter::defaultCenter().post(QStringLiteral("FileSetAside"), nullptr,
                                                 {{QStringLiteral("text"), Localized("DATABASE_FILE_SET_ASIDE").arg(aside)}});
    }
    // What waits is dropped: the tables are written as they are now, after
    // any save of the file under way. That one's outcome no longer counts:
    // this newer write's is the one kept and said.
    m_nextSave.reset();
    if (m_saving.file == file)
        m_saving.outcome = nullptr;
    QString why;
    bool written = false;
    // The worker makes the file's tree from a copy of the tables taken here:
    // answers and timers run during the wait and may change the tables.
    const DatabaseCopy copy = savedCopy();
    const quint64 edit = UnsavedFiles::lastEditOf(file);
    const std::optional<QString> failed = BackgroundWork::run(
        Localized(QStringLiteral("DATABASE_FILE_SAVING")),
        [&] { written = PropertyList::write(savedDatabase(copy), file, &why); }, file);
    settleEndedSave();
    if (failed)
        return localdb::notSaved(*failed);
    if (!written)
        return localdb::notSaved(why);
    m_unreadableFiles.remove(file);
    m_notRead.remove(file);
    // A file of a save's batch lands with the batch; the save says so.
    if (!AtomicFile::Batch::isOpen())
        UnsavedFiles::noteLanded(file, edit);
    return std::nullopt;
}

std::optional<Error> LocalDBManager::quickSave()
{
    return saveDatabaseWithPath(m_path);
}

bool LocalDBManager::notRead() const
{
    if (m_path.isEmpty())
        return false;
    const QString file = localdb::databaseFile(m_path);
    return m_notRead.contains(file) && QFileInfo::exists(file);
}

std::optional<Error> LocalDBManager::readAgain()
{
    return loadDatabaseWithPath(m_path);
}

LocalDBManager::DatabaseCopy LocalDBManager::savedCopy() const
{
    DatabaseCopy copy;
    copy.reserve(m_tables.size());
    for (const LocalDBTablePtr& table : m_tables)
        copy.append(table->savedCopy());
    return copy;
}

QVariantMap LocalDBManager::savedDatabase(const DatabaseCopy& copy)
{
    QVariantList tables;
    tables.reserve(copy.size());
    for (const LocalDBTable::SavedCopy& table : copy)
        tables.append(LocalDBTable::savedTable(table));
    return {{localdb::kVersion, localdb::kWrittenVersion}, {localdb::kTables, tables}};
}

void LocalDBManager::saveInBackground()
{
    // Between two projects the tables are no project's: nothing is written.
    if (m_path.isEmpty()) {
        logLine(QStringLiteral("Database File not saved: no project holds the catalogs"));
        return;
    }
    const QString file = localdb::databaseFile(m_path);
    // Every background save follows an edit of the catalogs.
    const quint64 edit = UnsavedFiles::noteEdit(file);
    // An unreadable file is set aside first, and a file being read or not
    // read for lack of memory reported: they belong to the save made in place.
    if (m_unreadableFiles.contains(file) || m_notRead.contains(file) || m_loading.contains(file)) {
        if (std::optional<Error> error = saveInPlace(file))
            backgroundSaveFailed(file, *error);
        else
            forgetFailure(file);
        return;
    }
    settleEndedSave();
    // One waiting for another file goes first: only one may wait.
    if (m_nextSave && m_nextSave->file != file)
        waitForBackgroundSave();
    DatabaseCopy copy = savedCopy();
    // While one is written, the next waits for it, and a newer one takes
    // the waiting one's place: the older tables are never written last.
    if (m_nextSave || saveRunning()) {
        m_nextSave = WaitingSave{file, std::move(copy), edit};
        return;
    }
    startBackgroundSave(file, std::move(copy), edit);
}

void LocalDBManager::startBackgroundSave(const QString& file, DatabaseCopy copy, quint64 edit)
{
    auto outcome = std::make_shared<SaveOutcome>();
    m_saving.file = file;
    m_saving.outcome = outcome;
    m_saving.edit = edit;
    m_saving.job = BackgroundWork::start(file, [file, outcome, copy = std::move(copy)]() mutable {
        if (const std::optional<QString> failed = BackgroundWork::failureOf(
                [&] { outcome->written = PropertyList::write(savedDatabase(copy), file, &outcome->why); }))
            outcome->why = *failed;
        // Let go here: a hundred thousand records take a while to free.
        copy = {};
        if (!outcome->written)
            logLine(QStringLiteral("Database File not saved: %1").arg(outcome->why));
        // Posted before this job has quite ended: the main thread waits out
        // its last instructions, if it is still the save under way.
        MainThread::post([outcome] {
            LocalDBManager& manager = sharedManager();
            if (manager.m_saving.outcome != outcome)
                return;
            manager.m_saving.job.wait();
            manager.settleEndedSave();
        });
    }, [outcome](const QString& why) {
        // No worker could start: the save failed, with that reason, and is settled as one that ended.
        outcome->why = why;
        MainThread::post([] { sharedManager().settleEndedSave(); });
    });
}

bool LocalDBManager::saveRunning() const
{
    return m_saving.job.valid() && m_saving.job.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void LocalDBManager::settleEndedSave()
{
    if (!m_saving.job.valid() || saveRunning())
        return;
    const std::shared_ptr<SaveOutcome> outcome = std::exchange(m_saving.outcome, nullptr);
    const QString file = m_saving.file;
    const quint64 edit = m_saving.edit;
    m_saving = {};
    if (outcome) {
        if (!outcome->written) {
            backgroundSaveFailed(file, localdb::notSaved(outcome->why));
        } else {
            forgetFailure(file);
            UnsavedFiles::noteLanded(file, edit);
        }
    }
    if (m_nextSave) {
        WaitingSave next = std::move(*m_nextSave);
        m_nextSave.reset();
        startBackgroundSave(next.file, std::move(next.copy), next.edit);
    }
}

void LocalDBManager::backgroundSaveFailed(const QString& file, const Error& error)
{
    // A save into a folder the catalogs have left since (a never-saved
    // project's temporary one, given its place meanwhile) failed no file the
    // user has: nothing to say.
    if (!m_path.isEmpty() && file != localdb::databaseFile(m_path)) {
        logLine(QStringLiteral("A catalog save into a folder no longer used failed: %1").arg(error.description));
        return;
    }
    // Said once, until a save of the file succeeds again: edits in a row
    // that fail alike make one alert.
    const bool first = keepFailure(file, error);
    if (UnsavedFiles::noteFailed(file, error) && first && m_failureHandler)
        m_failureHandler(error);
}

bool LocalDBManager::keepFailure(const QString& file, const Error& error)
{
    const bool first = !m_failure || m_failure->first != file;
    m_failure.emplace(file, error);
    return first;
}

void LocalDBManager::forgetFailure(const QString& file)
{
    if (m_failure && m_failure->first == file)
        m_failure.reset();
}

bool LocalDBManager::backgroundSaveUnderWay() const
{
    return m_nextSave || m_saving.job.valid();
}

std::optional<Error> LocalDBManager::waitForBackgroundSave()
{
    if (backgroundSaveUnderWay()) {
        BackgroundWork::waitUntil(Localized(QStringLiteral("DATABASE_FILE_SAVING")), [this] {
            // The one that waited goes as soon as the one before has ended.
            settleEndedSave();
            return !backgroundSaveUnderWay();
        });
    }
    return backgroundFailure();
}

std::optional<Error> LocalDBManager::backgroundFailure() const
{
    // Another project's failure is not this one's.
    if (!m_failure || m_path.isEmpty() || m_failure->first != localdb::databaseFile(m_path))
        return std::nullopt;
    return m_failure->second;
}

namespace {
namespace localdbbytes {
// A record's "<dict>" and "</dict>" with their indents and its key in the
// table's index, and per value "<key>", "</key>", "<string>", "</string>" and
// the indents, measured on written files and rounded up: the sum bounds them.
constexpr qint64 kRecordBytes = 48;
constexpr qint64 kValueBytes = 44;

// The bytes the property-list writer puts for a text: its UTF-8, with "&"
// and CR as five-byte references and "<" and ">" as four-byte ones.
qint64 writtenTextBytes(QStringView text)
{
    qint64 bytes = text.size();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Two bytes from U+0080, three from U+0800; a surrogate pair is four.
        bytes += qint64(u >= 0x80) + qint64(u >= 0x800) - qint64(u >= 0xD800 && u <= 0xDFFF);
        bytes += 4 * qint64(u == '&' || u == '\r') + 3 * qint64(u == '<' || u == '>');
    }
    return bytes;
}

// A value's text as written, beyond the tags and indents counted per value.
qint64 writtenValueBytes(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return writtenTextBytes(value.toString());
    case QMetaType::QByteArray: {
        // Base64 in lines of 68 characters, each with its indent and line break.
        constexpr qint64 lineExtra = 16;
        const qint64 base64 = (value.toByteArray().size() + 2) / 3 * 4;
        return base64 + (base64 / 68 + 1) * lineExtra;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        qint64 bytes = 0;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            bytes += kValueBytes + writtenTextBytes(it.key()) + writtenValueBytes(it.value());
        return bytes;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        qint64 bytes = 0;
        for (const QVariant& item : value.toList())
            bytes += kValueBytes + writtenValueBytes(item);
        return bytes;
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QDateTime:
        // The longest integer, real or date written is 24 characters.
        return 24;
    default:
        // Anything else goes out as its text.
        return writtenTextBytes(value.toString());
    }
}

} // namespace localdbbytes
} // namespace

qint64 LocalDBManager::fileBytesOfRecords(const CatalogItemList& records)
{
    qint64 bytes = 0;
    for (const CatalogItemPtr& record : records) {
        bytes += localdbbytes::kRecordBytes;
        const QVariantMap& values = record->values();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            bytes += localdbbytes::kValueBytes + localdbbytes::writtenTextBytes(it.key()) + localdbbytes::writtenValueBytes(it.value());
    }
    return 2 * bytes;
}

qint64 LocalDBManager::fileBytes() const
{
    qint64 bytes = 0;
    for (const LocalDBTablePtr& table : m_tables)
        bytes += fileBytesOfRecords(table->allRecords());
    return bytes;
}

LocalDBTablePtr LocalDBManager::tableAtIndex(qint32 index) const
{
    return index >= 0 && index < m_tables.size() ? m_tables.at(index) : nullptr;
}

LocalDBTablePtr LocalDBManager::tableWithName(const QString& name) const
{
    for (const LocalDBTablePtr& table : m_tables) {
        if (table->name() == name)
            return table;
    }
    return nullptr;
}

QVariantList LocalDBManager::savedTables() const
{
    QVariantList list;
    list.reserve(m_tables.size());
    for (const LocalDBTablePtr& table : m_tables)
        list.append(table->savedTable());
    return list;
}

void LocalDBManager::setTables(const QVariantList& tables)
{
    m_tables = localdb::tablesOf(tables);
}

std::optional<Error> LocalDBManager::createTable(const QString& name, const QString& type)
{
    auto table = std::make_shared<LocalDBTable>();
    table->initWithDictionary({{QStringLiteral("Name"), name},
                               {QStringLiteral("Type"), type},
                               {QStringLiteral("UUID"), QStringLiteral("Table-%1").arg(StringExtensions::stringUniqueID())}});
    m_tables.append(table);
    if (!m_path.isEmpty())
        UnsavedFiles::noteEdit(localdb::databaseFile(m_path));
    return quickSave();
}

void LocalDBManager::deleteTable(const QString& uuid)
{
    for (qsizetype i = 0; i < m_tables.size(); ++i) {
        if (m_tables.at(i)->UUID() == uuid) {
            m_tables.removeAt(i);
            if (!m_path.isEmpty())
                UnsavedFiles::noteEdit(localdb::databaseFile(m_path));
            return;
        }
    }
}
