#pragma once

#include "StoreModules/StoreScreen.h"

class iOSView;

// The standard product page ("PageStoreProduct"): the shop's first product
// (picture, name, subtitle, price in the module's currency) laid out above
// the order button, which sits the module's bottom margin above the page's
// bottom edge with the price directly on top of it; the button takes the
// module's order-button style at every refresh.
class MyGenericStoreProduct : public StoreScreen {
public:
    static std::shared_ptr<MyGenericStoreProduct> make(StoreModuleBase* module);

    void startDataManager() override { refresh(); }
    void refresh() override;
    QVariantMap settings() const override { return pageSettings(); }
    void setSettings(const QVariantMap& settings) override { setPageSettings(settings); }

    // Not read: the page always shows the shop's first product.
    QVariantMap contentItem() const { return m_contentItem; }
    void setContentItem(const QVariantMap& item) { m_contentItem = item; }

    // The price as the product pages show it: the currency's sign, a blank
    // and the amount with two decimals ("$ 12.50"); a currency without a
    // sign shows its code ("CHF 12.50").
    static QString priceText(const QString& currencyCode, qint32 unitPrice);

protected:
    MyGenericStoreProduct() = default;
    // The order button's style from the module, then its refresh.
    void styleOrderButton(iOSView* button) const;

private:
    QVariantMap m_contentItem;
};
