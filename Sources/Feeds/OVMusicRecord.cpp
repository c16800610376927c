/*
 * Reads the fields shared by music records from service JSON or from the cache dictionary, and
 * writes them back. Values stay QVariants as read, so an id that came as a number is written back
 * as a number. readDictionary and dictionaryFields use the same key constants, plus a cover key
 * chosen by the subclass, so the two forms mirror each other.
 */
#include "Feeds/OVMusicRecord.h"

#include "Extensions/DateOrvalis.h"

#include <QLocale>

namespace {
namespace musicrecord {
const QString kIdentifier = QStringLiteral("Identifier");
const QString kDownloadURL = QStringLiteral("download_url");
const QString kStreamURL = QStringLiteral("stream_url");
const QString kTrackViewURL = QStringLiteral("trackViewUrl");
const QString kTitle = QStringLiteral("Title");
const QString kCreateDate = QStringLiteral("CreateDate");

void insertIfPresent(QVariantMap& map, const QString& key, const QVariant& value)
{
    // Absent values are left out, so the written dictionary holds only values that were present.
    if (value.isValid())
        map.insert(key, value);
}
} // namespace musicrecord
}

QVariant OVMusicRecord::present(const QVariantMap& map, const char* key)
{
    if (!key)
        return {};
    const QVariant value = map.value(QString::fromLatin1(key));
    // Only a JSON null is turned into absent; an empty text or a zero stays as it came.
    return value.isNull() && value.typeId() == QMetaType::Nullptr ? QVariant() : value;
}

void OVMusicRecord::readJSON(const QVariantMap& object, const JsonKeys& keys)
{
    const QVariant created = present(object, "created_at");
    m_creationDate = created.isValid() ? DateOrvalis::convertDate(created.toString()) : QDateTime();
    // The JSON form falls back to now, unlike readDictionary, which leaves an unreadable date
    // invalid.
    if (!m_creationDate.isValid())
        m_creationDate = QDateTime::currentDateTime();
    m_identifier = present(object, "id");
    m_title = present(object, keys.title);
    m_downloadURL = present(object, keys.downloadURL);
    m_streamURL = present(object, keys.streamURL);
    m_trackViewURL = present(object, keys.trackViewURL);
    m_coverURL = present(object, keys.coverURL);
}

void OVMusicRecord::readDictionary(const QVariantMap& dictionary, const QString& coverKey)
{
    // Keys are converted to Latin-1 because present takes a C string; the key constants are plain
    // ASCII.
    const auto value = [&](const QString& key) { return present(dictionary, key.toLatin1().constData()); };
    m_identifier = value(musicrecord::kIdentifier);
    m_downloadURL = value(musicrecord::kDownloadURL);
    m_streamURL = value(musicrecord::kStreamURL);
    m_trackViewURL = value(musicrecord::kTrackViewURL);
    m_coverURL = value(coverKey);
    m_title = value(musicrecord::kTitle);
    const QVariant date = value(musicrecord::kCreateDate);
    m_creationDate = date.isValid() ? DateOrvalis::convertDate(date.toString()) : QDateTime();
}

QVariantMap OVMusicRecord::dictionaryFields(const QString& coverKey) const
{
    QVariantMap map;
    musicrecord::insertIfPresent(map, musicrecord::kIdentifier, m_identifier);
    musicrecord::insertIfPresent(map, musicrecord::kDownloadURL, m_downloadURL);
    musicrecord::insertIfPresent(map, musicrecord::kStreamURL, m_streamURL);
    musicrecord::insertIfPresent(map, musicrecord::kTrackViewURL, m_trackViewURL);
    musicrecord::insertIfPresent(map, coverKey, m_coverURL);
    musicrecord::insertIfPresent(map, musicrecord::kTitle, m_title);
    if (m_creationDate.isValid())
        map.insert(musicrecord::kCreateDate, dateText(m_creationDate));
    return map;
}

QString OVMusicRecord::dateText(const QDateTime& date)
{
    // The C locale and local time fix the digits, so this text reads back the same whatever the
    // user's settings.
    return QLocale::c().toString(date.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

int OVMusicRecord::compare(const OVMusicRecord& other) const
{
    // Undated records compare equal to every record.
    if (!m_creationDate.isValid() || !other.m_creationDate.isValid() || other.m_creationDate == m_creationDate)
        return 0;
    // If this record is from 2021 and the other from 2020, the other is earlier, so -1 is returned
    // and this record sorts first.
    return other.m_creationDate < m_creationDate ? -1 : 1;
}
