/*
 * Answers a list or grid control's questions about a catalog table. It finds the module's table by
 * name, builds the path of its pictures folder, and gives the row count and row dictionaries for
 * one of three views of that table. Outside refreshControl each question reads the table again.
 * Inside it, count and item answer from a snapshot that read takes once and that is dropped when
 * the control's refresh returns.
 */
#include "StoreModules/CatalogRows.h"

#include "App/OneModule.h"
#include "App/OneProject.h"
#include "BackOffice/LocalDBManager.h"
#include "Canvas/iOSView.h"
#include "Platform/PathComponent.h"

#include <QDir>

LocalDBTablePtr CatalogRows::table(const OneModule* module)
{
    return module ? LocalDBManager::sharedManager().tableWithName(module->tableName()) : nullptr;
}

QString CatalogRows::picturesFolder(const OneModule* module)
{
    const OneProject* project = OneModule::openProject();
    if (!project)
        return {};
    const QString catalogs = QDir(project->imagesPath()).filePath(QStringLiteral("Catalogs"));
    const LocalDBTablePtr shown = table(module);
    return shown ? PathComponent::child(catalogs, shown->imagesPath()) : catalogs;
}

qint64 CatalogRows::count(const OneModule* module) const
{
    // While a snapshot exists it answers, whatever module is passed.
    if (m_reading)
        return m_reading->size();
    const LocalDBTablePtr shown = table(module);
    if (!shown)
        return 0;
    switch (m_kind) {
    case Kind::TopLevel:
        return shown->numberOfItemsInCategory();
    case Kind::TreeRecords:
        return shown->recordsInCategory().size();
    case Kind::IndexRecords:
        return shown->numberOfRecords();
    }
    // Reached only if m_kind holds a value outside the enum.
    return 0;
}

QVariantMap CatalogRows::item(const OneModule* module, qint32 index) const
{
    if (m_reading)
        return index >= 0 && index < m_reading->size() ? m_reading->at(index) : QVariantMap();
    const LocalDBTablePtr shown = table(module);
    if (!shown || index < 0)
        return {};
    CatalogItemPtr item;
    switch (m_kind) {
    case Kind::TopLevel:
        item = shown->itemAtIndex(index);
        break;
    case Kind::TreeRecords: {
        const CatalogItemList entries = shown->recordsInCategory();
        // An index past the end, or an entry whose record is gone from the table, leaves item null
        // and so gives an empty dictionary.
        if (index < entries.size())
            item = shown->recordWithUUID(entries.at(index)->uuid());
        break;
    }
    case Kind::IndexRecords:
        item = shown->recordAtIndex(index);
        break;
    }
    return item ? item->dictionary() : QVariantMap();
}

QList<QVariantMap> CatalogRows::read(const OneModule* module) const
{
    QList<QVariantMap> rows;
    const LocalDBTablePtr shown = table(module);
    if (!shown)
        return rows;
    const CatalogItemList items = m_kind == Kind::TopLevel      ? shown->root()->items()
                                  : m_kind == Kind::TreeRecords ? shown->recordsInCategory()
                                                                : shown->allRecords();
    rows.reserve(items.size());
    for (const CatalogItemPtr& item : items) {
        // Tree entries are looked up again by UUID so that the row shows the record's own content.
        // A missing record still takes its place as an empty dictionary, which keeps the indices
        // in line with the count.
        const CatalogItemPtr content = m_kind == Kind::TreeRecords ? shown->recordWithUUID(item->uuid()) : item;
        rows.append(content ? content->dictionary() : QVariantMap());
    }
    return rows;
}

void CatalogRows::refreshControl(const OneModule* module, iOSView* control)
{
    if (!control)
        return;
    m_reading = read(module);
    control->refresh();
    m_reading.reset();
}
