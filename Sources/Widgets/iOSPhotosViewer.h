#pragma once

#include "Canvas/KeyedControl.h"

// A grid of photo thumbnails. For now it keeps its settings and draws nothing.
class iOSPhotosViewer : public KeyedControl {
public:
    iOSPhotosViewer()
        : KeyedControl({QStringLiteral("PhotosViewer"), {}, 31})
    {
    }
};
