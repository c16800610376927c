#include "Store/LocalStore.h"

#include "Extensions/StringExtensions.h"
#include "Platform/AtomicFile.h"
#include "Platform/BackgroundWork.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PropertyList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace {
namespace localstore {

const QString kFileName = QStringLiteral("Store.xml");
const QString kDomain = QStringLiteral("LocalStore");

// Item-dictionary keys: each text is the constant's own name.
const QString kActive = QStringLiteral("DataManagerItemActive");
const QString kIndex = QStringLiteral("DataManagerItemIndex");
const QString kIndexBis = QStringLiteral("DataManagerItemIndexBis");
const QString kUUID = QStringLiteral("DataManagerItemUUID");
const QString kTitle = QStringLiteral("DataManagerItemTitle");
const QString kSubTitle = QStringLiteral("DataManagerItemSubTitle");
const QString kImage = QStringLiteral("DataManagerItemImage");
const QString kImageURL = QStringLiteral("DataManagerItemImageURL");
const QString kDescription = QStringLiteral("DataManagerItemDescription");
const QString kDescriptionData = QStringLiteral("DataManagerItemDescriptionData");
const QString kDescriptionHTML = QStringLiteral("DataManagerItemDescriptionHTML");
const QString kPrice = QStringLiteral("DataManagerItemSize1Price");
const QString kCategoryUUID = QStringLiteral("DataManagerItemCategoryUUID");

enum ErrorCode { NotSaved = 1, Unreadable = 2, NoFolder = 3 };

// Property-list values read the way Foundation's boolValue/intValue read them,
// so hand-edited files ("1", "YES", a real where an integer belongs) still load.
bool readFlag(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
        return value.toLongLong() != 0;
    case QMetaType::Double:
        return value.toDouble() != 0;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        int i = 0;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        while (i < text.size() && text[i] == '0')
            ++i;
        if (i >= text.size())
            return false;
        const QChar c = text[i];
        return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
    }
    default:
        return false;
    }
}

qint32 readInt32(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
        return qint32(value.toLongLong()); // the low 32 bits, as a 32-bit read of a wider number
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (std::isnan(d))
            return 0;
        return qint32(qint64(std::clamp(std::trunc(d), -9.2e18, 9.2e18)));
    }
    case QMetaType::QString:
        // The leading decimal integer, saturated; no digits gives 0.
        return StringExtensions::leadingInteger(value.toString());
    default:
        return 0;
    }
}

std::optional<QString> readText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return std::nullopt;
}

std::optional<QByteArray> readData(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return std::nullopt;
}

void putText(QVariantMap& entry, const QString& key, const std::optional<QString>& text)
{
    if (text)
        entry.insert(key, *text);
}

// Fields the category and product entries share.
template <typename Entity>
void importCommon(Entity& entity, const QVariantMap& entry, const QString& key)
{
    entity.setObjectId(readText(entry.value(kUUID)).value_or(key));
    entity.setActive(readFlag(entry.value(kActive)));
    entity.setIndex(readInt32(entry.value(kIndex)));
    entity.setName(readText(entry.value(kTitle)));
    entity.setSubTitle(readText(entry.value(kSubTitle)));
    entity.setImageName(readText(entry.value(kImage)));
    entity.setImageURL(readText(entry.value(kImageURL)));
}

template <typename Entity>
QVariantMap exportCommon(const Entity& entity)
{
    QVariantMap entry;
    entry.insert(kActive, entity.active());
    entry.insert(kIndex, qint64(entity.index()));
    putText(entry, kUUID, entity.objectId());
    putText(entry, kTitle, entity.name());
    putText(entry, kSubTitle, entity.subTitle());
    putText(entry, kImage, entity.imageName());
    putText(entry, kImageURL, entity.imageURL());
    return entry;
}

// Products made from a shop's file in one turn of the window's loop: as many
// as this many milliseconds make.
constexpr int kSliceMs = 8;

// Entries stand under keys; an entry that is no dictionary is skipped.
template <typename Entity>
void importEntry(QMap<QString, std::shared_ptr<Entity>>& result, const QString& key, const QVariant& value,
                 void (*extra)(Entity&, const QVariantMap&))
{
    if (value.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap entry = value.toMap();
    auto entity = std::make_shared<Entity>();
    importCommon(*entity, entry, key);
    if (extra)
        extra(*entity, entry);
    // Entries mostly stand under their own identifiers, so they come in
    // the result's order: placed after the last one, no search each.
    result.insert(result.cend(), *entity->objectId(), entity);
}

template <typename Entity>
QMap<QString, std::shared_ptr<Entity>> importEntries(const QVariantMap& entries,
                                                     void (*extra)(Entity&, const QVariantMap&))
{
    QMap<QString, std::shared_ptr<Entity>> result;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        importEntry(result, it.key(), it.value(), extra);
    return result;
}

void importProductFields(StoreProduct& product, const QVariantMap& entry)
{
    product.setIndexInCategory(readInt32(entry.value(kIndexBis)));
    product.setDescriptionText(readText(entry.value(kDescription)));
    product.setDescriptionData(readData(entry.value(kDescriptionData)));
    product.setDescriptionHTML(readText(entry.value(kDescriptionHTML)));
    product.setUnitPrice(readInt32(entry.value(kPrice)));
    product.setCategoryId(readText(entry.value(kCategoryUUID)));
}

QVariantMap mapValue(const QVariantMap& top, const QString& key)
{
    const QVariant value = top.value(key);
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

const QString kUnsentKey = QStringLiteral("UnsentToOnlineStore");
const QString kIncompleteKey = QStringLiteral("IncompleteInOnlineStore");
const QString kUncertainKey = QStringLiteral("UncertainInOnlineStore");
const QString kHeldOnlineKey = QStringLiteral("HeldByOnlineStore");
const QString kSentAsKey = QStringLiteral("SentToOnlineStoreAs");

QVariantMap sentEntry(const PushJournal::Sent& sent)
{
    QVariantMap entry;
    putText(entry, kTitle, sent.name);
    putText(entry, kCategoryUUID, sent.categoryId);
    return entry;
}

QSet<QString> idSet(const QVariant& value)
{
    QSet<QString> ids;
    if (value.typeId() == QMetaType::QVariantList)
        for (const QVariant& id : value.toList())
            if (id.typeId() == QMetaType::QString)
                ids.insert(id.toString());
    return ids;
}

QVariantList idList(const QSet<QString>& ids)
{
    QStringList sorted(ids.cbegin(), ids.cend());
    sorted.sort();
    QVariantList list;
    for (const QString& id : std::as_const(sorted))
        list << id;
    return list;
}

QString storeFile(const QString& folder)
{
    return QFileInfo(QDir(folder).filePath(kFileName)).absoluteFilePath();
}

Error notSaved(const QString& why)
{
    logLine(QStringLiteral("Store File not saved in LocalStore"));
    return Error{kDomain, NotSaved, Localized("STORE_FILE_NOT_SAVED").arg(why)};
}

} // namespace localstore
} // namespace

LocalStore& LocalStore::sharedManager()
{
    static LocalStore store;
    return store;
}

std::optional<Error> LocalStore::loadStoreWithPath(const QString& folder)
{
    const QString file = localstore::storeFile(folder);
    if (!QFileInfo::exists(file))
        return std::nullopt;
    QString why;
    std::optional<QVariant> root;
    // What a push noted beside the file: without it, records the online
    // store holds would count as unsent and be made there again.
    std::optional<QList<PushJournal::Entry>> journal;
    // A read that memory stopped, or that never started, says nothing of the file.
    bool started = false;
    bool outOfMemory = false;
    // Its bytes could not be had (permissions, an I/O error): it may be whole.
    bool notReached = false;
    // Until the file is read, the shop in memory is not this file's: a save
    // asked for meanwhile would write it over the file.
    m_loading.insert(file);
    // Memory running out in the read is caught there, but not in the window's
    // drawing meanwhile: a read without room is not begun, as if memory had run out.
    if (!PropertyList::roomToRead(file, PropertyList::ReadFor::Shop)) {
        logLine(QStringLiteral("Store File not read: too little address space left"));
        outOfMemory = true;
    }
    const std::optional<QString> failed = outOfMemory
        ? std::optional<QString>(Localized("BackgroundWorkOutOfMemory"))
        : BackgroundWork::run(
        Localized("STORE_FILE_LOADING"),
        [&] {
            started = true;
            try {
                root = PropertyList::read(file, &why, PropertyList::KeyOrder::Sorted, &notReached);
                if (root && !(journal = PushJournal::read(folder, &why))) {
                    root.reset();
                    notReached = true;
                }
            } catch (const std::bad_alloc&) {
                outOfMemory = true;
                throw;
            }
        },
        file);
    if (failed) {
        root.reset();
        why = *failed;
    }
    if (!root || root->typeId() != QMetaType::QVariantMap) {
        // A file we cannot make sense of is not an empty shop: it is kept for
        // the user, and the shop in memory starts empty.
        if (root) {
            why = Localized("STORE_FILE_NOT_A_SHOP");
        } else if (!failed && !notReached) {
            // Read whole and no property list: said in the user's words, the parser's after them.
            why = Localized("STORE_FILE_DAMAGED").arg(PropertyList::clause(why));
        }
        m_loading.remove(file);
        // Read again and refused again: the shop made meanwhile stays as it is.
        const bool kept = m_notRead.contains(file);
        if (!kept)
            resetStore();
        // Only a file read to its end and found no shop is damaged; any other
        // read says nothing of what the file holds.
        const bool damaged = !failed && !notReached;
        if (!damaged) {
            m_notRead.insert(file, outOfMemory ? QStringLiteral("STORE_FILE_NOT_READ_FOR_MEMORY")
                                   : !started  ? QStringLiteral("STORE_FILE_NOT_READ_NO_WORKER")
                                               : QStringLiteral("STORE_FILE_NOT_READ_NOT_OPENED"));
            m_unreadableFiles.remove(file);
        } else {
            m_unreadableFiles.insert(file);
            m_notRead.remove(file);
        }
        logLine(QStringLiteral("Store File not loaded in LocalStore: %1").arg(why));
        // The reason sits in brackets inside a sentence: no full stop of its own.
        if (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        // Not opened: the reason names the file itself.
        if (notReached && !kept)
            return Error{localstore::kDomain, localstore::Unreadable, Localized("STORE_FILE_NOT_OPENED").arg(why)};
        const QString said = kept ? QStringLiteral("STORE_FILE_UNREADABLE_AGAIN") : QStringLiteral("STORE_FILE_UNREADABLE");
        return Error{localstore::kDomain, localstore::Unreadable, Localized(said).arg(QFileInfo(file).fileName(), why)};
    }
    {
        const QVariantMap top = root->toMap();
        m_categories = importCategories(localstore::mapValue(top, QStringLiteral("Categories")));
        // A hundred thousand products would hold the window's thread a long
        // while: they are made in slices, the window turning between them,
        // on this thread, whose allocator makes them several times faster
        // than a worker's. The file stays being read until they are made.
        const QVariantMap entries = localstore::mapValue(top, QStringLiteral("Records"));
        QMap<QString, StoreProductPtr> records;
        auto next = entries.cbegin();
        BackgroundWork::waitUntil(Localized("STORE_FILE_LOADING"), [&] {
            QElapsedTimer slice;
            slice.start();
            for (; next != entries.cend() && !slice.hasExpired(localstore::kSliceMs); ++next)
                localstore::importEntry(records, next.key(), next.value(), localstore::importProductFields);
            return next == entries.cend();
        });
        m_records = std::move(records);
        m_menus = localstore::mapValue(top, QStringLiteral("Menus"));
        m_unsent = localstore::idSet(top.value(localstore::kUnsentKey));
        m_incomplete = localstore::idSet(top.value(localstore::kIncompleteKey));
        m_uncertain = localstore::idSet(top.value(localstore::kUncertainKey));
        m_sentAs.clear();
        const QVariantMap sentAs = localstore::mapValue(top, localstore::kSentAsKey);
        for (auto it = sentAs.cbegin(); it != sentAs.cend(); ++it)
            if (it.value().typeId() == QMetaType::QVariantMap)
                m_sentAs.insert(it.key(), {localstore::readText(it.value().toMap().value(localstore::kTitle)),
                                           localstore::readText(it.value().toMap().value(localstore::kCategoryUUID))});
        m_heldOnline.clear();
        const QVariantMap held = localstore::mapValue(top, localstore::kHeldOnlineKey);
        for (auto it = held.cbegin(); it != held.cend(); ++it)
            m_heldOnline.insert(it.key(), localstore::idSet(it.value()));
        applyPushJournal(*journal);
        keepSentAsOfUncertain();
    }
    // The file's tree, only shared now by what was taken from it, is let go
    // on a worker: freeing it would hold the window's thread. With no worker
    // to be had it goes here, with the refused job.
    BackgroundWork::start(QString(), [tree = std::move(*root)]() mutable { tree = QVariant(); });
    m_loading.remove(file);
    m_unreadableFiles.remove(file);
    m_notRead.remove(file);
    recordsChanged();
    categoriesChanged();
    return std::nullopt;
}

std::optional<Error> LocalStore::saveStoreWithPath(const QString& folder)
{
    if (folder.isEmpty()) {
        logLine(QStringLiteral("Store File not saved in LocalStore"));
        return Error{localstore::kDomain, localstore::NoFolder, Localized("STORE_FILE_NO_FOLDER")};
    }
    const QString file = localstore::storeFile(folder);
    if (m_loading.contains(file))
        return localstore::notSaved(Localized("STORE_FILE_BEING_READ"));
    const bool emptyShop = m_categories.isEmpty() && m_records.isEmpty() && m_menus.isEmpty();
    if (m_notRead.contains(file) && QFileInfo::exists(file)) {
        // The file may hold the whole shop: what memory holds is not written
        // over it, nor is it set aside, until it is read.
        if (emptyShop)
            return std::nullopt;
        return localstore::notSaved(Localized(m_notRead.value(file)));
    }
    if (m_unreadableFiles.contains(file) && QFileInfo::exists(file)) {
        // An empty shop says nothing the unreadable file does not: leave it be.
        if (emptyShop)
            return std::nullopt;
        if (auto error = keepUnreadableFile(file))
            return error;
    }

    QString why;
    bool written = false;
    // The worker makes the file's tree from a copy of the shop taken here
    // (and let go here, after the wait): answers and timers run during the
    // wait and may change the shop. Each entity's copy shares its fields
    // until the shop's own changes them, so taking it costs a count per
    // entity, not the entity's texts. Its list grows with the shop: memory
    // running out while it is taken fails this save with its reason, as the
    // write would.
    QList<std::pair<QString, StoreCategory>> categories;
    QList<std::pair<QString, StoreProduct>> products;
    try {
        categories.reserve(m_categories.size());
        for (auto it = m_categories.cbegin(); it != m_categories.cend(); ++it)
            categories.append({it.key(), *it.value()});
        products.reserve(m_records.size());
        for (auto it = m_records.cbegin(); it != m_records.cend(); ++it)
            products.append({it.key(), *it.value()});
    } catch (const std::bad_alloc&) {
        // What was taken goes before anything is said.
        categories = {};
        products = {};
        return localstore::notSaved(Localized("BackgroundWorkOutOfMemory"));
    }
    const QVariantMap menus = m_menus;
    // Taken while a push notes beside the file, the copy says what the push
    // sent only with those notes: they stay, however the push ends during
    // the wait (its end's own write removes them once it lands).
    const bool pushNotedBeside = m_pushJournal && localstore::storeFile(m_pushJournal->folder()) == file;
    const QVariantList unsent = localstore::idList(m_unsent);
    const QVariantList incomplete = localstore::idList(m_incomplete);
    const QVariantList uncertain = localstore::idList(m_uncertain);
    // Those of a push still running are in its notes.
    QVariantMap sentAs;
    for (auto it = m_sentAs.cbegin(); it != m_sentAs.cend(); ++it)
        if (m_uncertain.contains(it.key()))
            sentAs.insert(it.key(), localstore::sentEntry(it.value()));
    // A product completed since takes its notes along.
    QVariantMap heldOnline;
    for (auto it = m_heldOnline.cbegin(); it != m_heldOnline.cend(); ++it)
        if (m_incomplete.contains(it.key()))
            heldOnline.insert(it.key(), localstore::idList(it.value()));
    const std::optional<QString> failed = BackgroundWork::run(
        Localized("STORE_FILE_SAVING"),
        [&] {
            QVariantMap categoryEntries;
            for (const auto& [key, category] : categories)
                categoryEntries.insert(categoryEntries.cend(), key, exportCategory(category));
            QVariantMap records;
            for (const auto& [key, product] : products)
                records.insert(records.cend(), key, exportProduct(product));
            QVariantMap top{
                {QStringLiteral("Version"), qint64(100)},
                {QStringLiteral("Categories"), categoryEntries},
                {QStringLiteral("Records"), records},
                {QStringLiteral("Menus"), menus},
            };
            if (!unsent.isEmpty())
                top.insert(localstore::kUnsentKey, unsent);
            if (!incomplete.isEmpty())
                top.insert(localstore::kIncompleteKey, incomplete);
            if (!uncertain.isEmpty())
                top.insert(localstore::kUncertainKey, uncertain);
            if (!heldOnline.isEmpty())
                top.insert(localstore::kHeldOnlineKey, heldOnline);
            if (!sentAs.isEmpty())
                top.insert(localstore::kSentAsKey, sentAs);
            written = PropertyList::write(top, file, &why);
        },
        file);
    if (failed)
        return localstore::notSaved(*failed);
    if (!written)
        return localstore::notSaved(why);
    m_unreadableFiles.remove(file);
    m_notRead.remove(file);
    if (!pushNotedBeside)
        dropPushJournal(folder);
    return std::nullopt;
}

std::optional<Error> LocalStore::startPush(QSet<QString> unsent, QSet<QString> incomplete)
{
    QSet<QString> wereUnsent = std::exchange(m_unsent, std::move(unsent));
    QSet<QString> wereIncomplete = std::exchange(m_incomplete, std::move(incomplete));
    m_pushJournal.reset();
    if (m_path.isEmpty())
        return std::nullopt;
    // The file first: the journal it replaces may hold what only memory knows.
    if (std::optional<Error> error = savedForPush()) {
        m_unsent = std::move(wereUnsent);
        m_incomplete = std::move(wereIncomplete);
        return error;
    }
    QString why;
    m_pushJournal = PushJournal::start(m_path, &why);
    if (m_pushJournal) {
        m_pushedShopHeld = true;
        return std::nullopt;
    }
    m_unsent = std::move(wereUnsent);
    m_incomplete = std::move(wereIncomplete);
    // Back to the lists the file held before.
    quickSave();
    return localstore::notSaved(why);
}

std::optional<Error> LocalStore::savedForPush()
{
    std::optional<Error> error = quickSave();
    // A file not read, which the save of an empty shop passes over, may be
    // a stopped push's: what that push noted beside it stays.
    if (const QString file = localstore::storeFile(m_path); !error && m_notRead.contains(file) && QFileInfo::exists(file))
        error = localstore::notSaved(Localized(m_notRead.value(file)));
    return error;
}

std::optional<Error> LocalStore::pushRefusal()
{
    if (m_path.isEmpty())
        return std::nullopt;
    if (std::optional<Error> error = savedForPush())
        return error;
    if (const std::optional<QString> why = PushJournal::probe(m_path))
        return localstore::notSaved(*why);
    return std::nullopt;
}

std::optional<QString> LocalStore::noteSending(const QString& localId, const PushJournal::Sent& sent)
{
    if (localId.isEmpty())
        return std::nullopt;
    if (m_pushJournal)
        if (std::optional<QString> why = m_pushJournal->noteSending(localId, sent))
            return why;
    m_sentAs.insert(localId, sent);
    return std::nullopt;
}

void LocalStore::setUncertainIds(QSet<QString> uncertain)
{
    m_uncertain = std::move(uncertain);
    keepSentAsOfUncertain();
}

void LocalStore::keepSentAsOfUncertain()
{
    m_sentAs.removeIf([this](QHash<QString, PushJournal::Sent>::iterator it) { return !m_uncertain.contains(it.key()); });
}

std::optional<PushJournal::Sent> LocalStore::sentAs(const QString& id) const
{
    if (const auto it = m_sentAs.constFind(id); it != m_sentAs.cend() && m_uncertain.contains(id))
        return *it;
    return std::nullopt;
}

void LocalStore::setPath(const QString& folder)
{
    // The shop saved into another folder is still the one pushed: its notes
    // go on beside it there, for its save there to keep and a stop to leave
    // (a copy of the old folder's files may lack the latest, and that folder
    // may go).
    if (m_pushJournal && m_pushedShopHeld && !folder.isEmpty()
        && localstore::storeFile(folder) != localstore::storeFile(m_pushJournal->folder()))
        if (const std::optional<QString> why = m_pushJournal->moveTo(folder))
            logLine(QStringLiteral("The push journal did not follow the shop: %1").arg(*why));
    m_path = folder;
}

std::optional<QString> LocalStore::notePushed(const QString& localId, const QString& cloudId, bool incomplete)
{
    if (!m_pushJournal || localId.isEmpty() || cloudId.isEmpty())
        return std::nullopt;
    return m_pushJournal->noteMade(localId, cloudId, incomplete);
}

std::optional<QString> LocalStore::noteCompleted(const QString& cloudId)
{
    if (!m_pushJournal || cloudId.isEmpty())
        return std::nullopt;
    return m_pushJournal->noteCompleted(cloudId);
}

// As the push's end files the shop: records the online store received under
// its ids (the products naming a category follow it), off the unsent list,
// on the incomplete one until completed; a record whose create call went out
// and whose answer was never noted, uncertain. Applied again to a file that
// holds them already, the lines change nothing.
void LocalStore::applyPushJournal(const QList<PushJournal::Entry>& entries)
{
    QHash<QString, QString> moved;
    for (const PushJournal::Entry& entry : entries) {
        if (entry.sending) {
            // Received, it is noted made in a later line, which takes it off again.
            if (m_unsent.contains(entry.localId))
                m_uncertain.insert(entry.localId);
            if (entry.sent)
                m_sentAs.insert(entry.localId, *entry.sent);
            else
                m_sentAs.remove(entry.localId);
            continue;
        }
        if (entry.localId.isEmpty()) {
            m_incomplete.remove(entry.cloudId);
            continue;
        }
        m_unsent.remove(entry.localId);
        m_uncertain.remove(entry.localId);
        m_sentAs.remove(entry.localId);
        moved.insert(entry.localId, entry.cloudId);
        if (StoreCategoryPtr category = m_categories.take(entry.localId)) {
            category->setObjectId(entry.cloudId);
            m_categories.insert(entry.cloudId, category);
        }
        if (StoreProductPtr product = m_records.take(entry.localId)) {
            product->setObjectId(entry.cloudId);
            m_records.insert(entry.cloudId, product);
        }
        if (entry.incomplete && m_records.contains(entry.cloudId))
            m_incomplete.insert(entry.cloudId);
    }
    if (moved.isEmpty())
        return;
    for (const StoreProductPtr& product : std::as_const(m_records))
        if (const auto to = moved.constFind(product->categoryId().value_or(QString())); to != moved.cend())
            product->setCategoryId(*to);
}

// The file just written holds what the folder's journal says, unless a push
// still notes in it: the journal goes, with the save's files when they are
// renamed together.
void LocalStore::dropPushJournal(const QString& folder)
{
    if (m_pushJournal && localstore::storeFile(m_pushJournal->folder()) == localstore::storeFile(folder))
        return;
    const QString journal = PushJournal::path(folder);
    const QFileInfo found(journal);
    if (!found.exists() && !found.isSymLink())
        return;
    if (AtomicFile::Batch::removeOnCommit(journal))
        return;
    if (!AtomicFile::confinementError(journal).isEmpty() || !QFile::remove(journal))
        logLine(QStringLiteral("The push journal written into the shop's file was not removed: %1").arg(journal));
}

std::optional<Error> LocalStore::keepUnreadableFile(const QString& file)
{
    // Moved aside under a name no save uses, never over an earlier copy.
    QString aside;
    if (!AtomicFile::setAside(file, &aside))
        return localstore::notSaved(Localized("STORE_FILE_NOT_SET_ASIDE").arg(file));
    logLine(QStringLiteral("Unreadable Store File kept as %1").arg(aside));
    m_unreadableFiles.remove(file);
    // Said once, with where it now is: the user's shop may be in it.
    NotificationCenter::defaultCenter().post(QStringLiteral("FileSetAside"), nullptr,
                                             {{QStringLiteral("text"), Localized("STORE_FILE_SET_ASIDE").arg(aside)}});
    return std::nullopt;
}

std::optional<Error> LocalStore::quickSave()
{
    return saveStoreWithPath(m_path);
}

bool LocalStore::notRead() const
{
    if (m_path.isEmpty())
        return false;
    const QString file = localstore::storeFile(m_path);
    return m_notRead.contains(file) && QFileInfo::exists(file);
}

std::optional<Error> LocalStore::readAgain()
{
    return loadStoreWithPath(m_path);
}

QMap<QString, StoreCategoryPtr> LocalStore::importCategories(const QVariantMap& entries)
{
    return localstore::importEntries<StoreCategory>(entries, nullptr);
}

QMap<QString, StoreProductPtr> LocalStore::importProducts(const QVariantMap& entries)
{
    return localstore::importEntries<StoreProduct>(entries, localstore::importProductFields);
}

QVariantMap LocalStore::exportCategory(const StoreCategory& category)
{
    return localstore::exportCommon(category);
}

QVariantMap LocalStore::exportProduct(const StoreProduct& product)
{
    QVariantMap entry = localstore::exportCommon(product);
    entry.insert(localstore::kIndexBis, qint64(product.indexInCategory()));
    entry.insert(localstore::kPrice, qint64(product.unitPrice()));
    localstore::putText(entry, localstore::kCategoryUUID, product.categoryId());
    localstore::putText(entry, localstore::kDescription, product.descriptionText());
    if (product.descriptionData())
        entry.insert(localstore::kDescriptionData, *product.descriptionData());
    localstore::putText(entry, localstore::kDescriptionHTML, product.descriptionHTML());
    return entry;
}

void LocalStore::resetStore()
{
    m_categories.clear();
    m_records.clear();
    m_menus.clear();
    m_unsent.clear();
    m_incomplete.clear();
    m_uncertain.clear();
    m_sentAs.clear();
    m_heldOnline.clear();
    recordsChanged();
    categoriesChanged();
}

void LocalStore::leaveStore()
{
    resetStore();
    m_pushedShopHeld = false;
    m_notRead.clear();
    m_unreadableFiles.clear();
}

void LocalStore::setNewCategories(const QList<StoreCategoryPtr>& categories)
{
    m_categories.clear();
    for (const StoreCategoryPtr& category : categories)
        if (category && category->objectId())
            m_categories.insert(*category->objectId(), category);
    categoriesChanged();
}

void LocalStore::setNewItems(const QList<StoreProductPtr>& products)
{
    m_records.clear();
    for (const StoreProductPtr& product : products)
        if (product && product->objectId())
            m_records.insert(*product->objectId(), product);
    recordsChanged();
}

StoreCategoryPtr LocalStore::addCategory(const QString& name)
{
    auto category = std::make_shared<StoreCategory>();
    category->setName(name);
    const QString id = QStringLiteral("Category-%1")
                           .arg(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    category->setObjectId(id);
    m_categories.insert(id, category);
    categoriesChanged();
    return category;
}

void LocalStore::deleteCategoryWithUUID(const QString& objectId)
{
    if (m_categories.remove(objectId))
        categoriesChanged();
}

QList<StoreCategoryPtr> LocalStore::sortedCategories(QList<StoreCategoryPtr> list)
{
    // std::optional orders an absent name before every text.
    std::sort(list.begin(), list.end(),
              [](const StoreCategoryPtr& a, const StoreCategoryPtr& b) { return a->name() < b->name(); });
    std::stable_sort(list.begin(), list.end(),
                     [](const StoreCategoryPtr& a, const StoreCategoryPtr& b) { return a->index() < b->index(); });
    return list;
}

QList<StoreCategoryPtr> LocalStore::orderedCategories() const
{
    return sortedCategories(m_categories.values());
}

QList<StoreCategoryPtr> LocalStore::arrayCategories() const
{
    return m_categories.values();
}

QVariantList LocalStore::orderedMenus() const
{
    return m_menus.values();
}

void LocalStore::addRecord(const StoreProductPtr& product)
{
    if (!product || !product->objectId())
        return;
    m_records.insert(*product->objectId(), product);
    recordsChanged();
}

void LocalStore::deleteRecordWithUUID(const QString& objectId)
{
    if (m_records.remove(objectId))
        recordsChanged();
}

QVariant LocalStore::itemAtIndex(qint64 index, const QVariantMap& category) const
{
    if (index < 0)
        return {};
    const QVariantList items = category.value(QStringLiteral("Items")).toList();
    if (index < items.size())
        return items.at(index);
    if (StoreProductPtr product = recordAtIndex(index))
        return QVariant::fromValue(product);
    return {};
}

StoreProductPtr LocalStore::recordWithUUID(const QString& objectId) const
{
    return m_records.value(objectId);
}

StoreProductPtr LocalStore::recordAtIndex(qint64 index) const
{
    if (index < 0 || index >= m_records.size())
        return nullptr;
    return arrayRecords().at(index);
}

QList<StoreProductPtr> LocalStore::sortedRecords(QList<StoreProductPtr> list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const StoreProductPtr& a, const StoreProductPtr& b) { return a->index() < b->index(); });
    return list;
}

QList<StoreProductPtr> LocalStore::sortedRecordsInCategory(QList<StoreProductPtr> list)
{
    std::stable_sort(list.begin(), list.end(), [](const StoreProductPtr& a, const StoreProductPtr& b) {
        return a->indexInCategory() < b->indexInCategory();
    });
    return list;
}

QList<StoreProductPtr> LocalStore::orderedRecords() const
{
    return sortedRecords(m_records.values());
}

QList<StoreProductPtr> LocalStore::orderedRecordsInCategory() const
{
    return sortedRecordsInCategory(m_records.values());
}

QList<StoreProductPtr> LocalStore::arrayRecords() const
{
    if (m_recordOrder.size() != m_records.size())
        m_recordOrder = m_records.values();
    return m_recordOrder;
}
