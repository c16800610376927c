#pragma once

#include "Platform/MapGeometry.h"
#include "support/LocalHttpServer.h"
#include "support/OutsideServicesFixture.h"

#include <QColor>

// A map tile server on 127.0.0.1: "/tile?z=Z&x=X&y=Y" answers a 256 x 256 PNG
// of one colour per tile (tileColor), and while the server lives the map's
// tile template points at it. Another answer can take over (failures).
class LocalTileServer {
public:
    LocalTileServer();

    static QColor tileColor(const MapTileKey& key);
    // A 256 x 256 tile of one colour.
    static LocalHttpServer::Answer tileAnswer(const QColor& color);

    void answerWith(LocalHttpServer::Handler handler);
    // Back to the coloured tiles.
    void answerTiles();
    // The tiles asked for so far, in order; every request's path is checked.
    QList<MapTileKey> requestedTiles() const;
    QString templateText() const;

    LocalHttpServer server;

private:
    OutsideServicesFixture m_settings;
};
