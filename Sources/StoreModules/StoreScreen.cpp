/*
 * Serves a shop preview list its rows. entries() keeps the module's categories or products
 * together with the shop revision they were read at, and both numberOfSourceItems() and
 * itemSourceAtIndex() go through it, so a count and the rows that follow come from the same list.
 * setModule(), initWithPage() and refresh() drop that list, while row styling is read from the
 * module on every call.
 */
#include "StoreModules/StoreScreen.h"

#include "App/OneModule.h"
#include "App/OneProject.h"
#include "Canvas/WidgetKeys.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/CellPictures.h"
#include "Store/ParseStore.h"
#include "StoreModules/StoreModuleBase.h"

namespace {
namespace storescreen {

// An absent value leaves the key out of the item instead of writing an empty text.
void putText(QVariantMap& item, const QString& key, const std::optional<QString>& value)
{
    if (value)
        item.insert(key, *value);
}

// The keys a category and a product give alike.
template <class Entry>
QVariantMap entryItem(const Entry& entry)
{
    QVariantMap item;
    // Entry needs name(), subTitle(), imageName() and imageURL(), each giving an optional text;
    // categories and products both qualify.
    putText(item, DataManagerItemTitle, entry.name());
    putText(item, DataManagerItemSubTitle, entry.subTitle());
    putText(item, DataManagerItemImage, entry.imageName());
    putText(item, DataManagerItemImageURL, entry.imageURL());
    return item;
}

} // namespace storescreen
} // namespace

StoreScreen::StoreScreen() = default;

StoreScreen::StoreScreen(Rows rows)
    : m_rows(rows)
{
}

StoreModuleBase* StoreScreen::module() const
{
    return m_module;
}

void StoreScreen::setModule(StoreModuleBase* module)
{
    m_module = module;
    // The kept entries belong to the previous module, and both modules may report the same
    // revision (0 by default), so without this reset the new module would show the old rows.
    m_entries.reset();
}

void StoreScreen::initWithPage(StoreModuleBase* module, const QString& pageIdentifier)
{
    m_module = module;
    m_entries.reset();
    // The module is set before the page is made, so anything the page asks for while it is being
    // made reads this module.
    setPageMain(createView(pageIdentifier));
}

void StoreScreen::refresh()
{
    // An edit in place (a category moved) does not change the revision.
    m_entries.reset();
    MyGenericView::refresh();
}

const StoreScreen::Entries& StoreScreen::entries()
{
    // A screen with no module counts as revision 0. A kind that keeps the default shopRevision()
    // of 0 always matches, so its entries stay until refresh() or a change of module.
    const quint64 revision = m_module ? m_module->shopRevision() : 0;
    if (m_entries && m_entries->revision == revision)
        return *m_entries;
    m_entries.emplace();
    m_entries->revision = revision;
    if (m_module && m_rows.entries == Rows::Categories)
        m_entries->categories = m_module->orderedCategories();
    else if (m_module && m_rows.entries == Rows::Products)
        m_entries->products = m_module->arrayRecords();
    return *m_entries;
}

qint64 StoreScreen::numberOfSourceItems()
{
    if (!m_module)
        return 0;
    switch (m_rows.entries) {
    case Rows::Categories:
        return entries().categories.size();
    case Rows::Products:
        return entries().products.size();
    case Rows::None:
        break;
    }
    return 0;
}

QVariantMap StoreScreen::itemSourceAtIndex(qint32 index)
{
    // A negative index, an index past the end (index 3 of three products) or a null entry pointer
    // all give an empty item.
    if (!m_module || index < 0)
        return {};
    const StoreModuleBase& module = *m_module;
    QVariantMap item;
    if (m_rows.entries == Rows::Categories) {
        const QList<StoreCategoryPtr>& categories = entries().categories;
        if (index >= categories.size() || !categories.at(index))
            return {};
        item = storescreen::entryItem(*categories.at(index));
        item.insert(QStringLiteral("BGColor"), module.categoriesCellBGColor());
        item.insert(QStringLiteral("TextColor"), module.categoriesCellTextColor());
        // TextHidden and ImageMode are added only when the screen's Rows ask for them; product
        // rows never carry TextHidden.
        if (m_rows.textHidden)
            item.insert(QStringLiteral("TextHidden"), WidgetKeys::integer(module.categoriesCellTextHidden()));
        item.insert(QStringLiteral("OverlayWhite"), WidgetKeys::integer(module.categoriesCellOverlayWhite()));
        item.insert(QStringLiteral("OverlayAlpha"), WidgetKeys::integer(module.categoriesCellOverlayAlpha()));
        if (m_rows.imageMode)
            item.insert(QStringLiteral("ImageMode"), WidgetKeys::integer(module.categoriesImageMode()));
    } else if (m_rows.entries == Rows::Products) {
        const QList<StoreProductPtr>& products = entries().products;
        if (index >= products.size() || !products.at(index))
            return {};
        item = storescreen::entryItem(*products.at(index));
        item.insert(QStringLiteral("BGColor"), module.productsCellBGColor());
        item.insert(QStringLiteral("TextColor"), module.productsCellTextColor());
        item.insert(QStringLiteral("OverlayWhite"), WidgetKeys::integer(module.productsCellOverlayWhite()));
        item.insert(QStringLiteral("OverlayAlpha"), WidgetKeys::integer(module.productsCellOverlayAlpha()));
        if (m_rows.imageMode)
            item.insert(QStringLiteral("ImageMode"), WidgetKeys::integer(module.productsImageMode()));
    }
    return item;
}

QString StoreScreen::cachePath() const
{
    // m_module is a QPointer, so once the module is destroyed this gives an empty path.
    return m_module ? m_module->cachePath() : QString();
}

QString StoreScreen::shopPicturesPath()
{
    const OneProject* project = OneModule::openProject();
    return project ? project->storeImagesPath() : QString();
}

Image StoreScreen::shopPicture(const QString& name, const QSizeF& shown)
{
    // The cloud shop's cache folder is passed before the project's store folder.
    return CellPictures::pictureInFolders(ParseStore::sharedManager().cacheImagesPath(), shopPicturesPath(), name, shown);
}

void StoreScreen::showModuleTitle()
{
    if (m_module)
        showHeaderTitle(m_module->title());
}
