#include "support/LocalTileServer.h"

#include "Extensions/DownloadFixtures.h"

LocalTileServer::LocalTileServer()
    : m_settings({})
{
    m_settings.write({{"MapTiles", QVariantMap{{"URLTemplate", templateText()}}}});
    answerTiles();
}

QString LocalTileServer::templateText() const
{
    return QStringLiteral("http://127.0.0.1:%1/tile?z={z}&x={x}&y={y}").arg(server.port());
}

QColor LocalTileServer::tileColor(const MapTileKey& key)
{
    return QColor::fromHsv((key.x * 67 + key.y * 131 + key.z * 29) % 360, 120, 230).toRgb();
}

LocalHttpServer::Answer LocalTileServer::tileAnswer(const QColor& color)
{
    return LocalHttpServer::Answer::text(DownloadFixtures::png(color, QSize(256, 256)), 200, "image/png");
}

void LocalTileServer::answerWith(LocalHttpServer::Handler handler)
{
    server.route("GET", "/tile", std::move(handler));
}

void LocalTileServer::answerTiles()
{
    answerWith([](const LocalHttpServer::Request& request) {
        const MapTileKey key{request.queryValue("z").toInt(), request.queryValue("x").toInt(),
                             request.queryValue("y").toInt()};
        return tileAnswer(tileColor(key));
    });
}

QList<MapTileKey> LocalTileServer::requestedTiles() const
{
    QList<MapTileKey> keys;
    for (const LocalHttpServer::Request& request : server.requests()) {
        EXPECT_EQ(request.path, "/tile");
        keys.append({request.queryValue("z").toInt(), request.queryValue("x").toInt(), request.queryValue("y").toInt()});
    }
    return keys;
}
