/*
 * Passes the browser's requests on to the one shared generic form, giving it the table name before
 * a form is built and the table before a record is shown. It also turns a left field into a save.
 * The form first writes its controls into the record. Only when the record's values differ from
 * those last taken does the database save in the background and the table's catalog page refresh.
 */
#include "BackOffice/CatalogEntryController.h"

#include "BackOffice/BackOfficePages.h"
#include "BackOffice/CatalogEntryGenericController.h"
#include "BackOffice/LocalDBManager.h"

CatalogEntryController* CatalogEntryController::sharedController()
{
    static CatalogEntryController* shared = [] {
        auto* made = new CatalogEntryController();
        // Wired once, when the shared front is first made: every field the form reports as left
        // runs saveIfNeeded on this instance.
        CatalogEntryGenericController::sharedController()->setOnFieldLeft([made] { made->saveIfNeeded(); });
        return made;
    }();
    return shared;
}

QWidget* CatalogEntryController::view() const
{
    return CatalogEntryGenericController::sharedController()->view();
}

void CatalogEntryController::buildView()
{
    CatalogEntryGenericController* form = CatalogEntryGenericController::sharedController();
    // This type gets a cleared form that still knows the table name, rather than one built from a
    // description.
    if (m_tableName == QLatin1String("RedoVodaravi")) {
        form->setTableName(m_tableName);
        form->clear();
        return;
    }
    form->setTableName(m_tableName);
    form->buildView();
}

void CatalogEntryController::displayItem(const CatalogItemPtr& record)
{
    CatalogEntryGenericController* form = CatalogEntryGenericController::sharedController();
    form->setTable(m_table);
    form->displayItem(record);
}

void CatalogEntryController::saveCurrentItem()
{
    CatalogEntryGenericController::sharedController()->saveCurrentItem();
}

void CatalogEntryController::saveIfNeeded()
{
    CatalogEntryGenericController* form = CatalogEntryGenericController::sharedController();
    form->saveCurrentItem();
    // takeRecordChange answers true once for each change, so leaving a second field without new
    // typing saves nothing more.
    if (!form->takeRecordChange())
        return;
    LocalDBManager::sharedManager().saveInBackground();
    if (m_table)
        BackOfficePages::refreshCatalog(m_table->name());
}

void CatalogEntryController::clear()
{
    // A rebuilt form holds no record and empty controls.
    buildView();
}

QString CatalogEntryController::pendingRefusal() const
{
    return CatalogEntryGenericController::sharedController()->pendingRefusal();
}
