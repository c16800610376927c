#pragma once

#include "BackOffice/LocalDBTable.h"

#include <QList>
#include <QVariantMap>
#include <optional>

class OneModule;
class iOSView;

// What the catalog list and grid screens show: the table of their module's
// name, found again at every use (it may be gone), the folder of its
// pictures, and the rows their control asks for, read from the table afresh.
// The screens keep no rows: a change made in the back office shows at the
// next question.
//
// A control asks for the count before every row, and flattening the tree at
// each question would make a refresh quadratic; so while a screen refreshes
// its control, the rows are read once and answered from that reading, which
// is dropped when the refresh returns.
class CatalogRows {
public:
    // The top level of the tree (categories and records mixed), every record
    // of the tree in pre-order resolved through the table's Records, or the
    // table's Records in their own order.
    enum class Kind { TopLevel, TreeRecords, IndexRecords };

    explicit CatalogRows(Kind kind) : m_kind(kind) {}

    // The table of the module's name, or null.
    static LocalDBTablePtr table(const OneModule* module);
    // The project's images folder, "Catalogs", then the table's UUID; the
    // "Catalogs" folder itself without a table. Empty when there is no open
    // project or the UUID cannot name one folder of its own.
    static QString picturesFolder(const OneModule* module);

    qint64 count(const OneModule* module) const;
    // An empty dictionary past the end, and for a tree entry whose record is gone.
    QVariantMap item(const OneModule* module, qint32 index) const;

    // Refreshes the control, answering its questions from one reading of the table.
    void refreshControl(const OneModule* module, iOSView* control);

private:
    QList<QVariantMap> read(const OneModule* module) const;

    Kind m_kind;
    std::optional<QList<QVariantMap>> m_reading;
};
