/*
 * Fakes the listing part of the web API for tests. A map from version-language id to a record of
 * texts stands in for the service's store, and install() routes six GET paths on a LocalHttpServer
 * onto that map. Every answer is wrapped by envelope() as {group: {call: record}}: success carries
 * result 200 with content, a refusal carries result 500 with a message, and list contents come
 * from keyed() as numbered "key_N" entries. The records and refused paths are shared between the
 * test thread and the handlers, so reading or changing them takes m_mutex. A path passed to
 * refuse() answers with a refusal for the rest of the object's life, which is how tests drive the
 * error paths.
 */
#pragma once

#include "support/LocalHttpServer.h"

#include <QMap>
#include <QMutex>
#include <QVariantMap>

// The listing calls of the maker's web API, over a version's languages kept
// in memory, so that adding, changing and removing languages is seen by the
// next list. Handlers run on the server's thread.
class AppStoreListingService {
public:
    using Answer = LocalHttpServer::Answer;
    using Request = LocalHttpServer::Request;

    static inline const QString Apps = QStringLiteral("Ruzavi_Api_Apps");
    static inline const QString Members = QStringLiteral("Ruzavi_Api_Members");

    // Nests the record under the call name and that under the group, so group Apps, call
    // "createLanguage" and record R give {Apps: {createLanguage: R}}.
    static Answer envelope(const QString& group, const QString& call, const QVariantMap& record)
    {
        return Answer::json(QVariantMap{{group, QVariantMap{{call, record}}}});
    }
    static Answer success(const QString& group, const QString& call, const QVariant& content)
    {
        return envelope(group, call, {{"result", 200}, {"content", content}});
    }
    static Answer refusal(const QString& group, const QString& call, const QString& message)
    {
        return envelope(group, call, {{"result", 500}, {"message", message}});
    }
    // {key: {"key_0": value}}, the shape of the single answers.
    static QVariantMap first(const QString& key, const QVariant& value)
    {
        return {{key, QVariantMap{{"key_0", value}}}};
    }
    // Builds {"number": n, key: {"key_0": …, "key_1": …}} in list order; two records give number 2
    // with entries key_0 and key_1, and an empty list gives number 0 with an empty map.
    static QVariantMap keyed(const QString& key, const QVariantList& records)
    {
        QVariantMap list;
        for (int i = 0; i < records.size(); ++i)
            list.insert(QString("key_%1").arg(i), records.at(i));
        return {{"number", int(records.size())}, {key, list}};
    }

    // The service's languages: id → label.
    QMap<int, QString> offered = {{1, "English"}, {2, "French"}, {3, "German"}, {4, "Italian"}};

    // A version language's record by its id; each has "id_language" and texts.
    void addRecord(int idVersionLanguage, const QVariantMap& record)
    {
        QMutexLocker lock(&m_mutex);
        // The id is written into a copy so each stored record carries an "id_version_language"
        // equal to its key, overriding any such key in the given record; reusing an id replaces
        // the whole record.
        QVariantMap copy = record;
        copy.insert("id_version_language", idVersionLanguage);
        m_records.insert(idVersionLanguage, copy);
    }
    QVariantMap record(int idVersionLanguage) const
    {
        QMutexLocker lock(&m_mutex);
        // An unknown id yields an empty map, not an error.
        return m_records.value(idVersionLanguage);
    }
    // Calls that answer with a refusal from now on ("rest/viewlanguage" and the like).
    void refuse(const QString& path)
    {
        QMutexLocker lock(&m_mutex);
        // The string is compared whole with the literal each handler checks, such as
        // "/rest/viewlanguage", so it needs that exact form; adding a path twice changes nothing.
        m_refused << path;
    }

    void install(LocalHttpServer& server)
    {
        // Lists records in QMap order, so by ascending id_version_language (11 before 12). Each
        // label is looked up in offered, and an id_language missing there gets an empty label.
        // id_language goes out as text while id_version_language stays a number.
        server.route("GET", "/rest/versionlistlanguages", [this](const Request&) {
            // refused() takes the lock itself, so it runs before this handler locks; QMutex is not
            // recursive, and calling refused() with the lock held would block.
            if (refused("/rest/versionlistlanguages"))
                return refusal(Apps, "getVersionListLanguages", "No list");
            QMutexLocker lock(&m_mutex);
            QVariantList list;
            for (auto it = m_records.begin(); it != m_records.end(); ++it) {
                const int idLanguage = it->value("id_language").toInt();
                list.append(QVariantMap{{"label", offered.value(idLanguage)}, {"id_language", QString::number(idLanguage)},
                                        {"id_version_language", it.key()}});
            }
            return success(Apps, "getVersionListLanguages", keyed("versionlistlanguages", list));
        });
        // Answers from offered alone, under its own group, and is never refused.
        server.route("GET", "/rest/getlanguageslist", [this](const Request&) {
            QVariantList list;
            for (auto it = offered.begin(); it != offered.end(); ++it)
                list.append(QVariantMap{{"label", it.value()}, {"id_language", it.key()}});
            return success("Ruzavi_Api_Language", "getLanguagesList", keyed("languages", list));
        });
        server.route("GET", "/rest/viewlanguage", [this](const Request& request) {
            if (refused("/rest/viewlanguage"))
                return refusal(Apps, "viewVersionLanguageDetails", "Unknown");
            // An unknown id still answers result 200, with an empty record inside first().
            return success(Apps, "viewVersionLanguageDetails",
                           first("viewversionlanguage", record(request.queryValue("id_version_language").toInt())));
        });
        server.route("GET", "/rest/createlanguage", [this](const Request& request) {
            if (refused("/rest/createlanguage"))
                return refusal(Apps, "createLanguage", "Already there");
            // Ids start at 100 and rise by one for each created language, so the first language a
            // test adds gets 100.
            const int id = m_nextId++;
            // The new record's texts are whatever query parameters came with the request apart
            // from token and the id_ ones; id_language is then put back from the query as an int.
            QVariantMap texts = textsOf(request);
            texts.insert("id_language", request.queryValue("id_language").toInt());
            addRecord(id, texts);
            return success(Apps, "createLanguage", first("createlanguage", QVariantMap{{"id_version_language", id}}));
        });
        server.route("GET", "/rest/modifylanguage", [this](const Request& request) {
            if (refused("/rest/modifylanguage"))
                return refusal(Apps, "modifyLanguage", "Not saved");
            QMutexLocker lock(&m_mutex);
            // operator[] creates an empty record for an unknown id, so the texts are then stored
            // under that id without any id_language.
            QVariantMap& stored = m_records[request.queryValue("id_version_language").toInt()];
            const QVariantMap texts = textsOf(request);
            // Only the keys that were sent are overwritten; a key left out keeps its stored text,
            // and a key sent empty becomes an empty text.
            for (auto it = texts.begin(); it != texts.end(); ++it)
                stored.insert(it.key(), it.value());
            return success(Apps, "modifyLanguage", first("modifylanguage", QVariantMap{{"done", 1}}));
        });
        server.route("GET", "/rest/deleteversionlanguage", [this](const Request& request) {
            if (refused("/rest/deleteversionlanguage"))
                return refusal(Apps, "deleteVersionLanguage", "In use");
            QMutexLocker lock(&m_mutex);
            // Removing an unknown id answers success all the same.
            m_records.remove(request.queryValue("id_version_language").toInt());
            return success(Apps, "deleteVersionLanguage", first("deleteversionlanguage", QVariantMap{{"done", 1}}));
        });
    }

private:
    static QVariantMap textsOf(const Request& request)
    {
        QVariantMap texts;
        // Drops token and every id_ parameter, so a query of token, id_version, id_language and
        // description leaves only description.
        for (const auto& [key, value] : request.query)
            if (key != "token" && !key.startsWith("id_"))
                texts.insert(key, value);
        return texts;
    }
    // Holds the lock only for the lookup and releases it before the handler goes on.
    bool refused(const QString& path) const
    {
        QMutexLocker lock(&m_mutex);
        return m_refused.contains(path);
    }

    // mutable so that the const readers record() and refused() can lock it.
    mutable QMutex m_mutex;
    QMap<int, QVariantMap> m_records;
    QStringList m_refused;
    int m_nextId = 100;
};
