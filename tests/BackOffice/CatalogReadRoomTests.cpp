#include "BackOffice/CatalogEditorController.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/LocalDBTable.h"
#include "support/AddressSpaceLimit.h"
#include "support/LongCatalogRows.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

namespace {
namespace catalogreadroom {

// The largest catalogs, saved in `folder`.
bool writeCatalogs(const QString& folder, qint64 rows)
{
    LocalDBManager& db = LocalDBManager::sharedManager();
    db.resetDatabase();
    db.setPath(folder);
    if (db.createTable(QStringLiteral("Shops"), QStringLiteral("Store")))
        return false;
    db.tableAtIndex(0)->addRecords(LocalDBTable::recordsFromRows(longCatalogRows(rows), CatalogEditorController::importMapping()));
    const bool saved = !db.saveDatabaseWithPath(folder);
    db.resetDatabase();
    db.setPath({});
    return saved;
}

} // namespace catalogreadroom

// The largest catalogs (100,000 records of long rows, some 190 MB) are read
// where the address space's limit leaves 1 GB: the room asked for is what a
// catalogs' read takes (a worker's room and some three times the file). The
// file is made in a child of its own, and read in a program of its own: the
// free pieces earlier tests leave in the heap would count as room.
TEST(CatalogReadRoom, TheLargestCatalogsAreReadWhereTheLimitLeavesOneGigabyte)
{
    constexpr qint64 kRows = 100000;
    if (const QString place = qEnvironmentVariable("ORVALIS_TEST_LARGEST_CATALOGS"); !place.isEmpty()) {
        const std::string ended = runWithinAddressSpace(1ll << 30, 120000, [&] {
            LocalDBManager& db = LocalDBManager::sharedManager();
            if (const std::optional<Error> error = db.loadDatabaseWithPath(place)) {
                std::fprintf(stderr, "%s\n", qPrintable(error->description));
                return 1;
            }
            return db.numberOfTables() == 1 && db.tableAtIndex(0)->numberOfRecords() == kRows ? 0 : 2;
        });
        EXPECT_EQ(ended, "exit 0");
        return;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString place = dir.path();
    ASSERT_EQ(runWithinAddressSpace(64ll << 30, 120000, [&] { return catalogreadroom::writeCatalogs(place, kRows) ? 0 : 1; }),
              "exit 0");
    ASSERT_GE(QFileInfo(place + "/Database.xml").size(), 190ll << 20);
    QProcess reads;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ORVALIS_TEST_LARGEST_CATALOGS", place);
    reads.setProcessEnvironment(environment);
    reads.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=CatalogReadRoom.TheLargestCatalogsAreReadWhereTheLimitLeavesOneGigabyte"});
    ASSERT_TRUE(reads.waitForFinished(180000));
    EXPECT_EQ(reads.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(reads.exitCode(), 0) << reads.readAllStandardOutput().toStdString() << reads.readAllStandardError().toStdString();
}

}
