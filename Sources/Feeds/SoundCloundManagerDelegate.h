#pragma once

#include "Platform/Error.h"

class SoundCloudManager;

// How the SoundCloud feed tells its preview screen about a fetch. Both
// operations are optional.
class SoundCloundManagerDelegate {
public:
    virtual ~SoundCloundManagerDelegate() = default;

    // The tracks (the fetch's last step) were received and saved.
    virtual void dataReceived(SoundCloudManager* manager) {}
    // A step failed: the transfer's error, or why its answer could not be read.
    virtual void dataManager(SoundCloudManager* manager, const Error& error) {}
};
