/*
 * Tests the tweet record, its cache form, and the manager that fetches tweets from a relay served
 * over HTTPS on loopback, merges them into one list and saves it as Twitter.plist in a folder.
 * Helpers build tweet objects and the relay's envelope around them. The TwitterRelay fixture
 * trusts the server's certificate authority and points the store host environment variable at its
 * port. Each run() there installs the Reports delegate, triggers one request and waits for a new
 * report line. Reports turns every delegate callback into one string, so a whole sequence of
 * reports compares in one equality. InParis switches TZ so that local time differs from UTC, and
 * restores the earlier value afterwards.
 */
#include "Feeds/FeedCache.h"
#include "Feeds/OVFeedTwitter.h"
#include "Feeds/TwitterManager.h"
#include "Platform/HTTPClient.h"
#include "Platform/Log.h"
#include "support/CompactJson.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// Parses ISO 8601 and converts to UTC; an unreadable string gives an invalid QDateTime.
QDateTime isoUtc(const char* iso)
{
    return QDateTime::fromString(QLatin1String(iso), Qt::ISODate).toUTC();
}

// A record as one comparable value: its fields that are set, the date in UTC.
QVariantMap fields(const OVFeedTwitter& record)
{
    QVariantMap map;
    // Only engaged optionals are inserted, so an unset field is absent rather than an empty
    // string, and expected maps can simply leave it out.
    const auto put = [&](const char* key, const std::optional<QString>& value) {
        if (value)
            map.insert(key, *value);
    };
    put("identifier", record.identifier());
    put("authorName", record.authorName());
    put("authorScreenName", record.authorScreenName());
    put("authorImageURLPath", record.authorImageURLPath());
    put("title", record.title());
    put("imageURLPath", record.imageURLPath());
    put("linkURLPath", record.linkURLPath());
    // The date is kept as a UTC ISO string, e.g. "2018-10-10T20:19:24Z", so the map compares the
    // same whatever the local zone is.
    if (record.creationDate().isValid())
        map.insert("date", record.creationDate().toUTC().toString(Qt::ISODate));
    // An empty list is still a valid QVariant and stays in the map, which is why the retweet row
    // expects "urls" as an empty list.
    if (record.entitiesURLs().isValid())
        map.insert("urls", record.entitiesURLs());
    return map;
}

QVariantMap user(const QString& name, const QString& screenName, const QString& image)
{
    return {{"name", name}, {"screen_name", screenName}, {"profile_image_url", image}};
}

// An empty id leaves id_str out, giving a tweet without an identifier; every tweet built here has
// the same user.
QVariantMap tweet(const QString& id, const QString& createdAt, const QString& text, const QVariantList& urls = {})
{
    QVariantMap object{{"created_at", createdAt},
                       {"text", text},
                       {"user", user("Orvalis", "orv", "https://pbs.test/p/orv_normal.png")},
                       {"entities", QVariantMap{{"urls", urls}}}};
    if (!id.isEmpty())
        object.insert("id_str", id);
    return object;
}

// The relay's envelope around tweet objects, keyed as the relay keys them.
LocalHttpServer::Answer relayTweets(const QVariantList& tweets)
{
    QVariantMap keyed;
    // Tweets go out as an object keyed key_0, key_1 and so on, not as a list, so the manager's
    // order cannot come from the answer's order.
    for (int i = 0; i < tweets.size(); ++i)
        keyed.insert(QString("key_%1").arg(i), tweets[i]);
    const QVariantMap call{{"result", 200}, {"content", QVariantMap{{"number", tweets.size()}, {"tweets", keyed}}}};
    return LocalHttpServer::Answer::json(QVariantMap{{"Ruzavi_Api_Twitter", QVariantMap{{"getTweets", call}}}});
}

// Result 404 with a message under the named call; the reports are expected to end in ": No user".
LocalHttpServer::Answer relayFailure(const QString& call)
{
    const QVariantMap answer{{"result", 404}, {"message", "No user"}};
    return LocalHttpServer::Answer::json(QVariantMap{{"Ruzavi_Api_Twitter", QVariantMap{{call, answer}}}});
}

// Every report of the manager as one line.
struct Reports : TwitterManagerDelegate {
    QStringList lines;
    void dataReceived(TwitterManager*) override { lines << "dataReceived"; }
    void twitterManager(TwitterManager*, const QString& message) override { lines << "failed " + message; }
    // Flattened with compact() so that the test can build the same line from its expected map.
    void twitterManager(TwitterManager*, const QVariantMap& info) override { lines << "userInfos " + compact(info); }
    void twitterManagerUserInfosDidFailWithMessage(TwitterManager*, const QString& message) override
    {
        lines << "userInfosFailed " + message;
    }
};

// The maker's relay on loopback, where the store host points.
class TwitterRelay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the relay's certificate authority the HTTPS request to the local server would
        // fail its handshake.
        HTTPClient::shared().addTrustedCertificate(relay.caCertificate());
        // This is set before any manager in the test is constructed.
        qputenv("ORVALIS_STORE_HOST", QString("127.0.0.1:%1").arg(relay.port()).toUtf8());
    }
    // Unset so that later tests are not sent to this fixture's closed port.
    void TearDown() override { qunsetenv("ORVALIS_STORE_HOST"); }

    // Runs one request of the manager and waits for its one report.
    void run(TwitterManager& manager, const std::function<void()>& request)
    {
        manager.setDelegate(&reports);
        // Counted before request() runs, so a report delivered inside request() itself still
        // counts as new.
        const qsizetype before = reports.lines.size();
        request();
        // An ASSERT in a void helper returns only from run(), not from the calling test body.
        ASSERT_TRUE(waitUntil([&] { return reports.lines.size() > before; }));
    }

    QByteArray fileBytes() const
    {
        QFile file(dir.filePath("Twitter.plist"));
        // A missing or unreadable file gives empty bytes, so comparisons still work before any
        // save.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QStringList identifiers(const TwitterManager& manager)
    {
        QStringList list;
        for (qint32 i = 0; i < qint32(manager.numberOfTweets()); ++i)
            list << manager.tweetAtIndex(i)->identifier().value_or("-");
        return list;
    }

    // The relay is declared first, so it is constructed before the folder and the delegate.
    LocalHttpServer relay{LocalHttpServer::Scheme::Https};
    QTemporaryDir dir;
    Reports reports;
};

// Runs a test in a zone that is not UTC, so local time shows.
class InParis : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both a set value and the unset state are remembered, so TearDown restores exactly what
        // was there, including a TZ that is set but empty.
        m_zone = qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt;
        qputenv("TZ", "Europe/Paris");
        // tzset() makes the C library re-read TZ, so local-time conversions use Paris from here
        // on.
        tzset();
    }
    void TearDown() override
    {
        // Restores the saved zone, or unsets TZ if it was unset before.
        m_zone ? qputenv("TZ", *m_zone) : qunsetenv("TZ");
        tzset();
    }

private:
    std::optional<QByteArray> m_zone;
};

} // namespace

TEST(OVFeedTwitter, ReadsTweetObjects)
{
    const QVariantList urls{QVariantMap{{"url", "https://t.co/a"}}};
    const QVariantMap entities{
        {"urls", urls},
        {"media", QVariantList{QVariantMap{{"type", "video"}, {"media_url", "https://pbs.test/v.mp4"}},
                               QVariantMap{{"type", "photo"}, {"media_url", "https://pbs.test/1.jpg"}},
                               QVariantMap{{"type", "photo"}, {"media_url", "https://pbs.test/2.jpg"}}}}};
    // Expected: the "_normal" suffix is dropped from the picture, "@" is put before the screen
    // name, and the first photo is taken with the video skipped.
    QVariantMap ordinary{{"id_str", "1050118621198921728"},
                         {"created_at", "Wed Oct 10 20:19:24 +0000 2018"},
                         {"text", "Hello"},
                         {"user", user("Ann", "ann", "https://pbs.test/p/ann_normal.jpg")},
                         {"entities", entities}};
    // A retweet wraps the original in retweeted_status; the row below expects the original's
    // author and text but the outer id, date and entities.
    QVariantMap retweet{{"id_str", "99"},
                        {"created_at", "Thu Oct 11 08:00:00 +0000 2018"},
                        {"text", "RT @bob: Original"},
                        {"user", user("Ann", "ann", "https://pbs.test/p/ann_normal.jpg")},
                        {"entities", QVariantMap{{"urls", QVariantList{}}}},
                        {"retweeted_status", QVariantMap{{"id_str", "7"},
                                                         {"created_at", "Mon Jan 01 00:00:00 +0000 2018"},
                                                         {"text", "Original"},
                                                         {"user", user("Bob", "bob", "https://pbs.test/bob.png")},
                                                         {"entities", entities}}}};
    const struct {
        const char* name;
        QVariantMap tweet;
        QVariantMap expected;
    } rows[] = {
        {"ordinary tweet", ordinary,
         {{"identifier", "1050118621198921728"}, {"authorName", "Ann"}, {"authorScreenName", "@ann"},
          {"authorImageURLPath", "https://pbs.test/p/ann.jpg"}, {"title", "Hello"},
          {"imageURLPath", "https://pbs.test/1.jpg"}, {"date", "2018-10-10T20:19:24Z"}, {"urls", urls}}},
        // The retweeted author and text; the retweet's own id, date and entities.
        {"retweet", retweet,
         {{"identifier", "99"}, {"authorName", "Bob"}, {"authorScreenName", "@bob"},
          {"authorImageURLPath", "https://pbs.test/bob.png"}, {"title", "Original"},
          {"date", "2018-10-11T08:00:00Z"}, {"urls", QVariantList{}}}},
        // A user without fields and a JSON null text leave them absent.
        {"bare tweet", {{"id_str", "5"}, {"created_at", "Wed Oct 10 20:19:24 +0000 2018"}, {"text", QVariant::fromValue(nullptr)},
                        {"user", QVariantMap{}}},
         {{"identifier", "5"}, {"date", "2018-10-10T20:19:24Z"}}},
    };
    // Both sides are compacted so a failing row prints readable text as well as its name.
    for (const auto& row : rows)
        EXPECT_EQ(compact(fields(OVFeedTwitter::initWithContent(row.tweet))), compact(row.expected)) << row.name;

    // A missing or unreadable date is now.
    for (const QVariantMap& undated : {QVariantMap{}, QVariantMap{{"created_at", "10/10/2018 8pm"}}}) {
        // LogCapture collects any log line the date reader writes while this record is built.
        LogCapture log;
        // Taken before parsing, so a date of "now" must fall between this moment and the check
        // below.
        const QDateTime before = QDateTime::currentDateTime();
        const OVFeedTwitter record = OVFeedTwitter::initWithContent(undated);
        EXPECT_GE(record.creationDate(), before);
        EXPECT_LE(record.creationDate(), QDateTime::currentDateTime());
        // Only "date" is set, because neither object carries any other field.
        EXPECT_EQ(fields(record).size(), 1);
    }
}

TEST(OVFeedTwitter, AuthorPictureInFullSizeAndFirstPhoto)
{
    const struct {
        const char* given;
        const char* expected;
    } images[] = {
        {"https://pbs.test/p/ann_normal.jpg", "https://pbs.test/p/ann.jpg"},
        {"https://pbs.test/p/ann.png", "https://pbs.test/p/ann.png"},
        {"https://pbs.test/x_normal/ann_normal_normal", "https://pbs.test/x/ann"},
    };
    // Every "_normal" is removed, from the folder as well as the name:
    // "x_normal/ann_normal_normal" becomes "x/ann".
    for (const auto& row : images) {
        const QVariantMap object{{"user", user("A", "a", row.given)}};
        EXPECT_EQ(OVFeedTwitter::initWithContent(object).authorImageURLPath(), QString(row.expected));
    }

    const QVariantMap video{{"type", "video"}, {"media_url", "v"}};
    const QVariantMap photo{{"type", "photo"}, {"media_url", "p"}};
    const struct {
        const char* name;
        QVariantMap entities;
        std::optional<QString> expected;
    } photos[] = {
        {"video then photo", {{"media", QVariantList{video, photo}}}, "p"},
        {"media as an object", {{"media", QVariantMap{{"a", video}, {"b", photo}}}}, "p"},
        {"no photo", {{"media", QVariantList{video}}}, std::nullopt},
        {"no media", {{"urls", QVariantList{}}}, std::nullopt},
    };
    // Media may be a list or an object of entries; the first entry whose type is photo wins, and
    // no photo or no media gives nullopt.
    for (const auto& row : photos)
        EXPECT_EQ(OVFeedTwitter::imagePathWithEntities(row.entities), row.expected) << row.name;
}

TEST_F(InParis, TweetCacheFormKeepsTheShownFieldsAndTheLocalTimeToTheSecond)
{
    const QVariantMap photo{{"type", "photo"}, {"media_url", "p"}};
    // Created at 20:19:24 UTC in October, which in Paris (UTC+2 in summer time) is 22:19:24, the
    // CreateDate expected below.
    OVFeedTwitter record = OVFeedTwitter::initWithContent(
        {{"id_str", "1"}, {"created_at", "Wed Oct 10 20:19:24 +0000 2018"}, {"text", "Hi"},
         {"user", user("Ann", "ann", "https://pbs.test/ann_normal.png")},
         {"entities", QVariantMap{{"urls", QVariantList{"u"}}, {"media", QVariantList{photo}}}}});
    // A link set after construction; the cache form below carries no link key.
    record.setLinkURLPath("https://t.co/x");
    const QVariantMap cached = record.dictionaryFromStatus();
    // Keys are capitalised and the date is local wall time without a zone, to the second.
    EXPECT_EQ(cached, (QVariantMap{{"Identifier", "1"}, {"AuthorName", "Ann"}, {"AuthorScreenName", "@ann"},
                                   {"AuthorImageURLPath", "https://pbs.test/ann.png"}, {"Title", "Hi"},
                                   {"ImageURLPath", "p"}, {"CreateDate", "2018-10-10 22:19:24"}}));
    // The reread record matches the original except for the link and the entity URLs, which the
    // cache form drops.
    const OVFeedTwitter reread = OVFeedTwitter::initWithDictionary(cached);
    QVariantMap expected = fields(record);
    expected.remove("linkURLPath");
    expected.remove("urls");
    EXPECT_EQ(fields(reread), expected);

    // Dated now: the cache keeps that moment to the second.
    const OVFeedTwitter now = OVFeedTwitter::initWithContent({{"id_str", "2"}});
    const QDateTime back = OVFeedTwitter::initWithDictionary(now.dictionaryFromStatus()).creationDate();
    EXPECT_EQ(back.toSecsSinceEpoch(), now.creationDate().toSecsSinceEpoch());

    // No date, or one that cannot be read: no date (and the reader's log line).
    EXPECT_FALSE(OVFeedTwitter::initWithDictionary({{"Identifier", "3"}}).creationDate().isValid());
    LogCapture log;
    EXPECT_FALSE(OVFeedTwitter::initWithDictionary({{"CreateDate", "yesterday"}}).creationDate().isValid());
    // An unreadable CreateDate logs exactly this line and leaves the date invalid.
    EXPECT_EQ(log.lines(), QStringList{"Could not convert date yesterday"});
}

TEST_F(TwitterRelay, AnswersMergeByIdentifierNewestFirstIntoTheCache)
{
    relay.route("GET", "/rest/twitter/tweets",
                relayTweets({tweet("1", "Wed Oct 10 10:00:00 +0000 2018", "first", {"u1"}),
                             tweet("2", "Fri Oct 12 10:00:00 +0000 2018", "second"),
                             tweet("", "Thu Oct 11 10:00:00 +0000 2018", "no id")}));
    // The account holds a space and an "&"; the relay must still read it back whole as the
    // id_twitter value, so the "&" did not split off a parameter.
    TwitterManager manager("orv team&1", dir.path());
    run(manager, [&] { manager.start(); });
    EXPECT_EQ(reports.lines, QStringList{"dataReceived"});
    EXPECT_EQ(relay.requests().last().queryValue("id_twitter"), "orv team&1");
    // Newest first: 2 (Oct 12), the tweet without id (Oct 11), 1 (Oct 10).
    EXPECT_EQ(identifiers(manager), (QStringList{"2", "-", "1"}));
    // A second manager with no account, reading the same folder, loads the saved file in the same
    // order.
    EXPECT_EQ(identifiers(TwitterManager("", dir.path())), identifiers(manager));

    // An overlapping answer: tweet 1 is edited and moves by its new date but
    // keeps its entities; the tweet without id is appended again.
    relay.route("GET", "/rest/twitter/tweets",
                relayTweets({tweet("1", "Sat Oct 13 10:00:00 +0000 2018", "edited", {"u2"}),
                             tweet("3", "Tue Oct 09 10:00:00 +0000 2018", "third"),
                             tweet("", "Thu Oct 11 10:00:00 +0000 2018", "no id")}));
    run(manager, [&] { manager.start(); });
    // Traced: 1 moves to Oct 13 at the top, 2 stays at Oct 12, two id-less tweets at Oct 11 (old
    // and newly appended), 3 at Oct 09 last.
    EXPECT_EQ(identifiers(manager), (QStringList{"1", "2", "-", "-", "3"}));
    const OVFeedTwitter edited = *manager.feedTweetWithIdentifier("1");
    EXPECT_EQ(edited.title(), "edited");
    EXPECT_EQ(edited.creationDate(), isoUtc("2018-10-13T10:00:00Z"));
    // The title and date come from the new answer, but the entity URLs stay "u1" rather than "u2".
    EXPECT_EQ(edited.entitiesURLs(), QVariantList{"u1"});

    TwitterManager reread("", dir.path());
    ASSERT_EQ(reread.numberOfTweets(), 5u);
    for (qint32 i = 0; i < 5; ++i) {
        QVariantMap expected = fields(*manager.tweetAtIndex(i));
        // URLs are not in the cache form, so they are left out of the comparison with the reread
        // file.
        expected.remove("urls");
        EXPECT_EQ(fields(*reread.tweetAtIndex(i)), expected) << i;
    }

    // An empty answer still sorts, saves and tells.
    relay.route("GET", "/rest/twitter/tweets", relayTweets({}));
    // Reset first, so the empty answer produces an empty list.
    manager.reset();
    run(manager, [&] { manager.start(); });
    // One "dataReceived" from each of the three runs: an empty answer still reports.
    EXPECT_EQ(reports.lines.size(), 3);
    // The empty list was written, so a new reader finds no tweet.
    EXPECT_EQ(TwitterManager("", dir.path()).numberOfTweets(), 0u);
}

TEST_F(TwitterRelay, FailuresAndUserInformationReachTheDelegateAndChangeNoTweet)
{
    // A plain 503 is a transport failure, so the failure reports below carry no relay message.
    LocalHttpServer::Answer down = LocalHttpServer::Answer::text("down", 503);
    const QVariantMap info{{"name", "Orvalis"}, {"profile_image_url", "https://pbs.test/new_normal.png"}};
    const QVariantMap infoCall{{"result", 200}, {"content", QVariantMap{{"userinfo", info}}}};
    const struct {
        const char* path;
        LocalHttpServer::Answer answer;
        QString report;
    } rows[] = {
        {"/rest/twitter/tweets", relayFailure("getTweets"), "failed getTweetsDidFail failed: No user"},
        {"/rest/twitter/tweets", down, "failed getTweetsDidFail failed"},
        {"/rest/twitter/userinfo", relayFailure("getUserInfos"), "userInfosFailed twitterUserInfo failed: No user"},
        {"/rest/twitter/userinfo", down, "userInfosFailed twitterUserInfo failed"},
        {"/rest/twitter/userinfo",
         LocalHttpServer::Answer::json(QVariantMap{{"Ruzavi_Api_Twitter", QVariantMap{{"getUserInfos", infoCall}}}}),
         "userInfos " + compact(info)},
    };
    OVFeedTwitter cachedTweet = OVFeedTwitter::initWithContent(tweet("1", "Wed Oct 10 10:00:00 +0000 2018", "cached"));
    // Seeds the cache file with one tweet in cache form; every row must leave it as it is.
    ASSERT_TRUE(FeedCache::writeRoot(dir.filePath("Twitter.plist"),
                                     {{"tweets", QVariantList{cachedTweet.dictionaryFromStatus()}}}));
    const QByteArray before = fileBytes();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.report.toStdString());
        relay.route("GET", row.path, row.answer);
        // A fresh manager per row loads the seeded tweet from the file.
        TwitterManager manager("orv", dir.path());
        // Cleared so the comparison below sees only this row's reports.
        reports.lines.clear();
        run(manager, [&] { row.path == QByteArray("/rest/twitter/tweets") ? manager.start() : manager.userInfo("orv"); });
        // Waiting further lets any late second report arrive, so the equality below checks that
        // exactly one came.
        ASSERT_TRUE(settle());
        EXPECT_EQ(reports.lines, QStringList{row.report});
        ASSERT_EQ(manager.numberOfTweets(), 1u);
        // The expected record is the cached one after a round trip through the cache form, since
        // fields such as the entity URLs do not survive it.
        EXPECT_EQ(fields(*manager.tweetAtIndex(0)), fields(OVFeedTwitter::initWithDictionary(cachedTweet.dictionaryFromStatus())));
        // Byte for byte: neither a failure nor user information rewrites the file.
        EXPECT_EQ(fileBytes(), before);
    }
}

TEST_F(TwitterRelay, ResetEmptiesTheListAndTheFileWaitsForTheNextSave)
{
    // A cache-form entry with an identifier and a date.
    QVariantList entries{QVariantMap{{"Identifier", "old"}, {"CreateDate", "2018-10-10 10:00:00"}}};
    ASSERT_TRUE(FeedCache::writeRoot(dir.filePath("Twitter.plist"), {{"tweets", entries}}));
    TwitterManager manager("orv", dir.path());
    ASSERT_EQ(manager.numberOfTweets(), 1u);
    // Both an index past the end and a negative index give no tweet.
    EXPECT_FALSE(manager.tweetAtIndex(1));
    EXPECT_FALSE(manager.tweetAtIndex(-1));

    manager.reset();
    EXPECT_EQ(manager.numberOfTweets(), 0u);
    EXPECT_FALSE(manager.tweetAtIndex(0));
    // Reset empties only the in-memory list; the file still holds the old entry until the next
    // save.
    EXPECT_EQ(TwitterManager("", dir.path()).numberOfTweets(), 1u);

    relay.route("GET", "/rest/twitter/tweets", relayTweets({tweet("new", "Wed Oct 10 10:00:00 +0000 2018", "n")}));
    run(manager, [&] { manager.start(); });
    // The successful start saves, replacing the old entry with "new".
    EXPECT_EQ(identifiers(TwitterManager("", dir.path())), QStringList{"new"});

    // A file without the list reads as none; a save that cannot be written
    // is logged and keeps the list.
    ASSERT_TRUE(FeedCache::writeRoot(dir.filePath("Twitter.plist"), {{"other", entries}}));
    // A root without the "tweets" key reads as no tweets.
    EXPECT_EQ(TwitterManager("", dir.path()).numberOfTweets(), 0u);
    manager.setCachePath(dir.filePath("Twitter.plist")); // a file, not a folder
    LogCapture log;
    manager.save();
    // The failed save logs exactly one line, and the list in memory keeps its tweet.
    EXPECT_EQ(log.lines(), QStringList{"Twitter items not saved"});
    EXPECT_EQ(manager.numberOfTweets(), 1u);
}
