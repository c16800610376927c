/*
 * Turns the configured tile address template into tile addresses, fetches each tile through the
 * shared HTTPClient with limits on body size and time, and decodes the body into an image.
 * Oversized and undecodable pictures are refused. currentTemplate reads the setting afresh on each
 * call, url fills in the tile's z, x and y, and fetch reports either an image or an Error through
 * one completion.
 */
#include "Platform/MapTileSource.h"

#include "Platform/HTTPClient.h"
#include "Platform/ImageReading.h"
#include "Platform/OutsideServices.h"

#include <QBuffer>
#include <QImageReader>

namespace MapTileSource {

namespace {

constexpr auto kDomain = "MapTiles";
constexpr int kNotAPictureCode = 1;
// A tile of MaxTileSide pixels a side in deep colour, with its 32-bit copy.
constexpr int kLargestTileMB = 16;

}

Template currentTemplate()
{
    using Setting = OutsideServices::Setting;
    Template result;
    // An empty setting means no tile server rather than a fault, so the state stays None and
    // carries no error.
    if (OutsideServices::value(Setting::MapTilesURLTemplate).isEmpty())
        return result;
    Error error;
    if (const std::optional<QString> text = OutsideServices::require(Setting::MapTilesURLTemplate, &error)) {
        result.state = State::Ready;
        result.text = *text;
    } else {
        result.state = State::Invalid;
        result.error = error;
    }
    return result;
}

std::optional<QUrl> url(const QString& templateText, const MapTileKey& key)
{
    QString text = templateText;
    text.replace(QLatin1String("{z}"), QString::number(key.z));
    text.replace(QLatin1String("{x}"), QString::number(key.x));
    text.replace(QLatin1String("{y}"), QString::number(key.y));
    const QUrl address(text, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return std::nullopt;
    return address;
}

QImage decode(const QByteArray& body, QString* why)
{
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // The size comes from the image header, so an oversized tile is refused before any pixels are
    // decoded; when no size can be read, the size check is skipped.
    if (size.isValid() && (size.width() > MaxTileSide || size.height() > MaxTileSide)) {
        if (why)
            *why = QStringLiteral("tile of %1 x %2 pixels").arg(size.width()).arg(size.height());
        return {};
    }
    const QImage image = ImageReading::read(reader, QSize(), kLargestTileMB, why);
    // A reason given by ImageReading is kept, and the reader's own message fills in only when it
    // gave none.
    if (image.isNull() && why && why->isEmpty())
        *why = reader.errorString();
    return image;
}

quint64 fetch(const QUrl& url, Completion completion)
{
    HTTPRequest request;
    request.url = url;
    request.maxBodyBytes = MaxTileBytes;
    // The request fails after 20 seconds with nothing arriving, or after 60 seconds in all.
    request.idleTimeoutMs = 20000;
    request.deadlineMs = 60000;
    return HTTPClient::shared().send(request, [completion](const HTTPResponse& response, const std::optional<Error>& error) {
        if (error) {
            completion({}, error);
            return;
        }
        QString why;
        const QImage image = decode(response.body, &why);
        if (image.isNull()) {
            completion({}, Error{QString::fromLatin1(kDomain), kNotAPictureCode, QStringLiteral("Not a map tile: ") + why});
            return;
        }
        completion(image, std::nullopt);
    });
}

}
