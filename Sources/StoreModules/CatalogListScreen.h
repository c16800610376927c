#pragma once

#include "Modules/MyGenericList.h"
#include "StoreModules/CatalogRows.h"

// The list page of a catalog module: its "ListGeneric" shows rows of the
// module's table, with the table's pictures, under the module's title. The
// list takes the pictures folder again at every refresh: the module may have
// been given another table since.
class CatalogListScreen : public MyGenericList {
public:
    void initWithModule(OneModule* module) override;
    void refresh() override;
    // The catalog modules have no data manager to start.
    void startDataManager() override {}
    // The list's row style.
    void setCellClass(const QString& style) { setCellStyleClass(style); }

    qint64 numberOfSourceItems() override { return m_rows.count(m_module); }
    QVariantMap itemSourceAtIndex(qint32 index) override { return m_rows.item(m_module, index); }

protected:
    CatalogListScreen(CatalogRows::Kind kind, bool showsTitle) : m_rows(kind), m_showsTitle(showsTitle) {}
    virtual QString pageIdentifier() const { return QStringLiteral("PageGenericList"); }

private:
    CatalogRows m_rows;
    bool m_showsTitle;
};
