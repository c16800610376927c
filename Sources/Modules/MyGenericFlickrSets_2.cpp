#include "Modules/MyGenericFlickrSets_2.h"

#include "Extensions/DownloadsManager.h"
#include "Feeds/FlickrAPI.h"
#include "Lists/iOSGridView.h"
#include "Platform/NotificationCenter.h"

std::shared_ptr<MyGenericFlickrSets_2> MyGenericFlickrSets_2::make(ModuleFlickr* module)
{
    std::shared_ptr<MyGenericFlickrSets_2> screen(new MyGenericFlickrSets_2);
    screen->initWithPage(module, QStringLiteral("PagePhotosSets_2"));
    if (iOSGridView* tiles = screen->grid()) {
        tiles->setDataSource(screen);
        tiles->setCachePath(screen->cachePath());
    }
    MyGenericFlickrSets_2* self = screen.get();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(&screen->m_observer, FlickrAPI::ImageInfoReceivedNotification,
                       [self](QObject*, const QVariantMap&) { self->imageDownloaded(); });
    // The covers are downloaded after the last photo is sized: the grid reads
    // them from the cache folder, so it is redrawn as each one arrives.
    center.addObserver(&screen->m_observer, DownloadManagerItemReceivedNotification,
                       [self](QObject*, const QVariantMap&) { self->refresh(); });
    return screen;
}

iOSGridView* MyGenericFlickrSets_2::grid() const
{
    return control<iOSGridView>(QStringLiteral("GridView"));
}

void MyGenericFlickrSets_2::refreshControl()
{
    if (iOSGridView* tiles = grid())
        tiles->refresh();
}
