#pragma once

#include "Platform/Error.h"

class PhotosDataManager;
class QObject;

// How a photo feed tells its screen about a fetch.
class PhotosDataManagerDelegate {
public:
    virtual ~PhotosDataManagerDelegate() = default;

    // A fetch replaced the photo list.
    virtual void dataReceived(PhotosDataManager* manager) {}
    // The fetch failed, or its answer could not be read; the list stayed.
    virtual void dataManager(PhotosDataManager* manager, const Error& error) {}

    // Declared for the photo screens; no photo feed sends them.
    virtual void photocastReceived(QObject* object) {}
    virtual void photoReceived(QObject* object) {}
    virtual void photosInSetReceived(QObject* object) {}
    virtual void userSetsReceived(QObject* object) {}
};
