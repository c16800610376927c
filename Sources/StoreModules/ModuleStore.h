#pragma once

#include "StoreModules/StoreModuleBase.h"

class MyGenericStore_Tablet;
class MyGenericStoreProductFullscreen;
class MyGenericStoreProductHalfPage;

// The app's shop over the project's local shop file: its categories and
// products as a grid or a list, the products under a category header, three
// product pages and a tablet page, with the shop's presentation settings.
// Deleting the module empties the shop; the file is written with the
// project's next save, like every other change of the project.
class ModuleStore : public StoreModuleBase {
public:
    ModuleStore();
    ~ModuleStore() override;

    QString identifier() const override { return QStringLiteral("ModuleStore"); }
    QString pageTabletAtIndex(qint32 index) const override;
    void setPageTemplateDetail(const QString& pageIdentifier) override;
    void deleteModule() override;

    bool storeHasCategory() const override;
    QList<StoreCategoryPtr> orderedCategories() const override;
    QList<StoreProductPtr> arrayRecords() const override;
    quint64 shopRevision() const override;

    qint32 locationPicker() const { return m_locationPicker; }
    void setLocationPicker(qint32 value) { m_locationPicker = value; }
    qint32 defaultStoreType() const { return m_defaultStoreType; }
    void setDefaultStoreType(qint32 value) { m_defaultStoreType = value; }
    qint32 defaultStoreDelivery() const { return m_defaultStoreDelivery; }
    void setDefaultStoreDelivery(qint32 value) { m_defaultStoreDelivery = value; }

    qint32 categoriesCellTextHidden() const override { return m_categoriesCellTextHidden; }
    void setCategoriesCellTextHidden(qint32 value) { m_categoriesCellTextHidden = value; }
    qint32 categoriesImageMode() const override { return m_categoriesImageMode; }
    void setCategoriesImageMode(qint32 value) { m_categoriesImageMode = value; }
    qint32 productsImageMode() const override { return m_productsImageMode; }
    void setProductsImageMode(qint32 value) { m_productsImageMode = value; }
    qint32 detailImageMode() const override { return m_detailImageMode; }
    void setDetailImageMode(qint32 value) { m_detailImageMode = value; }
    QColor storeButtonBorderColor() const override { return m_storeButtonBorderColor; }
    void setStoreButtonBorderColor(const QColor& value) { m_storeButtonBorderColor = value; }
    bool storeButtonBorder() const override { return m_storeButtonBorder; }
    void setStoreButtonBorder(bool value) { m_storeButtonBorder = value; }
    qint32 storeButtonMarginBottom() const override { return m_storeButtonMarginBottom; }
    void setStoreButtonMarginBottom(qint32 value) { m_storeButtonMarginBottom = value; }
    qint32 storeButtonMarginH() const override { return m_storeButtonMarginH; }
    void setStoreButtonMarginH(qint32 value) { m_storeButtonMarginH = value; }
    qint32 storeButtonMarginV() const override { return m_storeButtonMarginV; }
    void setStoreButtonMarginV(qint32 value) { m_storeButtonMarginV = value; }
    qint32 storeButtonCorner() const override { return m_storeButtonCorner; }
    void setStoreButtonCorner(qint32 value) { m_storeButtonCorner = value; }

    MyGenericStore_Tablet* genericStore_Tablet() const { return m_genericStore_Tablet.get(); }
    MyGenericStoreProductFullscreen* genericRecordFullscreen() const { return m_genericRecordFullscreen.get(); }
    MyGenericStoreProductHalfPage* genericRecordHalfPage() const { return m_genericRecordHalfPage.get(); }

protected:
    QStringList ownKeys() const override;
    void readOwnSettings(const QVariantMap& settings) override;
    void writeOwnSettings(QVariantMap& dictionary) const override;
    // The tablet page first, the full-screen and half-page product pages last.
    void createScreens() override;
    QList<MyGenericView*> screens() const override;
    // Chosen by the detail page identifier.
    MyGenericView* productScreen() const override;
    // The full-screen and half-page product pages, then the tablet page.
    void refreshMoreScreens() override;

private:
    qint32 m_locationPicker = 0;
    qint32 m_defaultStoreType = 0;
    qint32 m_defaultStoreDelivery = 0;
    qint32 m_categoriesCellTextHidden = 0;
    qint32 m_categoriesImageMode = 2;
    qint32 m_productsImageMode = 2;
    qint32 m_detailImageMode = 2;
    QColor m_storeButtonBorderColor;
    bool m_storeButtonBorder = false;
    qint32 m_storeButtonMarginBottom = 0;
    qint32 m_storeButtonMarginH = 0;
    qint32 m_storeButtonMarginV = 0;
    qint32 m_storeButtonCorner = 0;

    std::shared_ptr<MyGenericStore_Tablet> m_genericStore_Tablet;
    std::shared_ptr<MyGenericStoreProductFullscreen> m_genericRecordFullscreen;
    std::shared_ptr<MyGenericStoreProductHalfPage> m_genericRecordHalfPage;
};
