#pragma once

#include "Platform/Error.h"
#include "Platform/Image.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

// What the photo-set and the public-stream managers share: the REST calls,
// the unwrapping of answers, the choice of sizes and the cache file that both
// keep their records in.
namespace FlickrAPI {

inline const QString ImageInfoReceivedNotification = QStringLiteral("FlickrManagerImageInfoReceivedNotification");
inline const QString CacheFileName = QStringLiteral("FlickrManager.plist");

// The unwrapped object of an answer, or nothing.
using Answer = std::function<void(const QVariantMap& object, const std::optional<Error>& error)>;

// GET on the REST endpoint with the query method, api_key, argument, format
// in that order, each value encoded on its own. The answer comes on the main
// thread, never inside call(); an answer that is not an object after
// unwrapping is an empty object. A missing key or endpoint, or an empty
// value, fails on a later pass without sending anything. The handle cancels.
quint64 call(const QString& method, const QString& argument, const QString& value, Answer answer);
void cancel(quint64 handle);

// The user id of an account name ("user", then "nsid"): null when the answer
// has none; the error's description holds no address.
using UserAnswer = std::function<void(const QString& nsid, const std::optional<Error>& error)>;
quint64 findUser(const QString& account, UserAnswer answer);

// "jsonFlickrApi(" + object + ")": the 14 leading bytes and the last one are
// dropped unchecked; an answer of 14 bytes or fewer, or one that does not
// parse as an object, gives an empty object.
QVariantMap cleanJson(const QByteArray& answer);

// The source of the first size of the strictly greatest width, and of the
// first size wider than 80 pixels; each empty when no size qualifies.
struct Sizes {
    QString image;
    QString thumbnail;
};
Sizes pickSizes(const QVariantList& sizes);

// An error's description without any address in it: the request's address
// carries the key.
QString safeDescription(const Error& error);

// The cache file's root dictionary; empty when missing or unreadable.
QVariantMap readCache(const QString& cachePath);
// Replaces the given keys in the file and keeps the other manager's keys; a
// key whose value is null is removed. False when the file could not be written.
bool writeCache(const QString& cachePath, const QVariantMap& values);

// The cached picture of an address (named by its cache hash); null when the
// address is empty or the file is missing or no picture.
Image cachedImage(const QString& cachePath, const QString& url);
// Whether the picture of an address is in the cache folder.
bool isCached(const QString& cachePath, const QString& url);

}
