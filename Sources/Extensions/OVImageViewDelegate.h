#pragma once

#include "Platform/Error.h"

class OVImageView;

// Told when a picture download of an image view ends. Both operations are optional.
class OVImageViewDelegate {
public:
    virtual ~OVImageViewDelegate() = default;
    // The picture arrived, was stored in the cache folder and is shown.
    virtual void imageViewReceivedImage(OVImageView* view) {}
    // The download failed, or its answer was no picture, or it could not be stored.
    virtual void imageView(OVImageView* view, const Error& error) {}
};
