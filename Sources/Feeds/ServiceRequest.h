#pragma once

#include "Platform/Error.h"
#include "Platform/HTTPClient.h"

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>

// A GET of an outside service's JSON answer on behalf of a feed manager. The
// completion runs once, later, on the main thread, and only while the owner
// lives. A request that could not be made (a setting, an account or an id is
// missing) fails the same way with the reason, without leaving the machine.
// Error texts never carry the address, whose query holds keys and tokens.
namespace ServiceRequest {

using Completion = std::function<void(const QVariant& document, const std::optional<Error>& error)>;

void send(QObject* owner, const std::optional<HTTPRequest>& request, const Error& whyNot, Completion completion);

// An id of an answer as text: a whole number without a fraction or an
// exponent (64 bits kept), a text as it is. Nothing when the value is absent,
// null, empty or of another kind.
std::optional<QString> idText(const QVariant& value);

// Domain and codes of the requests that could not be made.
inline const QString ErrorDomain = QStringLiteral("Feeds");
constexpr int NoAccountCode = 1;
constexpr int NoUserIDCode = 2;
constexpr int NotSignedInCode = 3;
constexpr int UnreadableAnswerCode = 4; // JSON of another shape than asked for
constexpr int NoArtistCode = 5;
constexpr int AccountNotFoundCode = 6; // the service knows no account of that name
constexpr int NoAddressCode = 7; // a feed module whose address is still empty
Error noAccount();
Error noUserID();
Error notSignedIn();
Error unreadableAnswer();
Error noArtist();
Error accountNotFound(const QString& accountName);
Error noAddress();

// Why the fetch of a feed at a typed address failed, for the person: asked
// for when nothing was typed; told what a web address looks like when the
// text made none (an http or https address with a host), as the client's own
// words name only a scheme or a host it took from the slip; else the client's.
Error typedAddressFailure(const QString& typed, const QUrl& asked, const Error& error);

}
