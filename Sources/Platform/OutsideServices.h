#pragma once

#include "Platform/Error.h"

#include <QString>
#include <QUrl>
#include <optional>

// The addresses, keys and accounts of the outside services, in one place.
//
// Three layers, later ones winning per value: "OutsideServices.json" in the
// resources (the https hosts, every key empty), then a file of the same name
// in the user's configuration folder ("~/.config/Orvalis"), which supplies the
// keys and accounts. When ORVALIS_OUTSIDE_SERVICES names a file, that file
// takes the place of the user's one: tests point the services at 127.0.0.1
// that way. Both files are read again when they change.
//
// Values are never logged and never put in error texts. An error says in a
// shop owner's words that the service is not set up on this computer; the
// log names the setting and the file, once until the files change.
class OutsideServices {
public:
    enum class Setting {
        FiveHundredPxEndpoint,
        FiveHundredPxConsumerKey,
        InstagramEndpoint,
        InstagramAuthorizeEndpoint,
        InstagramClientID,
        FlickrEndpoint,
        FlickrAPIKey,
        FlickrSampleAccount,
        OpenWeatherMapEndpoint,
        OpenWeatherMapAPIKey,
        SoundCloudEndpoint,
        SoundCloudClientID,
        SoundCloudClientSecret,
        iTunesLookupEndpoint,
        iTunesSearchEndpoint,
        GeoNamesEndpoint,
        GeoNamesAccount,
        GeocoderEndpoint,
        MapTilesURLTemplate,
        // The maker's SFTP account that receives a project's files to publish.
        UploadHost,
        UploadPort,
        UploadUser,
        UploadKeyFile,
        // The maker's SFTP account that receives the app-store screenshots.
        ScreenshotsHost,
        ScreenshotsPort,
        ScreenshotsUser,
        ScreenshotsKeyFile,
        // The maker's servers, by host name ("name" or "name:port"): its web
        // API (sign-in, Preview, Publish, the App Store listing), its store
        // API (the cloud shop, the Twitter relay) and its web site.
        MakerWebAPIHost,
        MakerStoreHost,
        MakerWebSiteHost,
    };

    static inline const QString ErrorDomain = QStringLiteral("OutsideServices");
    static constexpr int MissingSettingCode = 1;
    static constexpr int InsecureAddressCode = 2;

    // The value, trimmed; empty when no layer sets it.
    static QString value(Setting setting);

    // The value, or nothing with an error that says the service is not set
    // up (the log says which setting to fill in). An address (endpoint or template) must also be https, or http to the
    // loopback interface, since keys travel in its query.
    static std::optional<QString> require(Setting setting, Error* error);

    // An endpoint followed by an already-encoded path ("/v1/photos"); nothing,
    // with the error, when the endpoint is missing or not secure.
    static std::optional<QUrl> url(Setting endpoint, const QString& encodedPath, Error* error);

    // A text as one encoded path segment: "/", "?", "#" and "%" cannot escape it.
    static QString pathSegment(const QString& text);

    // "Flickr" and "APIKey": where the setting lives in the files.
    static QString serviceName(Setting setting);
    static QString keyName(Setting setting);

    // The file that supplies the keys: the environment's, else the user's.
    static QString userFilePath();
    // The same path as a person reads it: the home folder written "~".
    static QString userFilePathForDisplay();
    // Where a setting goes: its key, its service and the user's file.
    static QString settingPlaceText(Setting setting);
};
