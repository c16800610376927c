#pragma once

#include "StoreModules/StoreScreen.h"

class iOSListGeneric;

// The shop's categories as a list on a "PageGenericList" page, with the
// category names hidden when the module says so. The list is bound (source,
// picture folders) as soon as the screen is made. The products list, the
// list under a header and the tablet page are lists of the same making.
class MyGenericStoreCategoriesList : public StoreScreen {
public:
    static std::shared_ptr<MyGenericStoreCategoriesList> make(StoreModuleBase* module);

    // Titles the page, then redraws the list.
    void refresh() override;
    // The row style of the list.
    void setCellClass(const QString& cellClass);
    // The page's settings, and the list's own under "ListGenericSettings" when it gives any.
    QVariantMap settings() const override;
    // The whole dictionary to the page; the list's nested settings stay where they are.
    void setSettings(const QVariantMap& settings) override { setPageSettings(settings); }

protected:
    // Where a list looks for the pictures its rows name after the shop folder.
    enum class Cache { ShopPictures, ModuleFolder };
    MyGenericStoreCategoriesList(Rows rows, QString pageIdentifier, Cache cache);
    // Makes the page and binds its list.
    virtual void initWithModule(StoreModuleBase* module);
    iOSListGeneric* list() const;
    void bindPictureFolders(iOSListGeneric& rows) const;

private:
    MyGenericStoreCategoriesList();

    QString m_pageIdentifier;
    Cache m_cache;
};
