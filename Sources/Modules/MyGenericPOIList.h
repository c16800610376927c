#pragma once

#include "Feeds/DataManagerDelegate.h"
#include "Lists/iOSListGenericDataSource.h"
#include "Modules/MyGenericView.h"

#include <memory>

class LocalDBTable;
class OneModule;
class iOSListGeneric;

// The places page: the list "ListNews" whose rows are the records of the
// module's catalog table, each record handed to its row as it is. The table
// is looked up by its exact name at every start; no table of that name gives
// no rows. The table is held weakly: one deleted in the catalog editor shows
// no rows rather than stale ones.
//
// The list holds its source weakly, so the screen is owned by a shared_ptr:
// make it with make().
class MyGenericPOIList : public MyGenericView,
                         public iOSListGenericDataSource,
                         public DataManagerDelegate,
                         public std::enable_shared_from_this<MyGenericPOIList> {
public:
    // Makes the page named by the module's main page, serves its list and loads the table.
    static std::shared_ptr<MyGenericPOIList> make(OneModule* module);

    // The page's settings with the list's under "ListGenericSettings" when it gives any.
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    void refresh() override;
    // Looks the table up again, then redraws.
    void startDataManager() override;
    // The list's row style; the list is redrawn.
    void setCellClass(const QString& cellClass);

    qint64 numberOfSourceItems() override;
    QVariantMap itemSourceAtIndex(qint32 index) override;

    void dataReceived(DataManager* manager) override;
    void dataManager(DataManager* manager, const Error& error) override;

    std::shared_ptr<LocalDBTable> table() const { return m_table.lock(); }

protected:
    MyGenericPOIList() = default;
    virtual void initWithModule(OneModule* module);
    iOSListGeneric* list() const;

    OneModule* m_module = nullptr;
    std::weak_ptr<LocalDBTable> m_table;
};
