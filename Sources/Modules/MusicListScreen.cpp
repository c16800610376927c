/*
 * Sets up and redraws the shared music page. initWithModule builds the module's main page, makes
 * this screen, which must already be held by a shared_ptr, the source of its list and gives the
 * list the cache folder.
 */
#include "Modules/MusicListScreen.h"

#include "App/OneModule.h"
#include "Lists/iOSListGeneric.h"
#include "Widgets/iOSScrollableSegment.h"

void MusicListScreen::initWithModule(OneModule* module)
{
    initWithPage(module, module ? module->mainPageIdentifier() : QString());
    if (auto* list = control<iOSListGeneric>(m_listIdentifier)) {
        list->setDataSource(std::static_pointer_cast<MusicListScreen>(shared_from_this()));
        list->setCachePath(cachePath());
    }
}

void MusicListScreen::refresh()
{
    MyGenericView::refresh();
    auto* list = control<iOSListGeneric>(m_listIdentifier);
    auto* segments = control<iOSScrollableSegment>(QStringLiteral("ScrollableSegment"));
    QStringList titles;
    // Untitled albums are skipped, so the bar can show fewer segments than segmentAlbums returns.
    for (const OVMusicAlbum& album : segmentAlbums())
        if (!album.title().isEmpty())
            titles.append(album.title());
    if (segments) {
        segments->setSegments(titles);
        segments->refresh();
    }
    if (list)
        list->refresh();
}
