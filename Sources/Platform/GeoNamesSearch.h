#pragma once

#include "Platform/Error.h"

#include <QString>
#include <QVariantList>
#include <optional>

class GeoNamesSearch;

// What a GeoNames search tells its owner, on the main thread.
class GeoNamesSearchDelegate {
public:
    virtual ~GeoNamesSearchDelegate() = default;
    // The places found (each a dictionary as the service gives it, "name",
    // "countryName" and "countryCode" among its keys) and the service's total.
    virtual void geoNamesSearch(GeoNamesSearch* search, const QVariantList& results, qint64 total) {}
    virtual void geoNamesSearchFailed(GeoNamesSearch* search, const Error& error) {}
    // A request starts (true) or ends (false).
    virtual void geoNamesSearchNetworkActivity(GeoNamesSearch* search, bool active) {}
};

// The full-text place search of the GeoNames web service ("/searchJSON"),
// under the GeoNames account of the outside-service settings. It serves one
// search at a time: a new search or cancel() drops the running one, whose
// answer is never reported. Without an account the search fails at once,
// unsent, with an error that names the missing setting.
//
// The account travels in the query, so no error description carries the
// query of an address.
class GeoNamesSearch {
public:
    static inline const QString ErrorDomain = QStringLiteral("GeoNames");

    GeoNamesSearch() = default;
    ~GeoNamesSearch();
    GeoNamesSearch(const GeoNamesSearch&) = delete;
    GeoNamesSearch& operator=(const GeoNamesSearch&) = delete;

    // Held without ownership.
    void setDelegate(GeoNamesSearchDelegate* delegate) { m_delegate = delegate; }

    // Whether the settings give an account to search under.
    static bool hasAccount();

    // Places whose names match the text: at most maxRows from startRow, names
    // in the language given (empty: the service's default).
    void search(const QString& text, int maxRows, int startRow, const QString& language = QString());
    void cancel();
    bool isSearching() const { return m_searching; }

private:
    void finish(const QVariantList& results, qint64 total, const std::optional<Error>& error);

    GeoNamesSearchDelegate* m_delegate = nullptr;
    quint64 m_request = 0;
    quint64 m_generation = 0;
    bool m_searching = false;
};
