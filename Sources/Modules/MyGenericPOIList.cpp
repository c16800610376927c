/*
 * Lists the records of the module's local database table. make owns the screen through a
 * shared_ptr before initWithModule runs, because initWithModule hands shared_from_this() to the
 * list. startDataManager looks the table up by name and refreshes. The list then pulls rows
 * through numberOfSourceItems and itemSourceAtIndex, which lock the weak table on every call. Data
 * manager reports either redraw the page or draw the failure over it.
 */
#include "Modules/MyGenericPOIList.h"

#include "App/OneModule.h"
#include "BackOffice/CatalogItem.h"
#include "BackOffice/LocalDBManager.h"
#include "Lists/iOSListGeneric.h"
#include "Platform/URLError.h"

std::shared_ptr<MyGenericPOIList> MyGenericPOIList::make(OneModule* module)
{
    std::shared_ptr<MyGenericPOIList> screen(new MyGenericPOIList);
    screen->initWithModule(module);
    return screen;
}

void MyGenericPOIList::initWithModule(OneModule* module)
{
    m_module = module;
    setModuleUUID(module->UUID());
    setPageMain(createView(module->mainPageIdentifier()));
    if (iOSListGeneric* rows = list())
        rows->setDataSource(shared_from_this());
    startDataManager();
}

iOSListGeneric* MyGenericPOIList::list() const
{
    return control<iOSListGeneric>(QStringLiteral("ListNews"));
}

QVariantMap MyGenericPOIList::settings() const
{
    QVariantMap dictionary = pageSettings();
    // The list's settings are added only when the page gave some, so an empty page dictionary
    // stays empty.
    if (const iOSListGeneric* rows = list(); rows && !dictionary.isEmpty())
        putWhenAny(dictionary, QStringLiteral("ListGenericSettings"), rows->settings());
    return dictionary;
}

void MyGenericPOIList::setSettings(const QVariantMap& settings)
{
    setPageSettings(settings);
}

void MyGenericPOIList::startDataManager()
{
    m_table = LocalDBManager::sharedManager().tableWithName(m_module->tableName());
    refresh();
}

void MyGenericPOIList::refresh()
{
    MyGenericView::refresh();
    if (iOSListGeneric* rows = list()) {
        rows->setCellStyleClass(m_module->cellClass());
        rows->refresh();
    }
}

void MyGenericPOIList::setCellClass(const QString& cellClass)
{
    if (iOSListGeneric* rows = list()) {
        rows->setCellStyleClass(cellClass);
        rows->refresh();
    }
}

qint64 MyGenericPOIList::numberOfSourceItems()
{
    const auto table = m_table.lock();
    // A table deleted since the lookup locks to null, which gives 0 rows.
    return table ? table->numberOfRecords() : 0;
}

QVariantMap MyGenericPOIList::itemSourceAtIndex(qint32 index)
{
    const auto table = m_table.lock();
    const CatalogItemPtr record = table ? table->recordAtIndex(index) : nullptr;
    // With no table or no record, the row gets an empty map.
    return record ? record->dictionary() : QVariantMap();
}

void MyGenericPOIList::dataReceived(DataManager*)
{
    refresh();
}

void MyGenericPOIList::dataManager(DataManager*, const Error& error)
{
    refreshWithFailure(error);
}
