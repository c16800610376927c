#include "Feeds/ServiceRequest.h"

#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "WebServices/RestTransport.h"

#include <QPointer>

void ServiceRequest::send(QObject* owner, const std::optional<HTTPRequest>& request, const Error& whyNot,
                          Completion completion)
{
    QPointer<QObject> guard(owner);
    if (!request) {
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
