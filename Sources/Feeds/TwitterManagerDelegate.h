#pragma once

#include "Platform/Error.h"

#include <QString>
#include <QVariantMap>

class TwitterManager;

// How the Twitter manager tells the Twitter screen about its requests.
// Every operation is optional.
class TwitterManagerDelegate {
public:
    virtual ~TwitterManagerDelegate() = default;

    // An answer of the tweets request was merged, sorted and saved.
    virtual void dataReceived(TwitterManager* manager) {}
    // The tweets request failed; the text is the web API client's.
    virtual void twitterManager(TwitterManager* manager, const QString& failedWithMessage) {}
    // The account's user information, as the relay gave it.
    virtual void twitterManager(TwitterManager* manager, const QVariantMap& userInfosReceived) {}
    virtual void twitterManagerUserInfosDidFailWithMessage(TwitterManager* manager, const QString& message) {}
    // For screens that report errors as values; the manager's own failures
    // all arrive as texts.
    virtual void twitterManager(TwitterManager* manager, const Error& failedWithError) {}
};
