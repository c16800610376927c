#pragma once

#include "Platform/Error.h"

// The URL-loading codes that screens and inspectors compare an outside
// service's failure with, and the one way such a failure is written out.
namespace URLError {

// The domain of the errors mapped below.
inline const QString Domain = QStringLiteral("URLLoading");

enum Code {
    TimedOut = -1001,
    UnsupportedURL = -1002,
    CannotFindHost = -1003,
    CannotConnectToHost = -1004,
    BadServerResponse = -1011,
    NotConnectedToInternet = -1009,
};

// The HTTP client's failure as a URL-loading error: no network -1009,
// unknown host -1003, an HTTP status of 400 or more -1011, an address that
// cannot be loaded -1002, a timeout -1001, a refused connection -1004, each
// keeping its description. Any other error comes back as it was.
Error fromHTTPClient(const Error& error);

// The code a screen's message table compares: the mapped error's.
int code(const Error& error);

// The error's full description, domain, code and text, as shown over a page
// or logged: Error Domain=<domain> Code=<code> "<text>". The query of any
// address in the text is left out: it can carry a key or a token.
QString fullDescription(const Error& error);

// The text with the query and fragment of every address it holds taken out.
QString withoutQueries(const QString& text);

// What a screen or a sheet tells a person about the failure: a sentence that
// says what happened and, where it helps, what to do; never the domain or a
// bare code (those go to the log with fullDescription). No connection is the
// offline sentence; any other error is its own description, which the
// clients write as a sentence ("The server h answered 404 Not Found.").
QString sentence(const Error& error);

// The client's sentence for a request that got no answer from the host, by
// the network error's class (QNetworkReply::NetworkError): not found,
// refused, timed out, no secure connection, else not reached with the
// network layer's own words.
QString networkFailure(int networkError, const QString& host, const QString& detail);

}
