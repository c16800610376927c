#pragma once

#include "Platform/Error.h"

#include <QString>

class FlickrPublicManager;

// Progress of a public-stream chain; every operation is optional and arrives
// on the main thread.
class FlickrPublicManagerDelegate {
public:
    virtual ~FlickrPublicManagerDelegate() = default;

    // The account's user id, or a null text when the answer named none.
    virtual void NSIDReceived(const QString& nsid) {}
    // The lookup failed; the text is the error's description.
    virtual void NSIDDidFail(const QString& description) {}
    // Every photo of the new list has its sizes; the list is replaced and saved.
    virtual void userPublicPhotosReceived(FlickrPublicManager* manager) {}
    virtual void userPublicPhotosFailed(const Error& error) {}
};
