#pragma once

#include "BackOffice/LocalDBTable.h"

#include <QString>

class QWidget;

// The front through which the catalog browser and the record list drive the
// one record form: they give it the table's type when a table opens, and the
// table and the record whenever a record is selected.
class CatalogEntryController {
public:
    static CatalogEntryController* sharedController();

    QWidget* view() const;
    // Builds the form for tableName(). Tables of the type "RedoVodaravi" have
    // no description: their records get an empty form, never the fields and
    // values of the table shown before.
    void buildView();
    void displayItem(const CatalogItemPtr& record);
    void saveCurrentItem();
    // Writes what the form holds into its record, and the database when the
    // record changed since it was shown or last saved here.
    void saveIfNeeded();
    // The form shows nothing (its record or table is gone).
    void clear();
    // What the form would refuse of what is typed in it if it were taken now
    // (a text in a price field that is no price), in the user's words; empty
    // when everything would be kept.
    QString pendingRefusal() const;

    LocalDBTablePtr table() const { return m_table; }
    void setTable(const LocalDBTablePtr& table) { m_table = table; }
    QString tableName() const { return m_tableName; }
    void setTableName(const QString& name) { m_tableName = name; }

private:
    CatalogEntryController() = default;

    LocalDBTablePtr m_table;
    QString m_tableName;
};
