/*
 * Lays out and fills the standard product page. make() builds the page and refreshes it once. Each
 * refresh measures the page, the "ButtonOrder" button and the "Price" label. It resizes "Layout"
 * to end where the button starts and hides "SizeSegment". It fills the layout's picture, title and
 * subtitle and the price from the module's first product. It then moves the price and button to
 * the bottom, titles the page and styles the button. Any missing control counts as height zero and
 * is skipped. priceText and styleOrderButton are also used by the full-screen subclass.
 */
#include "StoreModules/MyGenericStoreProduct.h"

#include "Store/GlobalSettingsManager.h"
#include "StoreModules/StoreModuleBase.h"
#include "Widgets/iOSButtonFullWidth.h"
#include "Widgets/iOSImageView.h"
#include "Widgets/iOSLabel.h"

namespace {
namespace storeproduct {

// A missing control gives an empty rectangle, so its height counts as 0 in the layout arithmetic.
QRectF frameOf(const iOSView* control)
{
    return control ? control->frame() : QRectF();
}

template <class Control>
Control* childOf(const iOSView* parent, const QString& identifier)
{
    // Returns nullptr when there is no parent, or when the child is missing or of another type.
    return parent ? dynamic_cast<Control*>(parent->viewWithIdentifier(identifier)) : nullptr;
}

void showText(iOSLabel* label, const std::optional<QString>& text)
{
    if (!label)
        return;
    // A missing text clears the label instead of keeping the old one.
    label->setTitle(text.value_or(QString()));
    label->refresh();
}

} // namespace storeproduct
}

std::shared_ptr<MyGenericStoreProduct> MyGenericStoreProduct::make(StoreModuleBase* module)
{
    std::shared_ptr<MyGenericStoreProduct> screen(new MyGenericStoreProduct);
    screen->initWithPage(module, QStringLiteral("PageStoreProduct"));
    screen->refresh();
    return screen;
}

QString MyGenericStoreProduct::priceText(const QString& currencyCode, qint32 unitPrice)
{
    // The code is looked up in the ISO 4217 table. An unknown code gives an empty map, and so no
    // symbol.
    const QVariantMap currency = GlobalSettingsManager::currencies_ISO_4217().value(currencyCode).toMap();
    QString sign = currency.value(QStringLiteral("Symbol")).toString();
    if (sign.isEmpty())
        sign = currencyCode;
    // The price is stored in hundredths. For example, 999 becomes 9.99 and 5 becomes 0.05.
    return QStringLiteral("%1 %2").arg(sign, QString::number(double(unitPrice) / 100.0, 'f', 2));
}

void MyGenericStoreProduct::refresh()
{
    StoreScreen::refresh();
    const iOSView* root = viewForPageUUID(pageMain());
    auto* button = control<iOSView>(QStringLiteral("ButtonOrder"));
    auto* layout = control<iOSView>(QStringLiteral("Layout"));
    auto* price = control<iOSLabel>(QStringLiteral("Price"));
    // Example: page 800, button 60, price 30, margin 20. The layout gets height 720, the button's
    // y becomes 720, and the price's y becomes 690, directly above the button.
    const double pageHeight = storeproduct::frameOf(root).height();
    const double buttonHeight = storeproduct::frameOf(button).height();
    const double priceHeight = storeproduct::frameOf(price).height();
    const double marginBottom = module() ? module()->storeButtonMarginBottom() : 0;

    if (layout) {
        QRectF frame = layout->frame();
        frame.setHeight(pageHeight - buttonHeight - marginBottom);
        layout->setFrame(frame);
    }
    // The size segment is hidden on every refresh, whatever the template shows.
    if (iOSView* sizes = control<iOSView>(QStringLiteral("SizeSegment")))
        sizes->setHidden(true);

    // Only the first record is shown. With no module or no records, the layout's children keep
    // what they showed, but the layout, price and button are still moved.
    const QList<StoreProductPtr> products = module() ? module()->arrayRecords() : QList<StoreProductPtr>();
    if (!products.isEmpty() && products.first()) {
        const StoreProduct& product = *products.first();
        if (auto* picture = storeproduct::childOf<iOSImageView>(layout, QStringLiteral("Image")))
            picture->setNewImage(product.imageName() ? shopPicture(*product.imageName(), picture->frame().size()) : Image());
        storeproduct::showText(storeproduct::childOf<iOSLabel>(layout, QStringLiteral("Title")), product.name());
        storeproduct::showText(storeproduct::childOf<iOSLabel>(layout, QStringLiteral("SubTitle")), product.subTitle());
        // module() is non-null here because products is only non-empty when a module exists.
        storeproduct::showText(price, priceText(module()->currencyCode(), product.unitPrice()));
    }

    if (price) {
        const QRectF frame = price->frame();
        // Only y changes. x, width and height come from the template.
        price->setFrame(QRectF(frame.x(), pageHeight - priceHeight - buttonHeight - marginBottom, frame.width(),
                               frame.height()));
    }
    if (button) {
        const QRectF frame = button->frame();
        button->setFrame(QRectF(frame.x(), pageHeight - buttonHeight - marginBottom, frame.width(), frame.height()));
    }
    showModuleTitle();
    // The button is styled after it is moved, and styleOrderButton ends with its refresh.
    styleOrderButton(button);
}

void MyGenericStoreProduct::styleOrderButton(iOSView* control) const
{
    // Only a full-width button is styled. Any other control, or a missing module, leaves the
    // button as the template made it.
    auto* button = dynamic_cast<iOSButtonFullWidth*>(control);
    if (!button || !module())
        return;
    const StoreModuleBase& shop = *module();
    button->setBorder(shop.storeButtonBorder());
    button->setMarginH(shop.storeButtonMarginH());
    button->setMarginV(shop.storeButtonMarginV());
    button->setCorner(shop.storeButtonCorner());
    button->setBgColor(shop.storeButtonBGColor());
    button->setBorderColor(shop.storeButtonBorderColor());
    button->setTextColor(shop.storeButtonTextColor());
    button->refresh();
}
