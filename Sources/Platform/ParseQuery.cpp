/*
 * Runs a ParseQuery's three reads as GET requests through the shared ParseClient and turns each
 * JSON answer into ParseObjects with fromJSON. The class name is percent-encoded into the request
 * path and copied into each callback, which then hands the objects or the error to the caller's
 * completion. Errors pass through unchanged, except that a get by id treats the backend's
 * not-found code as no object and no error.
 */
#include "Platform/ParseQuery.h"

#include "Platform/MainThread.h"
#include "Platform/Localized.h"
#include "Platform/ParseClient.h"

#include <QUrl>

void ParseQuery::findObjectsInBackground(FindCompletion completion) const
{
    // Copied by value, not read through this: the callback may run after the query itself is gone.
    const QString className = m_className;
    ParseClient::shared().request("GET", "classes/" + QString::fromUtf8(QUrl::toPercentEncoding(className)), {},
                                  [className, completion](const QVariant& json, const std::optional<Error>& error) {
                                      if (error) {
                                          completion({}, error);
                                          return;
                                      }
                                      QList<ParseObjectPtr> objects;
                                      // A missing or non-list "results" reads as an empty list,
                                      // which reaches the completion as no objects and no error.
                                      for (const QVariant& item : json.toMap().value("results").toList())
                                          objects.append(ParseObject::fromJSON(className, item.toMap()));
                                      completion(objects, std::nullopt);
                                  });
}

void ParseQuery::getObjectInBackgroundWithId(const QString& objectId, GetCompletion completion) const
{
    const QString className = m_className;
    if (objectId.isEmpty()) {
        // No object has an empty id; a completion still never runs inside the call.
        MainThread::post([completion] { completion(nullptr, std::nullopt); });
        return;
    }
    // Both parts are percent-encoded, so an id such as "a/b" stays one path segment ("a%2Fb") and
    // cannot reach another path.
    const QString path = "classes/" + QString::fromUtf8(QUrl::toPercentEncoding(className)) + "/"
        + QString::fromUtf8(QUrl::toPercentEncoding(objectId));
    ParseClient::shared().request("GET", path, {}, [className, completion](const QVariant& json, const std::optional<Error>& error) {
        if (error) {
            // Only this code means "no such object"; a network failure or any other backend error
            // still reaches the caller as an error.
            if (error->domain == ParseClient::ErrorDomain && error->code == ParseClient::ObjectNotFoundCode)
                completion(nullptr, std::nullopt);
            else
                completion(nullptr, error);
            return;
        }
        completion(ParseObject::fromJSON(className, json.toMap()), std::nullopt);
    });
}

void ParseQuery::getFirstObjectInBackground(GetCompletion completion) const
{
    const QString className = m_className;
    // The "?" and the parameters are appended after encoding, so they stay a query string and are
    // not escaped.
    ParseClient::shared().request("GET", "classes/" + QString::fromUtf8(QUrl::toPercentEncoding(className)) + "?order=createdAt&limit=1", {},
                                  [className, completion](const QVariant& json, const std::optional<Error>& error) {
                                      if (error) {
                                          completion(nullptr, error);
                                          return;
                                      }
                                      // JSON without a list of results tells nothing: the class is not known empty.
                                      const QVariant results = json.toMap().value("results");
                                      if (results.typeId() != QMetaType::QVariantList)
                                          completion(nullptr, Error{ParseClient::ErrorDomain, ParseClient::BadAnswerCode,
                                                                    Localized("ParseErrorBadAnswer")});
                                      else if (results.toList().isEmpty())
                                          completion(nullptr, std::nullopt);
                                      else
                                          completion(ParseObject::fromJSON(className, results.toList().first().toMap()), std::nullopt);
                                  });
}
