/*
 * Builds a list screen on a page named at construction and binds its "ListGeneric" list once at
 * creation. Each refresh binds the list's picture folders again before redrawing. The Cache choice
 * decides whether cached pictures come from the shop folder or from cachePath(). Subclasses choose
 * the rows, the page and the cache, and may override initWithModule while calling this one first.
 */
#include "StoreModules/MyGenericStoreCategoriesList.h"

#include "Lists/iOSListGeneric.h"

std::shared_ptr<MyGenericStoreCategoriesList> MyGenericStoreCategoriesList::make(StoreModuleBase* module)
{
    std::shared_ptr<MyGenericStoreCategoriesList> screen(new MyGenericStoreCategoriesList);
    screen->initWithModule(module);
    return screen;
}

// The default screen lists categories on "PageGenericList" and caches pictures in the shop folder
// itself.
MyGenericStoreCategoriesList::MyGenericStoreCategoriesList()
    : MyGenericStoreCategoriesList({Rows::Categories, true}, QStringLiteral("PageGenericList"), Cache::ShopPictures)
{
}

MyGenericStoreCategoriesList::MyGenericStoreCategoriesList(Rows rows, QString pageIdentifier, Cache cache)
    : StoreScreen(rows)
    , m_pageIdentifier(std::move(pageIdentifier))
    , m_cache(cache)
{
}

void MyGenericStoreCategoriesList::initWithModule(StoreModuleBase* module)
{
    initWithPage(module, m_pageIdentifier);
    // The list holds the screen as its data source through shared_from_this(). That call only
    // works once make() has put the screen into a shared_ptr, so this cannot run from a
    // constructor.
    if (iOSListGeneric* rows = list()) {
        bindPictureFolders(*rows);
        rows->setDataSource(shared_from_this());
    }
}

// The folders are the project's of the moment: a first save moves a new
// project's pictures from its temporary place into its bundle.
void MyGenericStoreCategoriesList::bindPictureFolders(iOSListGeneric& rows) const
{
    const QString pictures = shopPicturesPath();
    rows.setImagePath(pictures);
    // With ModuleFolder, the image path stays the shop folder but the cache path becomes the
    // screen's cachePath().
    rows.setCachePath(m_cache == Cache::ShopPictures ? pictures : cachePath());
}

iOSListGeneric* MyGenericStoreCategoriesList::list() const
{
    return control<iOSListGeneric>(QStringLiteral("ListGeneric"));
}

void MyGenericStoreCategoriesList::refresh()
{
    StoreScreen::refresh();
    showModuleTitle();
    // The folders are bound again here because the shop folder can move after the screen was made.
    if (iOSListGeneric* rows = list()) {
        bindPictureFolders(*rows);
        rows->refresh();
    }
}

void MyGenericStoreCategoriesList::setCellClass(const QString& cellClass)
{
    if (iOSListGeneric* rows = list())
        rows->setCellStyleClass(cellClass);
}

QVariantMap MyGenericStoreCategoriesList::settings() const
{
    // The page's settings come first. The list's own settings go under "ListGenericSettings" only
    // if the page has a list.
    QVariantMap dictionary = pageSettings();
    if (const iOSListGeneric* rows = list())
        putWhenAny(dictionary, QStringLiteral("ListGenericSettings"), rows->settings());
    return dictionary;
}
