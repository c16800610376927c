#pragma once

#include "Modules/ModuleScreen.h"
#include "Widgets/iOSPhotosViewerViewDataSource.h"

#include <QObject>

// What the photo pages of the 500px, Instagram and Flickr photostream
// modules share: the page's "PhotosViewer" under the module's title, fed by
// the screen from the module's cache folder, and redrawn whenever a picture
// download ends. The download notification names no sender, so every
// screen hears every module's downloads; the observation belongs to the
// screen and ends with it, so a discarded screen is never called.
class PhotosViewerScreen : public ModuleScreen, public iOSPhotosViewerViewDataSource {
public:
    // Clears a message drawn over the page, titles the page with the module's
    // title and has the viewer ask for its photos again.
    void setSettings(const QVariantMap& settings) override;
    void refresh() override;

protected:
    PhotosViewerScreen() = default;
    // Keeps the module, makes the page of that identifier and starts hearing
    // downloads. Neither refreshes nor fetches.
    void initWithPage(OneModule* module, const QString& pageIdentifier);
    OneModule* photosModule() const { return screenModule(); }

private:
    QObject m_observer;
};
