#pragma once

#include "Platform/Error.h"
#include "Platform/HTTPClient.h"
#include "WebServices/ServiceEndpoints.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// Sends the requests of the maker's REST services and reads their answers as
// JSON. An answer is accepted only with a 2xx status, a content type
// "application/json", "text/json" or "text/javascript" and a JSON body; every
// other outcome is an error value. A POST's failed answer whose body is such
// JSON (the service's refusal of a write, with an error status) hands that
// document over beside the error, for the caller to tell it from a gateway's
// page; any other failure hands over nothing. Error texts never
// carry the address's query, which holds tokens and passwords.
class RestTransport {
public:
    using Query = QList<QPair<QString, QString>>;
    using Completion = std::function<void(const QVariant& document, const std::optional<Error>& error)>;

    // A request of the server's path with the query pairs, each value encoded on
    // its own; callers add a body or a form where the operation has one.
    static HTTPRequest request(ServiceEndpoints::Server server, const QString& path, const Query& query = {},
                               const QByteArray& method = "GET");

    // Sends the request; the completion runs once, later, on the main thread.
    // A request that carries a secret (password, token, payment key) is only
    // sent over https; otherwise it fails without leaving the machine.
    static void send(const HTTPRequest& request, Completion completion, bool carriesSecret = false);

    // The description with every form of the request's address replaced by the address without its query.
    static QString redacted(const QString& text, const HTTPRequest& request);
};
