#pragma once

#include "Platform/Error.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

// Receives the outcomes of the web API client's delegate-style operations.
// Every operation is optional: the defaults do nothing. The client holds its
// delegate without owning it and never sends to one that has been destroyed.
class OrvalisWebAPIDelegate {
public:
    OrvalisWebAPIDelegate() = default;
    // A copy is another delegate with a lifetime of its own.
    OrvalisWebAPIDelegate(const OrvalisWebAPIDelegate&) {}
    OrvalisWebAPIDelegate& operator=(const OrvalisWebAPIDelegate&) { return *this; }
    virtual ~OrvalisWebAPIDelegate() = default;

    virtual void invalidateUploadSucceeded() {}
    virtual void invalidateUploadFailed(const QString& reason) {}
    virtual void viewVersionReceived(const QVariantMap& version) {}
    virtual void viewVersionDidFail(const QString& reason) {}
    virtual void versionUpdated() {}
    virtual void versionUpdateDidFail(const QString& reason) {}
    virtual void getCategoriesListReceived(const QVariantList& categories) {}
    virtual void getCategoriesListDidFail(const QString& reason) {}
    virtual void getRatingsListReceived(const QVariantList& ratings) {}
    virtual void getRatingsListDidFail(const QString& reason) {}
    virtual void setDeviceInfoSucceeded() {}
    virtual void setDeviceInfoDidFail(const QString& reason) {}
    virtual void appInfoReceived(const QVariantMap& app) {}
    virtual void appInfoDidFail(const QString& reason) {}
    virtual void getTweetsReceived(const QVariantList& tweets) {}
    virtual void getTweetsDidFail(const QString& reason) {}
    virtual void twitterUserInfoReceived(const QVariantMap& userInfo) {}
    virtual void twitterUserInfoDidFail(const QString& reason) {}
    // Both charges report through these three; the argument of the success is always empty.
    virtual void stripeChargeDidSucceed(const QVariantMap& charge) {}
    virtual void stripeChargeDidFail(const QVariantMap& callRecord) {}
    virtual void stripeChargeDidTechnicalFail(const Error& error) {}
    // Declared for delegates that tell the keyed charge apart; never sent.
    virtual void stripeChargeWithKeyDidSucceed(const QVariantMap& charge) {}
    virtual void stripeChargeWithKeyDidFail(const QVariantMap& callRecord) {}
    virtual void stripeChargeWithKeyDidTechnicalFail(const Error& error) {}

private:
    // Expires with the delegate, so clients holding it weakly can tell it is gone.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    friend class OrvalisWebAPI;
};
