#include "Feeds/OVMusicRecord.h"

#include "Extensions/DateOrvalis.h"

#include <QLocale>

namespace {
const QString kOVMusicRecordIdentifier = QStringLiteral("Identifier");
const QString kDownloadURL = QStringLiteral("download_url");
const QString kStreamURL = QStringLiteral("stream_url");
const QString kTrackViewURL = QStringLiteral("trackViewUrl");
const QString kOVMusicRecordTitle = QStringLiteral("Title");
const QString kCreateDate = QStringLiteral("CreateDate");

void insertIfPresent(QVariantMap& map, const QString& key, const QVariant& value)
{
    if (value.isValid())
        map.insert(key, value);
}
}

QVariant OVMusicRecord::present(const QVariantMap& map, const char* key)
{
    if (!key)
        return {};
    const QVariant value = map.value(QString::fromLatin1(key));
    return value.isNull() && value.typeId() == QMetaType::Nullptr ? QVariant() : value;
}

void OVMusicRecord::readJSON(const QVariantMap& object, const JsonKeys& keys)
{
    const QVariant created = present(object, "created_at");
    m_creationDate = created.isValid() ? DateOrvalis::convertDate(created.toString()) : QDateTime();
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
    const auto value = [&](const QString& key) { return present(dictionary, key.toLatin1().constData()); };
    m_identifier = value(kOVMusicRecordIdentifier);
    m_downloadURL = value(kDownloadURL);
    m_streamURL = value(kStreamURL);
    m_trackViewURL = value(kTrackViewURL);
    m_coverURL = value(coverKey);
    m_title = value(kOVMusicRecordTitle);
    const QVariant date = value(kCreateDate);
    m_creationDate = date.isValid() ? DateOrvalis::convertDate(date.toString()) : QDateTime();
}

QVariantMap OVMusicRecord::dictionaryFields(const QString& coverKey) const
{
    QVariantMap map;
    insertIfPresent(map, kOVMusicRecordIdentifier, m_identifier);
    insertIfPresent(map, kDownloadURL, m_downloadURL);
    insertIfPresent(map, kStreamURL, m_streamURL);
    insertIfPresent(map, kTrackViewURL, m_trackViewURL);
    insertIfPresent(map, coverKey, m_coverURL);
    insertIfPresent(map, kOVMusicRecordTitle, m_title);
    if (m_creationDate.isValid())
        map.insert(kCreateDate, dateText(m_creationDate));
    return map;
}

QString OVMusicRecord::dateText(const QDateTime& date)
{
    return QLocale::c().toString(date.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

int OVMusicRecord::compare(const OVMusicRecord& other) const
{
    if (!m_creationDate.isValid() || !other.m_creationDate.isValid() || other.m_creationDate == m_creationDate)
        return 0;
    return other.m_creationDate < m_creationDate ? -1 : 1;
}
