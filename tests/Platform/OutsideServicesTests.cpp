/*
 * Checks how OutsideServices resolves each outside-service setting from shipped values and from a
 * per-user JSON file written through OutsideServicesFixture. It also checks the errors and log
 * lines that follow when a value is missing, insecure or unreadable. Each test builds a fixture
 * whose file overrides some settings, reads values through value, require or url, and inspects the
 * results alongside LogCapture output. The tests also require that keys, accounts and
 * user-supplied addresses never reach the log or the user-facing error text.
 */
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/OutsideServices.h"
#include "support/OutsideServicesFixture.h"

#include <gtest/gtest.h>

using Setting = OutsideServices::Setting;

namespace {

// Every setting the first test walks; a setting not listed here goes unchecked there.
const Setting kAllSettings[] = {
    Setting::FiveHundredPxEndpoint, Setting::FiveHundredPxConsumerKey, Setting::InstagramEndpoint,
    Setting::InstagramAuthorizeEndpoint, Setting::InstagramClientID, Setting::FlickrEndpoint,
    Setting::FlickrAPIKey, Setting::FlickrSampleAccount, Setting::OpenWeatherMapEndpoint,
    Setting::OpenWeatherMapAPIKey, Setting::SoundCloudEndpoint, Setting::SoundCloudClientID,
    Setting::SoundCloudClientSecret, Setting::iTunesLookupEndpoint, Setting::iTunesSearchEndpoint,
    Setting::GeoNamesEndpoint, Setting::GeoNamesAccount, Setting::GeocoderEndpoint, Setting::MapTilesURLTemplate,
    Setting::UploadHost, Setting::UploadPort, Setting::UploadUser, Setting::UploadKeyFile,
    Setting::ScreenshotsHost, Setting::ScreenshotsPort, Setting::ScreenshotsUser, Setting::ScreenshotsKeyFile,
};

// Treats a setting as a network address when its key name contains "Endpoint", plus the tile URL
// template, whose key lacks that word.
bool isAddress(Setting setting)
{
    return OutsideServices::keyName(setting).contains("Endpoint") || setting == Setting::MapTilesURLTemplate;
}

}

// A missing key is said in a person's words; the log names the setting and
// the file, once however often the setting is asked for.
TEST(OutsideServices, ShippedHostsAreSecureAndEveryMissingKeyIsLoggedWithItsPlace)
{
    // An empty map gives a user file with no overrides, so every value below is the shipped one.
    OutsideServicesFixture services({});
    LogCapture log;
    for (Setting setting : kAllSettings) {
        const QString name = OutsideServices::serviceName(setting) + " " + OutsideServices::keyName(setting);
        Error error;
        const std::optional<QString> value = OutsideServices::require(setting, &error);
        // Keys, accounts, hosts and ports ship without a value, and so do the geocoder and tile
        // addresses; every other address must ship as https. For example, FlickrAPIKey is not an
        // address, so it takes the missing branch below.
        const bool shipsEmpty = !isAddress(setting) || setting == Setting::GeocoderEndpoint
                                || setting == Setting::MapTilesURLTemplate;
        if (!shipsEmpty) {
            ASSERT_TRUE(value) << name.toStdString();
            EXPECT_TRUE(value->startsWith("https://")) << name.toStdString();
            continue;
        }
        // A missing value yields an empty optional and fills the Error with the service domain,
        // the missing-setting code and a localized message.
        EXPECT_FALSE(value) << name.toStdString();
        EXPECT_EQ(error.domain, OutsideServices::ErrorDomain);
        EXPECT_EQ(error.code, OutsideServices::MissingSettingCode);
        EXPECT_EQ(error.description, Localized("OutsideServiceNotSetUp")) << name.toStdString();
        // A second require with no Error to fill must not log again: the filter below still
        // expects exactly one line for this setting.
        OutsideServices::require(setting, nullptr);
        // The line is matched by quoted key, quoted service and the fixture's file path, in the
        // form "Account" under "GeoNames" in <path>.
        const QString place = "\"" + OutsideServices::keyName(setting) + "\" under \""
                              + OutsideServices::serviceName(setting) + "\" in " + services.path();
        const QStringList lines = log.lines().filter(place);
        EXPECT_EQ(lines.size(), 1) << name.toStdString();
    }
    // The message shown to a person must not name the settings file; only the log says where the
    // value goes.
    EXPECT_FALSE(Localized("OutsideServiceNotSetUp").contains("OutsideServices.json"));
}

TEST(OutsideServices, UserFileSuppliesKeysAndAddressesAndChangesAreSeen)
{
    LogCapture log;
    // The Flickr endpoint is plain http to loopback, which is allowed; the key carries surrounding
    // spaces; the GeoNames account is a number.
    OutsideServicesFixture services({
        {"Flickr", QVariantMap{{"Endpoint", "http://127.0.0.1:8123/"}, {"APIKey", " secret-key "}}},
        {"MapTiles", QVariantMap{{"URLTemplate", "https://tiles.test/{z}/{x}/{y}.png"}}},
        {"GeoNames", QVariantMap{{"Account", 42}}}, // not text: ignored
    });
    // Text values are trimmed of surrounding whitespace.
    EXPECT_EQ(OutsideServices::value(Setting::FlickrAPIKey), "secret-key");
    EXPECT_EQ(OutsideServices::require(Setting::MapTilesURLTemplate, nullptr), "https://tiles.test/{z}/{x}/{y}.png");
    // A value that is not text reads as empty.
    EXPECT_EQ(OutsideServices::value(Setting::GeoNamesAccount), "");
    // Values the file leaves out keep the shipped ones.
    EXPECT_TRUE(OutsideServices::value(Setting::FiveHundredPxEndpoint).startsWith("https://"));

    Error error;
    // The endpoint's trailing slash and the path's leading slash join into a single slash.
    EXPECT_EQ(OutsideServices::url(Setting::FlickrEndpoint, "/services/rest/", &error),
              QUrl("http://127.0.0.1:8123/services/rest/"));
    // pathSegment percent-encodes every reserved character, the slash included, so the text stays
    // one segment: / becomes %2F, space %20, ? %3F, # %23 and % %25.
    EXPECT_EQ(OutsideServices::url(Setting::FlickrEndpoint, "v1/users/" + OutsideServices::pathSegment("a/b c?#%"), &error)
                  ->toEncoded(),
              "http://127.0.0.1:8123/v1/users/a%2Fb%20c%3F%23%25");

    // Rewriting the file replaces every override: the endpoint the new file leaves out falls back
    // to the shipped https value instead of keeping the earlier loopback one.
    services.write({{"Flickr", QVariantMap{{"APIKey", "other"}}}});
    EXPECT_EQ(OutsideServices::value(Setting::FlickrAPIKey), "other");
    EXPECT_TRUE(OutsideServices::value(Setting::FlickrEndpoint).startsWith("https://"));
    // Neither the earlier key nor the new one may appear in any log line written during the reads
    // and reloads.
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains("secret-key") || line.contains("other")) << line.toStdString();
}

TEST(OutsideServices, AddressesMustBeHttpsOrLoopback)
{
    struct Case {
        const char* address;
        bool accepted;
    } cases[] = {
        {"https://api.example.com", true},     {"http://127.0.0.1:9000", true},  {"http://localhost:9000/x", true},
        {"http://[::1]:9000", true},           {"http://api.example.com", false}, {"ftp://127.0.0.1", false},
        {"api.example.com", false},            {"http://127.0.0.1.evil.test", false},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case, so the endpoint holds only this case's address.
        OutsideServicesFixture services({{"500px", QVariantMap{{"Endpoint", c.address}}}});
        Error error;
        const std::optional<QUrl> url = OutsideServices::url(Setting::FiveHundredPxEndpoint, "/v1/photos", &error);
        EXPECT_EQ(url.has_value(), c.accepted) << c.address;
        if (!c.accepted) {
            EXPECT_EQ(error.code, OutsideServices::InsecureAddressCode) << c.address;
            // The refusal text must not echo the address back.
            EXPECT_FALSE(error.description.contains(c.address)) << c.address;
            EXPECT_EQ(error.description, Localized("OutsideServiceSetUpWrongly")) << c.address;
        }
    }
}

TEST(OutsideServices, BrokenUserFileKeepsTheShippedHosts)
{
    OutsideServicesFixture services({});
    // Writes a truncated JSON document straight into the fixture's file.
    QFile file(services.path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ \"Flickr\": { \"APIKey\": \"half-written");
    file.close();
    // Capture starts after the write, so the single expected line comes from the reads below.
    LogCapture log;
    EXPECT_EQ(OutsideServices::value(Setting::FlickrAPIKey), "");
    EXPECT_TRUE(OutsideServices::value(Setting::FlickrEndpoint).startsWith("https://"));
    // Two values are read, yet the broken file is logged once, and the line must not quote the
    // file's content.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_FALSE(log.lines().first().contains("half-written"));
}

TEST(OutsideServices, UserFileLivesInTheConfigurationFolder)
{
    // The override variable is saved and cleared so the default location is what gets tested; it
    // is put back only when it held a non-empty value.
    const QByteArray previous = qgetenv("ORVALIS_OUTSIDE_SERVICES");
    qunsetenv("ORVALIS_OUTSIDE_SERVICES");
    EXPECT_TRUE(OutsideServices::userFilePath().endsWith("/Orvalis/OutsideServices.json"));
    if (!previous.isEmpty())
        qputenv("ORVALIS_OUTSIDE_SERVICES", previous);
}
