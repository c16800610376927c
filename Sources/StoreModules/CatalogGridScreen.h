#pragma once

#include "Lists/iOSGridGenericViewDataSource.h"
#include "Modules/MyGenericView.h"
#include "StoreModules/CatalogRows.h"

#include <QPointer>
#include <memory>

class iOSGridGenericView;
class OneModule;

// The grid page of a catalog module: its "GridView" shows rows of the
// module's table as tiles, with the table's pictures, under the module's
// title. The page is made at creation; the grid is joined to the screen and
// given its pictures folder at every refresh.
//
// The grid holds its source weakly: a screen is always owned by a shared_ptr.
class CatalogGridScreen : public MyGenericView,
                          public iOSGridGenericViewDataSource,
                          public std::enable_shared_from_this<CatalogGridScreen> {
public:
    void initWithModule(OneModule* module);
    void refresh() override;
    QVariantMap settings() const override { return pageSettings(); }
    void setSettings(const QVariantMap& settings) override { setPageSettings(settings); }
    // The tiles' style, used at the grid's next refresh.
    void setGridClass(const QString& gridClass);

    qint64 numberOfSourceItems() override { return m_rows.count(m_module); }
    QVariantMap itemSourceAtIndex(qint32 index) override { return m_rows.item(m_module, index); }

    // The module's own folder of the application's images; the grid takes
    // the table's pictures folder instead.
    QString cachePath() const;
    OneModule* module() const { return m_module; }
    void setModule(OneModule* module) { m_module = module; }

protected:
    explicit CatalogGridScreen(CatalogRows::Kind kind) : m_rows(kind) {}
    iOSGridGenericView* grid() const;

private:
    QPointer<OneModule> m_module;
    CatalogRows m_rows;
};
