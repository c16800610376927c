#include "Platform/ParseFile.h"

#include "Platform/MainThread.h"
#include "Platform/ParseClient.h"

#include <QMimeDatabase>
#include <QVariantMap>

ParseFilePtr ParseFile::fileWithName(const QString& name, const QByteArray& data)
{
    ParseFilePtr file(new ParseFile);
    file->m_name = name;
    file->m_data = data;
    return file;
}

ParseFilePtr ParseFile::fileWithNameAndURL(const QString& name, const QUrl& url)
{
    ParseFilePtr file(new ParseFile);
    file->m_name = name;
    file->m_url = url;
    return file;
}

void ParseFile::saveInBackground(SaveCompletion completion)
{
    if (isSaved()) {
        MainThread::post([completion] { completion(true, std::nullopt); });
        return;
    }
    const QByteArray type = QMimeDatabase().mimeTypeForFileNameAndData(m_name, m_data).name().toUtf8();
    auto self = shared_from_this();
    ParseClient::shared().upload("files/" + QString::fromUtf8(QUrl::toPercentEncoding(m_name)), m_data, type,
                                 [self, completion](const QVariant& json, const std::optional<Error>& error) {
                                     if (error) {
                                         completion(false, error);
                                         return;
                                     }
                                     const QVariantMap answer = json.toMap();
                                     self->m_name = answer.value("name").toString();
                                     self->m_url = QUrl(answer.value("url").toString());
                                     completion(true, std::nullopt);
                                 });
}

QVariantMap ParseFile::toJSON() const
{
    QVariantMap json{{"__type", "File"}, {"name", m_name}};
    if (!m_url.isEmpty())
        json.insert("url", m_url.toString(QUrl::FullyEncoded));
    return json;
}

ParseFilePtr ParseFile::fromJSON(const QVariantMap& json)
{
    return fileWithNameAndURL(json.value("name").toString(), QUrl(json.value("url").toString()));
}
