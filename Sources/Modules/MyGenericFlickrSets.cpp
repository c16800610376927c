/*
 * Builds the photo-sets screen on the "PagePhotosSets" page and makes it, through
 * shared_from_this, the data source of the "ListSets" list, which also gets the screen's cache
 * folder. Each data start attaches the list again, and a control refresh redraws it.
 */
#include "Modules/MyGenericFlickrSets.h"

#include "Lists/iOSListGeneric.h"

std::shared_ptr<MyGenericFlickrSets> MyGenericFlickrSets::make(ModuleFlickr* module)
{
    std::shared_ptr<MyGenericFlickrSets> screen(new MyGenericFlickrSets);
    screen->initWithPage(module, QStringLiteral("PagePhotosSets"));
    if (iOSListGeneric* rows = screen->list())
        rows->setCachePath(screen->cachePath());
    // shared_from_this works only once a shared_ptr owns the screen, so the list is attached here
    // rather than during page setup.
    screen->attachList();
    return screen;
}

iOSListGeneric* MyGenericFlickrSets::list() const
{
    return control<iOSListGeneric>(QStringLiteral("ListSets"));
}

void MyGenericFlickrSets::attachList()
{
    if (iOSListGeneric* rows = list())
        rows->setDataSource(shared_from_this());
}

void MyGenericFlickrSets::startDataManager()
{
    FlickrSetsScreen::startDataManager();
    attachList();
}

void MyGenericFlickrSets::refreshControl()
{
    if (iOSListGeneric* rows = list())
        rows->refresh();
}
