#include "Feeds/FeedCache.h"
#include "Feeds/ServiceRequest.h"
#include "Feeds/iTunesManager.h"
#include "support/LocalHttpServer.h"
#include "support/OutsideServicesFixture.h"
#include "support/TestEventLoop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct AlbumsDelegate : QObject, iTunesManagerDelegate {
    int received = 0;
    QList<Error> errors;
    void dataReceived(iTunesManager*) override { ++received; }
    void dataManager(iTunesManager*, const Error& error) override { errors << error; }
    int calls() const { return received + int(errors.size()); }
};

QVariantMap entry(const QVariantMap& fields) { return fields; }

// An artist with three albums (led by the artist's own entry, which has no
// collection id); the second album's song lookup fails.
class ITunesFeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.route("GET", "/lookup", [this](const LocalHttpServer::Request& request) {
            const QString id = request.queryValue("id");
            const QString entity = request.queryValue("entity");
            {
                QMutexLocker lock(&mutex);
                arrivals << qMakePair(id + "/" + entity, clock.elapsed());
            }
            LocalHttpServer::Answer answer;
            if (entity == "album" && id == "42") {
                answer = LocalHttpServer::Answer::json(QVariantMap{{"results", QVariantList{
                    entry({{"wrapperType", "artist"}, {"artistId", 42}, {"artistName", "A"}}),
                    entry({{"collectionId", 101}, {"collectionName", "One"}, {"artworkUrl100", "c1"}}),
                    entry({{"collectionId", 102}, {"collectionName", "Two"}}),
                    entry({{"collectionId", "103"}, {"collectionName", "Three"}}),
                }}});
            } else if (entity == "album" && id == "empty") {
                answer = LocalHttpServer::Answer::json(QVariantMap{{"resultCount", 0}});
            } else if (entity == "album" && id == "down") {
                answer = LocalHttpServer::Answer::text("down", 500);
            } else if (entity == "song" && id == "101") {
                answer = LocalHttpServer::Answer::json(QVariantMap{{"results", QVariantList{
                    entry({{"collectionId", 101}, {"collectionName", "One"}}),
                    entry({{"trackId", 1}, {"trackName", "a"}, {"previewUrl", "pa"}}),
                    entry({{"trackId", 2}, {"trackName", "b"}}),
                }}});
            } else if (entity == "song" && id == "103") {
                answer = LocalHttpServer::Answer::json(QVariantMap{{"results", QVariantList{
                    entry({{"trackId", 3}, {"trackName", "c"}}),
                }}});
            } else {
                answer = LocalHttpServer::Answer::text("no", 500);
            }
            answer.delayMs = 40;
            if (entity == "album" && id == "slow") {
                answer = LocalHttpServer::Answer::json(QVariantMap{{"results", QVariantList{entry({{"collectionId", 999}})}}});
                answer.delayMs = 300;
            }
            return answer;
        });
        clock.start();
    }
    // The route reads the members below, declared after the server.
    void TearDown() override { server.shutdown(); }

    void run(iTunesManager& manager)
    {
        manager.setDelegate(&delegate);
        const int before = delegate.calls();
        manager.start();
        ASSERT_TRUE(waitUntil([&] { return delegate.calls() > before; }));
        ASSERT_TRUE(settle());
    }

    QString cacheFile() const { return QDir(dir.path()).filePath("iTunes.plist"); }

    LocalHttpServer server;
    OutsideServicesFixture services{{{"iTunes", QVariantMap{{"LookupEndpoint", server.url().toString()}}}}};
    QTemporaryDir dir;
    AlbumsDelegate delegate;
    QMutex mutex;
    QElapsedTimer clock;
    QList<QPair<QString, qint64>> arrivals;
};

QStringList titles(const QList<OVMusicAlbum>& albums)
{
    QStringList list;
    for (const OVMusicAlbum& album : albums) {
        QStringList tracks;
        for (const OVMusicTrack& track : album.tracks())
            tracks << track.title();
        list << album.title() + ":" + tracks.join(",");
    }
    return list;
}

}

TEST_F(ITunesFeedTest, SongsAreAskedOneAlbumAtATimeAndAFailedAlbumIsSkipped)
{
    iTunesManager manager("42", dir.path());
    EXPECT_EQ(manager.numberOfAlbums(), 0);
    EXPECT_FALSE(manager.albumAtIndex(0));
    run(manager);

    EXPECT_EQ(delegate.received, 1);
    EXPECT_TRUE(delegate.errors.isEmpty());
    EXPECT_EQ(titles(manager.fetchedAlbums()), QStringList({"One:a,b", "Three:c"}));
    EXPECT_EQ(manager.albumAtIndex(0)->coverURL(), "c1");
    EXPECT_FALSE(manager.albumAtIndex(2));
    EXPECT_FALSE(manager.albumAtIndex(-1));
    EXPECT_EQ(manager.albums().size(), 4);

    // The artist entry is not asked for; each song lookup starts after the
    // answer before it (40 ms late) arrived.
    QMutexLocker lock(&mutex);
    ASSERT_EQ(arrivals.size(), 4);
    const QStringList expected = {"42/album", "101/song", "102/song", "103/song"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(arrivals[i].first, expected[i]);
        if (i > 0)
            EXPECT_GE(arrivals[i].second - arrivals[i - 1].second, 40) << i;
    }

    // A new manager reads the same albums from the cache.
    iTunesManager again("42", dir.path());
    EXPECT_EQ(titles(again.fetchedAlbums()), titles(manager.fetchedAlbums()));
}

TEST_F(ITunesFeedTest, AnArtistWithoutAlbumsSavesAnEmptyList)
{
    iTunesManager manager("42", dir.path());
    run(manager);
    ASSERT_EQ(manager.numberOfAlbums(), 2);
    manager.setArtistID("empty");
    run(manager);
    EXPECT_EQ(delegate.received, 2);
    EXPECT_EQ(manager.numberOfAlbums(), 0);
    const QVariantMap root = FeedCache::readRoot(cacheFile());
    ASSERT_TRUE(root.contains("albums"));
    EXPECT_TRUE(root.value("albums").toList().isEmpty());
}

TEST_F(ITunesFeedTest, AFailedAlbumLookupKeepsTheAlbumsAndTheCache)
{
    iTunesManager manager("42", dir.path());
    run(manager);
    const QByteArray saved = [&] { QFile f(cacheFile()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    manager.setArtistID("down");
    run(manager);
    ASSERT_EQ(delegate.errors.size(), 1);
    EXPECT_EQ(delegate.errors[0].domain, "HTTP");
    EXPECT_EQ(delegate.errors[0].code, 500);
    EXPECT_EQ(manager.numberOfAlbums(), 2);
    QFile file(cacheFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);

    // No artist: a failure, and nothing is asked.
    server.clearRequests();
    manager.setArtistID("  ");
    run(manager);
    ASSERT_EQ(delegate.errors.size(), 2);
    EXPECT_EQ(delegate.errors[1].code, ServiceRequest::NoArtistCode);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ITunesFeedTest, ANewStartDropsTheRunningOne)
{
    iTunesManager manager("slow", dir.path());
    manager.setDelegate(&delegate);
    manager.start();
    manager.setArtistID("42");
    manager.start();
    ASSERT_TRUE(waitUntil([&] { return delegate.calls() > 0; }));
    ASSERT_TRUE(settle()); // the slow run's late answer arrives and is ignored
    EXPECT_EQ(delegate.received, 1);
    EXPECT_EQ(titles(manager.fetchedAlbums()), QStringList({"One:a,b", "Three:c"}));
    for (const auto& request : server.requests())
        EXPECT_NE(request.queryValue("id"), "999");
}

TEST_F(ITunesFeedTest, TheArtistIDIsOneQueryValue)
{
    iTunesManager manager("1&entity=song&x=#y", dir.path());
    run(manager);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].queryValue("id"), "1&entity=song&x=#y");
    EXPECT_EQ(server.requests()[0].queryValue("entity"), "album");
}
