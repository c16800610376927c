#pragma once

#include "Platform/Error.h"
#include "Platform/MapGeometry.h"

#include <QImage>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// Where the map's tiles come from: the tile server of the outside-service
// settings ("MapTiles" "URLTemplate", such as "https://host/{z}/{x}/{y}.png"),
// read at each use so an edited setting takes effect on the next load.
//
// Tiles are asked only of that server, over https (or http to this machine);
// answers are capped in size and must decode as a picture of reasonable size.
namespace MapTileSource {

enum class State {
    None,     // no template: the map shows its plain ground
    Ready,
    Invalid,  // a template that is not a safe address
};

struct Template {
    State state = State::None;
    QString text;
    Error error; // for Invalid
};

Template currentTemplate();
// The address of one tile; nothing when the template gives no http(s) address.
std::optional<QUrl> url(const QString& templateText, const MapTileKey& key);

constexpr qint64 MaxTileBytes = 2 * 1024 * 1024;
constexpr int MaxTileSide = 1024;
// The picture of an answer's body, or a null image (and why) when it is none.
QImage decode(const QByteArray& body, QString* why = nullptr);

using Completion = std::function<void(const QImage&, const std::optional<Error>&)>;
// Fetches one tile; the handle cancels it through HTTPClient.
quint64 fetch(const QUrl& url, Completion completion);

}
