#pragma once

#include "App/OneModule.h"
#include "Store/StoreCategory.h"
#include "Store/StoreProduct.h"

#include <QColor>
#include <memory>
#include <optional>

class MyGenericStoreCategoriesGrid;
class MyGenericStoreCategoriesList;
class MyGenericStoreListWithHeader;
class MyGenericStoreProduct;
class MyGenericStoreRecordGrid;
class MyGenericStoreRecordList;
class MyGenericView;

// What the shop module and its Prestashop twin share: the six screens of the
// shop's categories, products and product page, the choice of the page shown
// for each index, and the presentation settings that both keep under the
// same keys (currency, cell styles, the colours of the cells, of the product
// page and of the order button).
//
// The screens read the shop only through storeHasCategory(),
// orderedCategories() and arrayRecords() (once for each change of the shop
// and each refresh), and their styling through the getters below, at the
// moment a list asks; so a value changed on the module shows in the next
// row drawn. The getters of the settings only the shop
// module keeps (image modes, hidden names, the order button's border,
// margins and corner) answer that module's defaults here.
//
// Keys of the dictionary that neither the base nor the kind reads are kept
// and written back.
class StoreModuleBase : public OneModule {
public:
    StoreModuleBase();
    ~StoreModuleBase() override;

    qint32 numberOfPages() const override { return storeHasCategory() ? 3 : 2; }
    // 0 the categories page (the products page without categories), 1 the
    // products page (the product page without categories), 2 the product page.
    QString pageAtIndex(qint32 index) const override;

    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;

    void setPageTemplate(const QString& pageIdentifier) override;
    void setPageTemplateSecond(const QString& pageIdentifier) override;
    void refresh() override;
    // A new standard product screen, on a page of its own, with the page
    // settings last read and the theme.
    void restartDataManager() override;
    void applyTheme(const QVariantMap& theme) override;

    // The shop the screens show.
    virtual bool storeHasCategory() const = 0;
    virtual QList<StoreCategoryPtr> orderedCategories() const = 0;
    virtual QList<StoreProductPtr> arrayRecords() const = 0;
    // Moves whenever the shop's categories or products are added, removed
    // or reloaded: the screens keep their lists of entries until it moves.
    virtual quint64 shopRevision() const { return 0; }

    // "USD" until a code is set.
    QString currencyCode() const;
    void setCurrencyCode(const QString& code) { m_currencyCode = code; }
    QString gridCategoryCellClass() const { return m_gridCategoryCellClass; }
    void setGridCategoryCellClass(const QString& value) { m_gridCategoryCellClass = value; }
    QString listCategoryCellClass() const { return m_listCategoryCellClass; }
    void setListCategoryCellClass(const QString& value) { m_listCategoryCellClass = value; }
    QString gridRecordCellClass() const { return m_gridRecordCellClass; }
    void setGridRecordCellClass(const QString& value) { m_gridRecordCellClass = value; }
    QString listRecordCellClass() const { return m_listRecordCellClass; }
    void setListRecordCellClass(const QString& value) { m_listRecordCellClass = value; }
    QString slideRecordClass() const { return m_slideRecordClass; }
    void setSlideRecordClass(const QString& value) { m_slideRecordClass = value; }

    QColor categoriesPageBGColor() const { return m_categoriesPageBGColor; }
    void setCategoriesPageBGColor(const QColor& value) { m_categoriesPageBGColor = value; }
    QColor categoriesCellTextColor() const { return m_categoriesCellTextColor; }
    void setCategoriesCellTextColor(const QColor& value) { m_categoriesCellTextColor = value; }
    QColor categoriesCellBGColor() const { return m_categoriesCellBGColor; }
    void setCategoriesCellBGColor(const QColor& value) { m_categoriesCellBGColor = value; }
    qint32 categoriesCellOverlayWhite() const { return m_categoriesCellOverlayWhite; }
    void setCategoriesCellOverlayWhite(qint32 value) { m_categoriesCellOverlayWhite = value; }
    qint32 categoriesCellOverlayAlpha() const { return m_categoriesCellOverlayAlpha; }
    void setCategoriesCellOverlayAlpha(qint32 value) { m_categoriesCellOverlayAlpha = value; }
    QColor productsPageBGColor() const { return m_productsPageBGColor; }
    void setProductsPageBGColor(const QColor& value) { m_productsPageBGColor = value; }
    QColor productsCellTextColor() const { return m_productsCellTextColor; }
    void setProductsCellTextColor(const QColor& value) { m_productsCellTextColor = value; }
    QColor productsCellBGColor() const { return m_productsCellBGColor; }
    void setProductsCellBGColor(const QColor& value) { m_productsCellBGColor = value; }
    qint32 productsCellOverlayWhite() const { return m_productsCellOverlayWhite; }
    void setProductsCellOverlayWhite(qint32 value) { m_productsCellOverlayWhite = value; }
    qint32 productsCellOverlayAlpha() const { return m_productsCellOverlayAlpha; }
    void setProductsCellOverlayAlpha(qint32 value) { m_productsCellOverlayAlpha = value; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& value) { m_backgroundColor = value; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& value) { m_textColor = value; }
    QColor imageColor() const { return m_imageColor; }
    void setImageColor(const QColor& value) { m_imageColor = value; }
    QColor storeButtonTextColor() const { return m_storeButtonTextColor; }
    void setStoreButtonTextColor(const QColor& value) { m_storeButtonTextColor = value; }
    QColor storeButtonBGColor() const { return m_storeButtonBGColor; }
    void setStoreButtonBGColor(const QColor& value) { m_storeButtonBGColor = value; }
    QVariantMap detailViewSettings() const { return m_detailViewSettings.value_or(QVariantMap()); }
    void setDetailViewSettings(const QVariantMap& value) { m_detailViewSettings = value; }

    // Kept by the shop module only.
    virtual qint32 categoriesCellTextHidden() const { return 0; }
    virtual qint32 categoriesImageMode() const { return 2; }
    virtual qint32 productsImageMode() const { return 2; }
    virtual qint32 detailImageMode() const { return 2; }
    virtual QColor storeButtonBorderColor() const { return Qt::white; }
    virtual bool storeButtonBorder() const { return false; }
    virtual qint32 storeButtonMarginBottom() const { return 0; }
    virtual qint32 storeButtonMarginH() const { return 0; }
    virtual qint32 storeButtonMarginV() const { return 0; }
    virtual qint32 storeButtonCorner() const { return 0; }

    MyGenericStoreCategoriesGrid* genericCategoriesGrid() const { return m_genericCategoriesGrid.get(); }
    MyGenericStoreCategoriesList* genericCategoriesList() const { return m_genericCategoriesList.get(); }
    MyGenericStoreRecordGrid* genericRecordGrid() const { return m_genericRecordGrid.get(); }
    MyGenericStoreRecordList* genericRecordList() const { return m_genericRecordList.get(); }
    MyGenericStoreListWithHeader* genericRecordListWithHeader() const { return m_genericRecordListWithHeader.get(); }
    MyGenericStoreProduct* genericRecord() const { return m_genericRecord.get(); }

protected:
    // The kind's own keys, beside the shared ones: read after them, written
    // into the dictionary the base has filled (groups included).
    virtual QStringList ownKeys() const = 0;
    virtual void readOwnSettings(const QVariantMap& settings) = 0;
    virtual void writeOwnSettings(QVariantMap& dictionary) const = 0;
    // Every screen the kind shows, in the order they are made and themed;
    // the shared six are made by createScreens().
    virtual void createScreens();
    virtual QList<MyGenericView*> screens() const;
    // The product screen the detail page identifier chooses.
    virtual MyGenericView* productScreen() const;
    // After the shared screens, in the module's refresh.
    virtual void refreshMoreScreens() {}

    // A group's dictionary as read: absent or not a dictionary gives an empty one.
    static QVariantMap group(const QVariantMap& settings, const QString& key);
    static void putColor(QVariantMap& dictionary, const QString& key, const QColor& color);

private:
    MyGenericView* categoriesScreen() const;
    MyGenericView* productsScreen() const;

    QString m_currencyCode;
    QString m_gridCategoryCellClass;
    QString m_listCategoryCellClass;
    QString m_gridRecordCellClass;
    QString m_listRecordCellClass;
    QString m_slideRecordClass;
    QColor m_categoriesPageBGColor;
    QColor m_categoriesCellTextColor;
    QColor m_categoriesCellBGColor;
    qint32 m_categoriesCellOverlayWhite = 0;
    qint32 m_categoriesCellOverlayAlpha = 122;
    QColor m_productsPageBGColor;
    QColor m_productsCellTextColor;
    QColor m_productsCellBGColor;
    qint32 m_productsCellOverlayWhite = 0;
    qint32 m_productsCellOverlayAlpha = 122;
    QColor m_backgroundColor;
    QColor m_textColor;
    QColor m_imageColor;
    QColor m_storeButtonTextColor;
    QColor m_storeButtonBGColor;
    std::optional<QVariantMap> m_detailViewSettings;
    // The products list's page settings as read, written back while its page does not exist.
    std::optional<QVariantMap> m_readListSettings;
    QVariantMap m_carried;

    std::shared_ptr<MyGenericStoreCategoriesGrid> m_genericCategoriesGrid;
    std::shared_ptr<MyGenericStoreCategoriesList> m_genericCategoriesList;
    std::shared_ptr<MyGenericStoreRecordGrid> m_genericRecordGrid;
    std::shared_ptr<MyGenericStoreRecordList> m_genericRecordList;
    std::shared_ptr<MyGenericStoreListWithHeader> m_genericRecordListWithHeader;
    std::shared_ptr<MyGenericStoreProduct> m_genericRecord;
};
