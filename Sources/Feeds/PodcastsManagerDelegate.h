#pragma once

#include "Platform/Error.h"

class PodcastsManager;

// How the podcast manager tells the podcast screen about fetches and downloads.
class PodcastsManagerDelegate {
public:
    virtual ~PodcastsManagerDelegate() = default;

    // A fetch was parsed, merged and saved.
    virtual void dataReceived(PodcastsManager* manager) {}
    // The fetch failed, or its answer was no feed.
    virtual void dataManager(PodcastsManager* manager, const Error& error) {}
    // A chunk of an enclosure arrived, or the queue moves to its next entry:
    // the rows showing download state should be redrawn.
    virtual void refresh() {}
};
