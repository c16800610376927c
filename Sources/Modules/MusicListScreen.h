#pragma once

#include "Feeds/OVMusicAlbum.h"
#include "Lists/iOSListGenericDataSource.h"
#include "Modules/ModuleScreen.h"

// What the SoundCloud and iTunes pages share: the titles of the playlists or
// albums in the segment bar "ScrollableSegment" over a list of tracks, of
// which the screen is the source. Choosing a segment changes nothing.
class MusicListScreen : public ModuleScreen, public iOSListGenericDataSource {
public:
    // Clears a message drawn over the page, gives the segment bar the titled
    // playlists or albums in order, and redraws the bar and the list.
    void refresh() override;

protected:
    explicit MusicListScreen(const QString& listIdentifier)
        : m_listIdentifier(listIdentifier)
    {
    }
    // Keeps the module, makes the page of the module's main page identifier
    // and becomes the source of its list. Neither refreshes nor fetches.
    void initWithModule(OneModule* module);
    OneModule* musicModule() const { return screenModule(); }

    // The playlists or albums whose titles the segment bar shows.
    virtual QList<OVMusicAlbum> segmentAlbums() const = 0;

private:
    QString m_listIdentifier;
};
