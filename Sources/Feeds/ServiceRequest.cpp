/*
 * Hands a feed manager's service request to the REST transport, or reports through the main
 * thread's queue why it could not be made. Either way the completion is dropped once the owner is
 * gone. It also turns JSON id values into text and builds the feed errors with their localized
 * texts.
 */
#include "Feeds/ServiceRequest.h"

#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "WebServices/RestTransport.h"

#include <QPointer>
#include <cmath>

void ServiceRequest::send(QObject* owner, const std::optional<HTTPRequest>& request, const Error& whyNot,
                          Completion completion)
{
    // QPointer clears itself when the owner is destroyed, so both paths below check it before
    // calling the completion instead of reaching a dead owner.
    QPointer<QObject> guard(owner);
    if (!request) {
        // Posted rather than called, so a request that could not be made still completes on a
        // later turn, never inside send() itself.
        MainThread::post([guard, whyNot, completion] {
            if (guard)
                completion({}, whyNot);
        });
        return;
    }
    // The address is https or loopback (the outside-service settings see to it).
    RestTransport::send(*request, [guard, completion](const QVariant& document, const std::optional<Error>& error) {
        if (guard)
            completion(document, error);
    });
}

std::optional<QString> ServiceRequest::idText(const QVariant& value)
{
    QString text;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        text = value.toString();
        break;
    // Example: 1e20 prints as "100000000000000000000" rather than "1e+20", while 3.5, NaN or
    // infinity leave the text empty and so give nothing.
    case QMetaType::Double: {
        // Past 2^53 the JSON reader gives a double: print its whole digits.
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::trunc(number))
            text = QString::number(number, 'f', 0);
        break;
    }
    case QMetaType::QString:
        text = value.toString();
        break;
    default:
        break;
    }
    // Covers both a value of another kind and an empty string, since numbers never print as empty
    // text.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

Error ServiceRequest::noAccount()
{
    return Error{ErrorDomain, NoAccountCode, Localized("FeedErrorNoAccount")};
}

Error ServiceRequest::noUserID()
{
    return Error{ErrorDomain, NoUserIDCode, Localized("FeedErrorNoUserID")};
}

Error ServiceRequest::notSignedIn()
{
    return Error{ErrorDomain, NotSignedInCode, Localized("FeedErrorNotSignedIn")};
}

Error ServiceRequest::unreadableAnswer()
{
    return Error{ErrorDomain, UnreadableAnswerCode, Localized("FeedErrorUnreadableAnswer")};
}

Error ServiceRequest::noArtist()
{
    return Error{ErrorDomain, NoArtistCode, Localized("FeedErrorNoArtist")};
}

Error ServiceRequest::accountNotFound(const QString& accountName)
{
    return Error{ErrorDomain, AccountNotFoundCode, Localized("FeedErrorAccountNotFound").arg(accountName)};
}

Error ServiceRequest::noAddress()
{
    return Error{ErrorDomain, NoAddressCode, Localized("FeedErrorNoAddress")};
}

Error ServiceRequest::typedAddressFailure(const QString& typed, const QUrl& asked, const Error& error)
{
    // Text of only whitespace counts as nothing typed.
    if (typed.trimmed().isEmpty())
        return noAddress();
    const QString scheme = asked.scheme().toLower();
    // Example: typing "example" gives a URL with no host, so the person gets the not-a-web-address
    // text under the client error's own domain and code.
    if (!asked.isValid() || asked.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return Error{error.domain, error.code, Localized("FeedErrorNotAWebAddress")};
    return error;
}
