/*
 * Runs SoundCloudManager end to end against a LocalHttpServer standing in for the SoundCloud
 * service: a client-credentials token endpoint, a user lookup by name, and that user's playlists
 * and tracks. Before each test the fixture points the OutsideServices endpoint at the server,
 * configures the shared SoundCloudClient and removes any access, so each test starts without an
 * account. accessAndFetch asks for access and starts the manager only once an account exists.
 * Tests then check request paths and signing, delegate calls, the manager's lists and the cache
 * file in a temporary directory.
 */
#include "Feeds/FeedCache.h"
#include "Feeds/ServiceRequest.h"
#include "Feeds/SoundCloudManager.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/OAuth2Client.h"
#include "Platform/OutsideServices.h"
#include "Platform/SecretStore.h"
#include "WebServices/SoundCloudClient.h"
#include "support/LocalHttpServer.h"
#include "support/OutsideServicesFixture.h"
#include "support/TestEventLoop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The token route grants kToken only for exactly these credentials. The first test checks that
// neither the token nor the secret shows up in the log.
const QString kClientID = "0123456789abcdef0123456789abcdef";
const QString kSecret = "fedcba9876543210fedcba9876543210";
const QString kToken = "tok-3f9a";

// Counts fetches that worked and keeps each error; calls() adds both, so a wait can end on either
// outcome.
struct SoundDelegate : QObject, SoundCloundManagerDelegate {
    int received = 0;
    QList<Error> errors;
    void dataReceived(SoundCloudManager*) override { ++received; }
    void dataManager(SoundCloudManager*, const Error& error) override { errors << error; }
    int calls() const { return received + int(errors.size()); }
};

QVariantMap track(const QVariant& id, const QString& title)
{
    return {{"id", id}, {"title", title}, {"stream_url", "https://s/" + title}, {"created_at", "2015-03-01T10:20:30Z"}};
}

// A SoundCloud service on the loopback interface: a token endpoint for the
// test's application, user 12345678901234 named "a b", its playlists and tracks.
class SoundCloudFeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fields are compared as an ordered list, so exactly these three must arrive in this
        // order; anything else gets a 401 invalid_client answer.
        server.route("POST", "/oauth2/token", [](const LocalHttpServer::Request& request) {
            const auto fields = request.formFields();
            const QList<QPair<QString, QString>> expected = {
                {"grant_type", "client_credentials"}, {"client_id", kClientID}, {"client_secret", kSecret}};
            if (fields != expected)
                return LocalHttpServer::Answer::json(QVariantMap{{"error", "invalid_client"}}, 401);
            return LocalHttpServer::Answer::json(QVariantMap{{"access_token", kToken}, {"expires_in", 3600}});
        });
        // Raw text keeps the id as a 14-digit JSON number, too large for a 32-bit int; the name "a
        // b" arrives percent-encoded in the path.
        server.route("GET", "/users/a%20b.json", LocalHttpServer::Answer::text(R"({"id": 12345678901234, "username": "a b"})", 200, "application/json"));
        server.route("GET", "/users/12345678901234/playlists.json", LocalHttpServer::Answer::json(QVariantList{
            QVariantMap{{"id", 7}, {"title", "First"}, {"artwork_url", "art"}, {"tracks", QVariantList{track(1, "p1"), track(2, "p2")}}},
            QVariantMap{{"id", 8}, {"title", "No tracks"}},
        }));
        // Mixed types on purpose: one id is a number and one a string, and one artwork_url is
        // null, so fetching and caching must cope with both.
        server.route("GET", "/users/12345678901234/tracks.json", LocalHttpServer::Answer::text(
            R"([{"id": 3, "title": "t3", "artwork_url": null}, {"id": "4", "title": "t4", "download_url": "d4"}])", 200, "application/json"));
        // The shared client outlives each test, so access is removed after configuring to drop any
        // account from an earlier test.
        SoundCloudClient::shared().configure(kClientID, kSecret, QUrl(SoundCloudClient::RedirectAddress));
        SoundCloudClient::shared().removeAccess();
    }

    QString cacheFile() const { return QDir(dir.path()).filePath("SoundCloud.plist"); }

    // Access, then a fetch once the account is there: as the preview screen does.
    void accessAndFetch(SoundCloudManager& manager)
    {
        manager.setDelegate(&delegate);
        const int before = delegate.calls();
        // The manager starts only when access worked and produced an account. A failure is
        // recorded in handled and nothing is fetched.
        manager.requestClientCredentialsAccess([&](const std::optional<Error>& error) {
            handled << error;
            if (!error && SoundCloudClient::shared().account())
                manager.start();
        });
        // The wait ends on the first delegate call after this point or on a recorded error; an
        // access that works but fetches nothing would time out.
        ASSERT_TRUE(waitUntil([&] { return delegate.calls() > before || (!handled.isEmpty() && handled.last()); }));
        ASSERT_TRUE(settle());
    }

    QStringList paths() const
    {
        QStringList list;
        for (const auto& request : server.requests())
            list << QString::fromLatin1(request.path);
        return list;
    }

    LocalHttpServer server;
    // Members are built in declaration order, so the server already exists and has its URL when
    // this fixture is made.
    OutsideServicesFixture services{{{"SoundCloud", QVariantMap{{"Endpoint", server.url().toString()}}}}};
    QTemporaryDir dir;
    SoundDelegate delegate;
    QList<std::optional<Error>> handled;
};

QStringList titles(const QList<OVMusicTrack>& tracks)
{
    QStringList list;
    for (const OVMusicTrack& track : tracks)
        list << track.title();
    return list;
}

}

TEST_F(SoundCloudFeedTest, AccessThenUserPlaylistsAndTracksAreFetchedAndCached)
{
    LogCapture log;
    int changes = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, SoundCloudClient::AccountDidChangeNotification,
                                                    [&](QObject*, const QVariantMap&) { ++changes; });
    SoundCloudManager manager("a b", dir.path());
    EXPECT_EQ(manager.numberOfPlaylists(), 0);
    EXPECT_EQ(manager.numberOfTracks(), 0);
    accessAndFetch(manager);

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(handled, QList<std::optional<Error>>({std::nullopt}));
    EXPECT_EQ(static_cast<InMemorySecretStore&>(SecretStore::shared()).secrets().value(SoundCloudClient::TokenSecretKey), kToken);
    ASSERT_EQ(delegate.received, 1) << (delegate.errors.isEmpty() ? "" : delegate.errors[0].description.toStdString());
    EXPECT_EQ(paths(), QStringList({"/oauth2/token", "/users/a%20b.json", "/users/12345678901234/playlists.json",
                                    "/users/12345678901234/tracks.json"}));
    // Only the user request is signed; the other two carry the client id.
    const auto requests = server.requests();
    // requests[1] is the user lookup: signed with "OAuth " plus the token and no query. Requests 2
    // and 3, playlists and tracks, carry client_id in the query and no Authorization header.
    EXPECT_EQ(requests[1].header("Authorization"), "OAuth " + kToken.toUtf8());
    EXPECT_TRUE(requests[1].rawQuery.isEmpty());
    for (int i : {2, 3}) {
        EXPECT_TRUE(requests[i].header("Authorization").isEmpty());
        EXPECT_EQ(requests[i].queryValue("client_id"), kClientID);
    }

    ASSERT_EQ(manager.numberOfPlaylists(), 2);
    EXPECT_EQ(manager.playlistAtIndex(0).title(), "First");
    EXPECT_EQ(manager.playlistAtIndex(0).coverURL(), "art");
    EXPECT_EQ(titles(manager.playlistAtIndex(0).tracks()), QStringList({"p1", "p2"}));
    EXPECT_TRUE(manager.playlistAtIndex(1).tracks().isEmpty());
    EXPECT_EQ(titles(manager.trackList()), QStringList({"t3", "t4"}));

    // A null among the values does not stop the save: a new manager reads it all.
    SoundCloudManager again("a b", dir.path());
    ASSERT_EQ(again.numberOfPlaylists(), 2);
    EXPECT_EQ(again.playlistAtIndex(0).dictionary(), manager.playlistAtIndex(0).dictionary());
    EXPECT_EQ(titles(again.trackList()), QStringList({"t3", "t4"}));
    EXPECT_EQ(again.trackAtIndex(1).downloadURL(), "d4");
    EXPECT_FALSE(log.contains("SoundCloud not saved"));
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains(kToken)) << line.toStdString();
        EXPECT_FALSE(line.contains(kSecret)) << line.toStdString();
    }

    // The handler stays: a later account change fetches again.
    server.clearRequests();
    // Access is asked for on the shared client, not through the manager. The manager's
    // account-change handling still runs the three fetch steps, which makes four requests with the
    // token.
    SoundCloudClient::shared().requestClientCredentialsAccess();
    ASSERT_TRUE(waitUntil([&] { return delegate.received == 2; }));
    EXPECT_EQ(paths().size(), 4);
}

TEST_F(SoundCloudFeedTest, RefusedOrUnconfiguredAccessIsToldAndFetchesNothing)
{
    struct Case {
        QString id, secret, endpoint, domain;
    };
    // The wrong secret reaches the server and is refused after one token request, giving an
    // OAuth2Client error. A missing id, a missing secret or the .invalid endpoint fail without any
    // request to the server, with an OutsideServices error.
    const QList<Case> cases = {
        {kClientID, "wrong-secret-value", server.url().toString(), OAuth2Client::ErrorDomain},
        {"", kSecret, server.url().toString(), OutsideServices::ErrorDomain},
        {kClientID, "", server.url().toString(), OutsideServices::ErrorDomain},
        {kClientID, kSecret, "http://example.invalid", OutsideServices::ErrorDomain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.id + "/" + c.secret + "/" + c.endpoint).toStdString());
        services.write({{"SoundCloud", QVariantMap{{"Endpoint", c.endpoint}}}});
        SoundCloudClient::shared().configure(c.id, c.secret, QUrl(SoundCloudClient::RedirectAddress));
        server.clearRequests();
        handled.clear();
        SoundCloudManager manager("a b", dir.path());
        accessAndFetch(manager);
        ASSERT_EQ(handled.size(), 1);
        ASSERT_TRUE(handled[0]);
        EXPECT_EQ(handled[0]->domain, c.domain);
        EXPECT_FALSE(handled[0]->description.isEmpty());
        EXPECT_FALSE(handled[0]->description.contains("wrong-secret-value"));
        EXPECT_FALSE(SoundCloudClient::shared().account());
        // A failed access starts no fetch, so the delegate is never called.
        EXPECT_EQ(delegate.calls(), 0);
        EXPECT_EQ(paths(), c.domain == OAuth2Client::ErrorDomain ? QStringList({"/oauth2/token"}) : QStringList());
    }
}

TEST_F(SoundCloudFeedTest, AFailedStepKeepsItsListAndTheFile)
{
    {
        SoundCloudManager manager("a b", dir.path());
        accessAndFetch(manager);
        ASSERT_EQ(delegate.received, 1);
    }
    QFile file(cacheFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();

    // Step 2 answers an object instead of a list; step 3 is then not asked.
    server.route("GET", "/users/12345678901234/playlists.json", LocalHttpServer::Answer::json(QVariantMap{{"x", 1}}));
    server.clearRequests();
    // The path matches that of "a b", so a name already percent-encoded is not encoded twice.
    SoundCloudManager manager("a%20b", dir.path()); // the same user, escaped already
    manager.setDelegate(&delegate);
    manager.start();
    ASSERT_TRUE(waitUntil([&] { return !delegate.errors.isEmpty(); }));
    ASSERT_TRUE(settle());
    // The unreadable playlists answer stops the run before the tracks request. The lists loaded
    // from the cache stay, and the file is unchanged byte for byte.
    EXPECT_EQ(delegate.errors[0].code, ServiceRequest::UnreadableAnswerCode);
    EXPECT_EQ(paths(), QStringList({"/users/a%20b.json", "/users/12345678901234/playlists.json"}));
    EXPECT_EQ(titles(manager.trackList()), QStringList({"t3", "t4"}));
    EXPECT_EQ(manager.numberOfPlaylists(), 2);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
}

TEST_F(SoundCloudFeedTest, AUserWithoutAnIDIsAFailure)
{
    // One answer has no id, the other is a list, not an object; "a/b" is asked for as a%2Fb. Each
    // must fail as unreadable after the single user request, with no playlists request.
    server.route("GET", "/users/nobody.json", LocalHttpServer::Answer::json(QVariantMap{{"username", "nobody"}}));
    server.route("GET", "/users/a%2Fb.json", LocalHttpServer::Answer::json(QVariantList{}));
    for (const QString& name : {QString("nobody"), QString("a/b")}) {
        delegate.errors.clear();
        server.clearRequests();
        SoundCloudManager manager(name, dir.path());
        manager.setDelegate(&delegate);
        manager.start();
        ASSERT_TRUE(waitUntil([&] { return !delegate.errors.isEmpty(); }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(delegate.errors[0].code, ServiceRequest::UnreadableAnswerCode);
        EXPECT_EQ(server.requests().size(), 1) << name.toStdString(); // no user "0" asked for
    }
}
