#pragma once

#include "Platform/Error.h"

#include <QString>

class FlickrManager;

// Progress of a photo-set chain; every operation is optional and arrives on
// the main thread.
class FlickrManagerDelegate {
public:
    virtual ~FlickrManagerDelegate() = default;

    // The account's user id, or a null text when the answer named none.
    virtual void NSIDReceived(const QString& nsid) {}
    // The lookup failed; the text is the error's description.
    virtual void NSIDDidFail(const QString& description) {}
    // The list of sets is read; the sets have no photo lists yet.
    virtual void userSetsReceived(FlickrManager* manager) {}
    virtual void userSetsDidFail(FlickrManager* manager, const Error& error) {}
    // Every set has its photo list; the sets are replaced and saved.
    virtual void imagesInSetsReceived(FlickrManager* manager) {}
    // Every photo has its sizes; the cache is saved.
    virtual void imagesInfoReceived(FlickrManager* manager) {}
};
