#pragma once

#include "Platform/Error.h"

class iTunesManager;

// How the iTunes feed tells its preview screen about a run. Both operations
// are optional.
class iTunesManagerDelegate {
public:
    virtual ~iTunesManagerDelegate() = default;

    // A run ended: the albums it fetched are the manager's list and are saved.
    virtual void dataReceived(iTunesManager* manager) {}
    // The album lookup failed; the list and the cache are as they were.
    virtual void dataManager(iTunesManager* manager, const Error& error) {}
};
