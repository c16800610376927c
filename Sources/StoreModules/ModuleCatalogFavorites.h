#pragma once

#include "App/OneModule.h"

#include <memory>
#include <optional>

class MyGenericCatalogFavorites;
class MyGenericCatalogRecordRecipe;

// The records of one catalog table in a list, with a record page. Its pages
// are fixed: the list on "PageGenericList", the record on "PageRecipesDetail",
// rows in the style "TableCellCatalogRecord_1", whatever its settings say.
class ModuleCatalogFavorites : public OneModule {
public:
    ModuleCatalogFavorites();
    ~ModuleCatalogFavorites() override;

    QString identifier() const override { return QStringLiteral("ModuleCatalogFavorites"); }
    QString defaultPage() const override { return QStringLiteral("PageGenericList"); }
    qint32 numberOfPages() const override { return 2; }
    QString pageAtIndex(qint32 index) const override;
    // Kept for the next reading, which sets the list page again; the list keeps its page.
    void setPageTemplate(const QString& pageIdentifier) override;
    void refresh() override;
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    void applyTheme(const QVariantMap& theme) override;

    MyGenericCatalogFavorites* genericList() const { return m_genericList.get(); }
    MyGenericCatalogRecordRecipe* genericDetail() const { return m_genericDetail.get(); }
    QString listRecordCellClass() const { return m_listRecordCellClass; }
    void setListRecordCellClass(const QString& value) { m_listRecordCellClass = value; }

private:
    std::shared_ptr<MyGenericCatalogFavorites> m_genericList;
    std::unique_ptr<MyGenericCatalogRecordRecipe> m_genericDetail;
    QString m_listRecordCellClass;
    // The screens' settings as read, written back while their pages do not exist.
    std::optional<QVariantMap> m_readListSettings;
    std::optional<QVariantMap> m_readDetailSettings;
    QVariantMap m_carried;
};
