/*
 * Fills the full-screen product page from the module's first product. Unlike the standard page, it
 * uses the page's own top-level "Image", "Title", "SubTitle" and "Price" controls and moves
 * nothing. The picture is searched only in the shop pictures folder, and a picture not found there
 * leaves the current one in place. After filling, every label present gets the module's text
 * colour and a refresh, and the order button is styled as on the standard page. The half-page
 * screen reuses initWithModule with its own page identifier.
 */
#include "StoreModules/MyGenericStoreProductFullscreen.h"

#include "Lists/CellPictures.h"
#include "StoreModules/StoreModuleBase.h"
#include "Widgets/iOSImageView.h"
#include "Widgets/iOSLabel.h"

std::shared_ptr<MyGenericStoreProductFullscreen> MyGenericStoreProductFullscreen::make(StoreModuleBase* module)
{
    std::shared_ptr<MyGenericStoreProductFullscreen> screen(new MyGenericStoreProductFullscreen);
    // The page identifier is a parameter so that MyGenericStoreProductHalfPage can share this
    // setup on its own page.
    screen->initWithModule(module, QStringLiteral("PageStoreProductFullscreen"));
    return screen;
}

void MyGenericStoreProductFullscreen::initWithModule(StoreModuleBase* module, const QString& pageIdentifier)
{
    initWithPage(module, pageIdentifier);
    // The refresh runs right after the page exists, so a new screen shows the product at once.
    refresh();
}

void MyGenericStoreProductFullscreen::refresh()
{
    StoreScreen::refresh();
    auto* title = control<iOSLabel>(QStringLiteral("Title"));
    auto* subTitle = control<iOSLabel>(QStringLiteral("SubTitle"));
    auto* price = control<iOSLabel>(QStringLiteral("Price"));
    const QList<StoreProductPtr> products = module() ? module()->arrayRecords() : QList<StoreProductPtr>();
    if (!products.isEmpty() && products.first()) {
        const StoreProduct& product = *products.first();
        // Only the project's shop folder; a picture found nowhere keeps the one shown.
        auto* picture = control<iOSImageView>(QStringLiteral("Image"));
        const Image found = product.imageName() && picture
            ? CellPictures::pictureInFolder(shopPicturesPath(), *product.imageName(), picture->frame().size())
            : Image();
        // found is only non-null when picture existed, so picture is non-null here.
        if (!found.isNull())
            picture->setNewImage(found);
        if (title)
            title->setTitle(product.name().value_or(QString()));
        if (subTitle)
            subTitle->setTitle(product.subTitle().value_or(QString()));
        // module() is non-null here because products needs a module to be non-empty.
        if (price)
            price->setTitle(priceText(module()->currencyCode(), product.unitPrice()));
    }
    // The labels are coloured and refreshed even when there is no product. Without a module, they
    // keep their colour but are still redrawn.
    for (iOSLabel* label : {title, price, subTitle}) {
        if (!label)
            continue;
        if (module())
            label->setTextColor(module()->textColor());
        label->refresh();
    }
    showModuleTitle();
    // styleOrderButton does nothing unless "ButtonOrder" is a full-width button and a module
    // exists.
    styleOrderButton(control<iOSView>(QStringLiteral("ButtonOrder")));
}
