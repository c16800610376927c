#pragma once

#include "Platform/Error.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class ParseFile;
using ParseFilePtr = std::shared_ptr<ParseFile>;

// A stored file of the Parse backend: made from a name and bytes, saved once,
// then known by the name and address the backend gave it (the backend may
// rename it). A file read from a stored object has its name and address only.
class ParseFile : public std::enable_shared_from_this<ParseFile> {
public:
    using SaveCompletion = std::function<void(bool succeeded, const std::optional<Error>& error)>;

    static ParseFilePtr fileWithName(const QString& name, const QByteArray& data);
    static ParseFilePtr fileWithNameAndURL(const QString& name, const QUrl& url);

    QString name() const { return m_name; }
    QUrl url() const { return m_url; }
    const QByteArray& data() const { return m_data; }
    bool isSaved() const { return !m_url.isEmpty(); }

    // Uploads the bytes (once; a saved file succeeds at once). On success the
    // file takes the stored name and address. The completion runs on the main thread.
    void saveInBackground(SaveCompletion completion);

    // The backend's JSON form {"__type": "File", "name", "url"}, and back.
    QVariantMap toJSON() const;
    static ParseFilePtr fromJSON(const QVariantMap& json);

private:
    ParseFile() = default;
    QString m_name;
    QUrl m_url;
    QByteArray m_data;
};
