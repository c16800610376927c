#pragma once

#include "Platform/Error.h"
#include "Platform/Image.h"

class DataManager;
class iOSPhotosViewerView;

// How a photo viewer gets its photos. The drawing view asks its model (the
// first two questions); the model asks the photo page's screen (the next
// two). A screen answers the count and the pictures; the rest have defaults.
class iOSPhotosViewerViewDataSource {
public:
    virtual ~iOSPhotosViewerViewDataSource() = default;

    // Asked by the drawing view.
    virtual qint32 numberOfImages(iOSPhotosViewerView* view) { return 0; }
    virtual Image photoViewerView(iOSPhotosViewerView* view, qint32 index) { return {}; }

    // Asked by the model: the number of photos and the picture of one, or a
    // null image while it has not been downloaded.
    virtual qint32 numberOfImages() = 0;
    virtual Image imageAtIndex(qint32 index) = 0;

    // A feed's fetch failed (the same operation as the data managers' delegates).
    virtual void dataManager(DataManager* manager, const Error& error) {}
};
