/*
 * Extends the categories list into a product list with a header above it. At creation, the base
 * class binds the list; then the row style is forced to "TableCellStoreProduct_1" and the header
 * picture gets the module's product cell colour. Each refresh sets that colour again and fills the
 * header's "ImageHeader" picture and "CategoryLabel" label from the first of the module's ordered
 * categories. It then titles the page and redraws the list last. Both header children are looked
 * up inside the "CustomHeader" container, not on the page.
 */
#include "StoreModules/MyGenericStoreListWithHeader.h"

#include "Lists/iOSListGeneric.h"
#include "StoreModules/StoreModuleBase.h"
#include "Widgets/iOSImageView.h"
#include "Widgets/iOSLabel.h"

std::shared_ptr<MyGenericStoreListWithHeader> MyGenericStoreListWithHeader::make(StoreModuleBase* module)
{
    std::shared_ptr<MyGenericStoreListWithHeader> screen(new MyGenericStoreListWithHeader);
    screen->initWithModule(module);
    return screen;
}

// Product rows on "PageStoreListWithHeader", with pictures cached in the module's folder.
MyGenericStoreListWithHeader::MyGenericStoreListWithHeader()
    : MyGenericStoreCategoriesList({Rows::Products, false, false}, QStringLiteral("PageStoreListWithHeader"),
                                   Cache::ModuleFolder)
{
}

void MyGenericStoreListWithHeader::initWithModule(StoreModuleBase* module)
{
    // The base class binds the list first, so the fixed row style set next replaces any style the
    // list had.
    MyGenericStoreCategoriesList::initWithModule(module);
    if (iOSListGeneric* rows = list())
        rows->setCellStyleClass(QStringLiteral("TableCellStoreProduct_1"));
    if (iOSImageView* picture = headerImage(); picture && module)
        picture->setDefaultColor(module->productsCellBGColor());
}

iOSView* MyGenericStoreListWithHeader::header() const
{
    return control<iOSView>(QStringLiteral("CustomHeader"));
}

// The header picture sits in the header container.
iOSImageView* MyGenericStoreListWithHeader::headerImage() const
{
    const iOSView* box = header();
    // Returns nullptr when there is no header, or when "ImageHeader" is missing or is not an image
    // view.
    return box ? dynamic_cast<iOSImageView*>(box->viewWithIdentifier(QStringLiteral("ImageHeader"))) : nullptr;
}

void MyGenericStoreListWithHeader::refresh()
{
    StoreScreen::refresh();
    const iOSView* box = header();
    iOSImageView* picture = headerImage();
    // The label is found the same way as the picture: a missing header or a child of another type
    // gives nullptr.
    auto* label = box ? dynamic_cast<iOSLabel*>(box->viewWithIdentifier(QStringLiteral("CategoryLabel"))) : nullptr;
    if (picture && module()) {
        picture->setDefaultColor(module()->productsCellBGColor());
        picture->refresh();
    }
    // With no module, this list is empty and the header keeps what it showed before.
    const QList<StoreCategoryPtr> categories = module() ? module()->orderedCategories() : QList<StoreCategoryPtr>();
    if (!categories.isEmpty() && categories.first()) {
        const StoreCategory& first = *categories.first();
        if (picture)
            picture->setNewImage(first.imageName() ? shopPicture(*first.imageName(), picture->frame().size()) : Image());
        if (label) {
            // A category without a name shows an empty title.
            label->setTitle(first.name().value_or(QString()));
            label->refresh();
        }
    }
    showModuleTitle();
    // The list is redrawn after the header and the title.
    if (iOSListGeneric* rows = list())
        rows->refresh();
}
