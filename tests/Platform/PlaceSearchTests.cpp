/*
 * Tests GeoNamesSearch and Geocoder against a LocalHttpServer, with OutsideServicesFixture
 * pointing each service's endpoint at that server. GeoNamesSearch reports through a delegate; here
 * that is Recorder, which keeps places, totals, failures and activity flags in arrival order.
 * Geocoder reports through a completion callback instead. The tests check the exact query sent,
 * how malformed entries and answers are treated, that errors never carry the account, that a
 * missing setting fails without any request, and that a newer request or cancel drops an older
 * one's answer.
 */
#include "Platform/Geocoder.h"
#include "Platform/GeoNamesSearch.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/OutsideServices.h"
#include "support/LocalHttpServer.h"
#include "support/OutsideServicesFixture.h"
#include "support/TestEventLoop.h"

#include <gtest/gtest.h>

namespace {

// A well-formed place entry, used both as server output and as the expected result.
const QVariantMap kLyon{{"name", "Lyon"}, {"countryName", "France"}, {"countryCode", "FR"}};

// Records every delegate call in order for the assertions.
struct Recorder : GeoNamesSearchDelegate {
    QList<QVariantList> found;
    QList<qint64> totals;
    QList<Error> failures;
    QList<bool> activity;
    void geoNamesSearch(GeoNamesSearch*, const QVariantList& results, qint64 total) override
    {
        found << results;
        totals << total;
    }
    void geoNamesSearchFailed(GeoNamesSearch*, const Error& error) override { failures << error; }
    // Each start and end of network activity is appended, so one finished search leaves true then
    // false.
    void geoNamesSearchNetworkActivity(GeoNamesSearch*, bool active) override { activity << active; }
    // A search ends in either a result or a failure, so answers counts completed searches of
    // either kind.
    int answers() const { return int(found.size() + failures.size()); }
};

TEST(GeoNamesSearch, SendsTheSearchUnderTheAccountAndReadsThePlaces)
{
    LocalHttpServer server;
    // The places list mixes one dictionary with a string and a number; only the dictionary may
    // come through.
    server.route("GET", "/searchJSON",
                 LocalHttpServer::Answer::json(QVariantMap{{"totalResultsCount", 31},
                                                           {"geonames", QVariantList{kLyon, "not a place", 4}}}));
    OutsideServicesFixture services{{{"GeoNames", QVariantMap{{"Endpoint", server.url().toString()}, {"Account", "acct"}}}}};
    Recorder recorder;
    GeoNamesSearch search;
    search.setDelegate(&recorder);
    // An accented letter and an ampersand show that the query travels as one parameter value; the
    // server sees the same text decoded.
    search.search("Saint-Étienne & co", 20, 0);
    ASSERT_TRUE(waitUntil([&] { return recorder.answers() == 1; }));

    ASSERT_EQ(server.requests().size(), 1);
    const auto request = server.requests().first();
    // The parameters must arrive in this order, with username taken from the Account setting.
    EXPECT_EQ(request.query, (QList<QPair<QString, QString>>{
                                 {"q", "Saint-Étienne & co"}, {"maxRows", "20"}, {"startRow", "0"}, {"username", "acct"}}));
    ASSERT_EQ(recorder.found.size(), 1);
    EXPECT_EQ(recorder.found[0], QVariantList{kLyon}) << "entries that are no dictionary are dropped";
    // The total is the server's count, 31, although only one place was kept.
    EXPECT_EQ(recorder.totals[0], 31);
    EXPECT_EQ(recorder.activity, (QList<bool>{true, false}));
    EXPECT_FALSE(search.isSearching());
}

TEST(GeoNamesSearch, FailuresSayWhyAndNeverCarryTheQuery)
{
    struct Row {
        const char* name;
        LocalHttpServer::Answer answer;
        QString domain;
        int code;
    };
    // A status object becomes an error in the search's domain with the status value as its code.
    // An unreadable or wrongly shaped body gets code -1. An HTTP 503 surfaces as a loading error
    // with its own domain and code.
    const Row rows[] = {
        {"refused by the service", LocalHttpServer::Answer::json(QVariantMap{{"status", QVariantMap{{"message", "user does not exist."}, {"value", 10}}}}),
         GeoNamesSearch::ErrorDomain, 10},
        {"not JSON", LocalHttpServer::Answer::text("<html>"), GeoNamesSearch::ErrorDomain, -1},
        {"a list, not an object", LocalHttpServer::Answer::json(QVariantList{kLyon}), GeoNamesSearch::ErrorDomain, -1},
        {"server error", LocalHttpServer::Answer::text("down", 503), "URLLoading", -1011},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LocalHttpServer server;
        server.route("GET", "/searchJSON", row.answer);
        // The account doubles as the secret checked against each error text.
        OutsideServicesFixture services{{{"GeoNames", QVariantMap{{"Endpoint", server.url().toString()}, {"Account", "secretaccount"}}}}};
        Recorder recorder;
        GeoNamesSearch search;
        search.setDelegate(&recorder);
        search.search("Lyo", 20, 0);
        ASSERT_TRUE(waitUntil([&] { return recorder.answers() == 1; }));
        ASSERT_EQ(recorder.failures.size(), 1);
        EXPECT_EQ(recorder.failures[0].domain, row.domain);
        EXPECT_EQ(recorder.failures[0].code, row.code);
        EXPECT_FALSE(recorder.failures[0].description.contains("secretaccount"));
        // Activity still goes on and then off when the search fails.
        EXPECT_EQ(recorder.activity, (QList<bool>{true, false}));
    }

    // Without an account nothing is sent; the error says the service is not
    // set up, and the log names the setting.
    LocalHttpServer server;
    // An endpoint but no Account.
    OutsideServicesFixture services{{{"GeoNames", QVariantMap{{"Endpoint", server.url().toString()}}}}};
    LogCapture log;
    EXPECT_FALSE(GeoNamesSearch::hasAccount());
    Recorder recorder;
    GeoNamesSearch search;
    search.setDelegate(&recorder);
    search.search("Lyo", 20, 0);
    EXPECT_EQ(recorder.answers(), 0) << "never inside search()";
    ASSERT_TRUE(waitUntil([&] { return recorder.answers() == 1; }));
    ASSERT_EQ(recorder.failures.size(), 1);
    EXPECT_EQ(recorder.failures[0].domain, OutsideServices::ErrorDomain);
    EXPECT_EQ(recorder.failures[0].description, Localized("OutsideServiceNotSetUp"));
    EXPECT_TRUE(log.contains("\"Account\" under \"GeoNames\""));
    // No request ever reached the server.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(GeoNamesSearch, ANewSearchDropsTheRunningOne)
{
    LocalHttpServer server;
    // The handler echoes q back as the place name; "Ly" is held for 300 ms so that the second
    // search overtakes it.
    server.route("GET", "/searchJSON", [](const LocalHttpServer::Request& request) {
        LocalHttpServer::Answer answer = LocalHttpServer::Answer::json(
            QVariantMap{{"geonames", QVariantList{QVariantMap{{"name", request.queryValue("q")}}}}});
        answer.delayMs = request.queryValue("q") == "Ly" ? 300 : 0;
        return answer;
    });
    OutsideServicesFixture services{{{"GeoNames", QVariantMap{{"Endpoint", server.url().toString()}, {"Account", "a"}}}}};
    Recorder recorder;
    GeoNamesSearch search;
    search.setDelegate(&recorder);
    search.search("Ly", 20, 0);
    // Waits until the first request is at the server, so the second search drops one that is
    // really in flight.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    search.search("Lyo", 20, 0);
    ASSERT_TRUE(waitUntil([&] { return recorder.answers() == 1; }));
    // settle gives the delayed "Ly" answer time to arrive, showing that it is never delivered.
    ASSERT_TRUE(settle());
    ASSERT_EQ(recorder.found.size(), 1);
    EXPECT_EQ(recorder.found[0][0].toMap()["name"], "Lyo");
    // Each search switches activity on and off once, the dropped one included, which gives four
    // entries.
    EXPECT_EQ(recorder.activity, (QList<bool>{true, false, true, false}));

    // Cancelled outright: nothing more is told.
    search.search("Lyon", 20, 0);
    // Cancelled right after starting: no result or failure follows, so the count stays at 1.
    search.cancel();
    ASSERT_TRUE(settle());
    EXPECT_EQ(recorder.answers(), 1);
}

TEST(Geocoder, SendsOnlyTheGivenPartsAndKeepsThePlacesInOrder)
{
    LocalHttpServer server;
    // The answer holds one valid entry with text coordinates, one with latitude 91 (outside -90 to
    // 90), one with a non-numeric latitude, and one valid entry with numeric coordinates.
    server.route("GET", "/search",
                 LocalHttpServer::Answer::json(QVariantList{
                     QVariantMap{{"lat", "45.7578"}, {"lon", "4.8320"}, {"display_name", "Lyon"}},
                     QVariantMap{{"lat", 91.0}, {"lon", 0.0}}, // off the globe
                     QVariantMap{{"lat", "abc"}, {"lon", "1"}},
                     QVariantMap{{"lat", -33.5}, {"lon", 151.25}, {"display_name", "Other"}},
                 }));
    OutsideServicesFixture services{{{"Geocoder", QVariantMap{{"Endpoint", server.url().toString()}}}}};

    struct Row {
        QVariantMap address;
        QList<QPair<QString, QString>> query;
    };
    // Given parts map to street, city and postalcode, followed by format=jsonv2. An empty street
    // is still sent, and in these rows an empty dictionary also sends an empty street.
    const Row rows[] = {
        {{{Geocoder::StreetKey, "1 rue A - Bât. B"}, {Geocoder::CityKey, "Lyon"}, {Geocoder::ZIPKey, "69001"}},
         {{"street", "1 rue A - Bât. B"}, {"city", "Lyon"}, {"postalcode", "69001"}, {"format", "jsonv2"}}},
        {{{Geocoder::StreetKey, ""}}, {{"street", ""}, {"format", "jsonv2"}}},
        {{}, {{"street", ""}, {"format", "jsonv2"}}},
    };
    for (const Row& row : rows) {
        // Cleared so that each row sees only its own request.
        server.clearRequests();
        Geocoder geocoder;
        std::optional<QList<GeocodedPlace>> places;
        geocoder.geocodeAddressDictionary(row.address, [&](const QList<GeocodedPlace>& found, const std::optional<Error>& error) {
            EXPECT_FALSE(error);
            places = found;
        });
        ASSERT_TRUE(waitUntil([&] { return places.has_value(); }));
        ASSERT_EQ(server.requests().size(), 1);
        EXPECT_EQ(server.requests()[0].query, row.query);
        // Coordinates are read from text or numbers ("4.8320" becomes 4.832), the two bad entries
        // are dropped, and the valid ones keep their order.
        EXPECT_EQ(*places, (QList<GeocodedPlace>{{45.7578, 4.832, "Lyon"}, {-33.5, 151.25, "Other"}}));
    }
}

TEST(Geocoder, FailsWithoutAnAddressOrAReadableAnswerAndDropsAnEarlierGeocoding)
{
    LocalHttpServer server;
    // "broken" gets an object where a list is expected; "slow" is held for 300 ms and answers
    // latitude 1, while the others answer 2, so the winning answer can be told apart.
    server.route("GET", "/search", [](const LocalHttpServer::Request& request) {
        if (request.queryValue("street") == "broken")
            return LocalHttpServer::Answer::json(QVariantMap{{"error", "x"}});
        LocalHttpServer::Answer answer = LocalHttpServer::Answer::json(
            QVariantList{QVariantMap{{"lat", request.queryValue("street") == "slow" ? 1 : 2}, {"lon", 0}}});
        answer.delayMs = request.queryValue("street") == "slow" ? 300 : 0;
        return answer;
    });

    int calls = 0;
    std::optional<Error> lastError;
    QList<GeocodedPlace> lastPlaces;
    auto record = [&](const QList<GeocodedPlace>& places, const std::optional<Error>& error) {
        ++calls;
        lastPlaces = places;
        lastError = error;
    };
    {
        // No geocoder endpoint is set: the failure comes in the settings domain, with no places.
        OutsideServicesFixture none{{}};
        Geocoder geocoder;
        geocoder.geocodeAddressDictionary({{Geocoder::StreetKey, "x"}}, record);
        ASSERT_TRUE(waitUntil([&] { return calls == 1; }));
        ASSERT_TRUE(lastError);
        EXPECT_EQ(lastError->domain, OutsideServices::ErrorDomain);
        EXPECT_TRUE(lastPlaces.isEmpty());
    }
    OutsideServicesFixture services{{{"Geocoder", QVariantMap{{"Endpoint", server.url().toString()}}}}};
    Geocoder geocoder;
    // An object instead of a list is an error in Geocoder's own domain.
    geocoder.geocodeAddressDictionary({{Geocoder::StreetKey, "broken"}}, record);
    ASSERT_TRUE(waitUntil([&] { return calls == 2; }));
    ASSERT_TRUE(lastError);
    EXPECT_EQ(lastError->domain, Geocoder::ErrorDomain);

    geocoder.geocodeAddressDictionary({{Geocoder::StreetKey, "slow"}}, record);
    // Two requests, counting the "broken" one, means the slow request is now at the server.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 2; }));
    geocoder.geocodeAddressDictionary({{Geocoder::StreetKey, "fast"}}, record);
    ASSERT_TRUE(waitUntil([&] { return calls == 3; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls, 3) << "the slow, earlier answer never arrives";
    ASSERT_EQ(lastPlaces.size(), 1);
    // Latitude 2 marks the fast answer.
    EXPECT_EQ(lastPlaces[0].latitude, 2);
}

} // namespace
