#pragma once

#include "Platform/Error.h"

#include <QString>
#include <QUrl>

// Where the maker's servers live. The host names are outside-service
// settings ("WebAPIHost", "StoreHost" and "WebSiteHost" under "Orvalis"):
// shipped in the resources' OutsideServices.json, replaced by the user's file
// of that name. The environment overrides both (ORVALIS_WEBAPI_HOST,
// ORVALIS_STORE_HOST, ORVALIS_WEBSITE_HOST), which is how tests point the
// clients at 127.0.0.1. The web site is where people sign up and read about
// the service; the program only sends the user's browser there.
// A host is "name" or "name:port" and is reached over https; a value that
// starts with "http://" (a local development server) is taken as it stands,
// and the clients refuse to send secrets there.
class ServiceEndpoints {
public:
    enum class Server { WebAPI, Store, WebSite };

    // The server's base address, such as "https://api.example.com/".
    static QUrl baseUrl(Server server);

    // The base address followed by a path such as "rest/login" (no query).
    static QUrl url(Server server, const QString& path);

    // A failed request to the server, for a person: the error's sentence and,
    // when the server could not be reached at all, what they can do (the log
    // names the setting that holds its address).
    static QString failureText(Server server, const Error& error);

    // "the setting "WebAPIHost" under "Orvalis" in ~/.config/...": where the
    // server's host name is set.
    static QString settingPlace(Server server);

    // The server did not answer a page of the preview: the page's sentence,
    // in a shop owner's words; the log names the setting that holds the
    // server's address.
    static QString unreachedText(Server server);
};
