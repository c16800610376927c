#pragma once

#include "App/OneModule.h"

#include <memory>
#include <optional>

class MyGenericCatalogCategoriesGrid;
class MyGenericCatalogCategoriesList;
class MyGenericCatalogRecord;
class MyGenericCatalogRecordGrid;
class MyGenericCatalogRecordList;

// One catalog table of the local catalog database in the simulated app: its
// top-level categories as a grid or a list, every record as a grid or a
// list, and a record page chosen by the table's type ("Recipe", "Store",
// any other). The module holds no catalog data: its screens look the table
// up by name whenever they are asked for rows, so it has two pages while
// the table has no top-level category and three once it has.
class ModuleCatalog : public OneModule {
public:
    ModuleCatalog();
    ~ModuleCatalog() override;

    QString identifier() const override { return QStringLiteral("ModuleCatalog"); }
    qint32 numberOfPages() const override;
    QString pageAtIndex(qint32 index) const override;
    void setPageTemplate(const QString& pageIdentifier) override;
    void setPageTemplateSecond(const QString& pageIdentifier) override;
    void refresh() override;
    // Builds a new record page when the table's type is not the one it was built for.
    void restartDataManager() override;
    // The catalogs were read again in place of those in memory: a catalog
    // chosen meanwhile that they lack gives way to the one the settings
    // read named, so the module never names a catalog the file lacks.
    void catalogsReplaced();
    // Whether the module's table has a category at its top level (no table: no).
    virtual bool catalogHasCategory() const;
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    void applyTheme(const QVariantMap& theme) override;

    // The record page identifier for a table type: "PageCatalogRecordRecipe",
    // "PageCatalogRecordStore", or "PageCatalogRecord" for any other type.
    static QString detailPageForType(const QString& type);

    MyGenericCatalogCategoriesGrid* genericCategoriesGrid() const { return m_genericCategoriesGrid.get(); }
    MyGenericCatalogCategoriesList* genericCategoriesList() const { return m_genericCategoriesList.get(); }
    MyGenericCatalogRecordGrid* genericRecordGrid() const { return m_genericRecordGrid.get(); }
    MyGenericCatalogRecordList* genericRecordList() const { return m_genericRecordList.get(); }
    MyGenericCatalogRecord* genericRecord() const { return m_genericRecord.get(); }

    QString gridCategoryCellClass() const { return m_gridCategoryCellClass; }
    void setGridCategoryCellClass(const QString& value) { m_gridCategoryCellClass = value; }
    QString listCategoryCellClass() const { return m_listCategoryCellClass; }
    void setListCategoryCellClass(const QString& value) { m_listCategoryCellClass = value; }
    QString gridRecordCellClass() const { return m_gridRecordCellClass; }
    void setGridRecordCellClass(const QString& value) { m_gridRecordCellClass = value; }
    QString listRecordCellClass() const { return m_listRecordCellClass; }
    void setListRecordCellClass(const QString& value) { m_listRecordCellClass = value; }
    // Offered by the layout inspector; nothing in the preview reads it.
    QString slideRecordClass() const { return m_slideRecordClass; }
    void setSlideRecordClass(const QString& value) { m_slideRecordClass = value; }
    // The table type the record page was last built for; null for no table.
    QString previousTableType() const { return m_previousTableType; }
    void setPreviousTableType(const QString& value) { m_previousTableType = value; }
    QVariantMap detailViewSettings() const { return m_detailViewSettings; }
    void setDetailViewSettings(const QVariantMap& value) { m_detailViewSettings = value; }

private:
    // The type of the module's table; null without a table.
    QString tableType() const;
    // Sets the record page identifier for the type and builds its page.
    void buildDetailScreen(const QString& type);

    std::shared_ptr<MyGenericCatalogCategoriesGrid> m_genericCategoriesGrid;
    std::shared_ptr<MyGenericCatalogCategoriesList> m_genericCategoriesList;
    std::shared_ptr<MyGenericCatalogRecordGrid> m_genericRecordGrid;
    std::shared_ptr<MyGenericCatalogRecordList> m_genericRecordList;
    std::unique_ptr<MyGenericCatalogRecord> m_genericRecord;
    QString m_gridCategoryCellClass;
    QString m_listCategoryCellClass;
    QString m_gridRecordCellClass;
    QString m_listRecordCellClass;
    QString m_slideRecordClass;
    QString m_previousTableType;
    QVariantMap m_detailViewSettings;
    // The screens' settings as read, written back while their pages do not
    // exist (no open project), so nothing read is lost.
    std::optional<QVariantMap> m_readCategoriesSettings;
    std::optional<QVariantMap> m_readListSettings;
    std::optional<QVariantMap> m_readDetailSettings;
    QVariantMap m_carried;
    // The catalog the settings read named: what they go on naming while the
    // catalogs' file is not read, for a catalog made meanwhile is in memory only.
    QString m_namedTable;
};
