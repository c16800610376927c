#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// What an album (or playlist) and a track of the music feeds share: the
// service's id, a title, a date and four addresses.
//
// Values are kept exactly as the JSON reader or the property list gave them
// (an id may be a number or a text, and stays so), so a record writes back
// what it read. An absent value is an invalid QVariant; a JSON null counts as
// absent, since a property list cannot hold it.
class OVMusicRecord {
public:
    QVariant identifier() const { return m_identifier; }
    void setIdentifier(const QVariant& identifier) { m_identifier = identifier; }
    QString title() const { return m_title.toString(); }
    void setTitle(const QVariant& title) { m_title = title; }
    // Invalid when the record has no date.
    QDateTime creationDate() const { return m_creationDate; }
    void setCreationDate(const QDateTime& date) { m_creationDate = date; }
    QString downloadURL() const { return m_downloadURL.toString(); }
    void setDownloadURL(const QVariant& url) { m_downloadURL = url; }
    QString streamURL() const { return m_streamURL.toString(); }
    void setStreamURL(const QVariant& url) { m_streamURL = url; }
    QString trackViewURL() const { return m_trackViewURL.toString(); }
    void setTrackViewURL(const QVariant& url) { m_trackViewURL = url; }
    QString coverURL() const { return m_coverURL.toString(); }
    void setCoverURL(const QVariant& url) { m_coverURL = url; }

    // The other record's date compared with this one's (-1, 0, 1), so that an
    // ascending sort puts the newest first; 0 when either has no date.
    int compare(const OVMusicRecord& other) const;

    // "CreateDate" of the dictionary form: local time, to the second, in
    // fixed digits whatever the user's locale or calendar.
    static QString dateText(const QDateTime& date);

protected:
    // The JSON keys of one kind of record; null: the field is not read.
    struct JsonKeys {
        const char* title;
        const char* downloadURL;
        const char* streamURL;
        const char* trackViewURL;
        const char* coverURL;
    };

    // Reads "id", "created_at" (now when absent or unreadable) and the keys.
    void readJSON(const QVariantMap& object, const JsonKeys& keys);
    // Reads the dictionary form; an unreadable "CreateDate" leaves no date.
    void readDictionary(const QVariantMap& dictionary, const QString& coverKey);
    QVariantMap dictionaryFields(const QString& coverKey) const;

    // The value under key, or absent when the key is missing or null.
    static QVariant present(const QVariantMap& map, const char* key);

private:
    QVariant m_identifier;
    QVariant m_title;
    QDateTime m_creationDate;
    QVariant m_downloadURL;
    QVariant m_streamURL;
    QVariant m_trackViewURL;
    QVariant m_coverURL;
};
