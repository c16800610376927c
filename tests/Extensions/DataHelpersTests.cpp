/*
 * Checks small helpers: upper-case MD5 text, the error built for a failed REST call, moving a list
 * entry to a drop position, and marking a file to be skipped by backup. The backup tests work in
 * temporary directories and inspect the lines a LogCapture collects.
 */
#include "Extensions/DataExtensions.h"
#include "Extensions/ErrorExtensions.h"
#include "Extensions/MutableArrayExtensions.h"
#include "Extensions/URLExtensions.h"
#include "Platform/Log.h"
#include "QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DataHelpers, MD5IsUpperCaseHexOfTheStandardDigest)
{
    const struct {
        QByteArray data;
        const char* md5;
    } rows[] = {
        {QByteArray(), "D41D8CD98F00B204E9800998ECF8427E"},
        {QByteArray("a"), "0CC175B9C0F1B6A831C399E269772661"},
        {QByteArray("abc"), "900150983CD24FB0D6963F7D28E17F72"},
        {QByteArray("message digest"), "F96B697D7CB7938D525A2F31AAF161D0"},
        {QByteArray("\x00\xFF", 2), "D07D34EFAC6328007AD67C7E0A985E00"},
    };
    // Rows include empty input and a zero byte, so the digest must cover the whole length.
    for (const auto& row : rows)
        EXPECT_EQ(DataExtensions::md5String(row.data), QLatin1String(row.md5)) << row.data.toHex().constData();
}

TEST(DataHelpers, RestErrorNamesTheCallAndTheMessage)
{
    const Error error = ErrorExtensions::errorWithRestCall(QStringLiteral("login"), 500, QStringLiteral("Bad password"));
    // The domain is "StoreAPI", the code passes through, and the description joins the call and
    // the message with " - ".
    EXPECT_EQ(error, (Error{QStringLiteral("StoreAPI"), 500, QStringLiteral("login - Bad password")}));
    EXPECT_EQ(ErrorExtensions::errorWithRestCall(QStringLiteral("deletestore"), -3, QString()).code, -3);
}

TEST(DataHelpers, MovingAListEntryToADropPosition)
{
    // 'to' is a gap in the original list, from 0 to size. Moving 0 to 2 puts A after B, and 2 to 2
    // or 2 to 3 leaves C where it is.
    const QStringList abcd = {"A", "B", "C", "D"};
    const struct {
        int from;
        int to;
        QStringList result;
    } rows[] = {
        {0, 2, {"B", "A", "C", "D"}}, {3, 1, {"A", "D", "B", "C"}}, {0, 4, {"B", "C", "D", "A"}},
        {2, 2, abcd},                 {1, 0, {"B", "A", "C", "D"}}, {2, 3, abcd},
        {-1, 2, abcd},                {4, 0, abcd},                 {0, 5, abcd},
    };
    // Each row works on a fresh copy. A 'from' of -1 or 4, or a 'to' of 5, must leave the list
    // unchanged.
    for (const auto& row : rows) {
        QStringList list = abcd;
        MutableArrayExtensions::switchItemIndex(list, row.from, row.to);
        EXPECT_EQ(list, row.result) << row.from << " -> " << row.to;
    }
    QStringList one = {"A"};
    // Gap 1 is just after the only entry, so nothing moves.
    MutableArrayExtensions::switchItemIndex(one, 0, 1);
    EXPECT_EQ(one, QStringList{"A"});
}

TEST(DataHelpers, SkipBackupMarkOnAMissingFileSucceedsSilently)
{
    QTemporaryDir dir;
    LogCapture log;
    // A missing file counts as success and logs nothing.
    EXPECT_TRUE(URLExtensions::addSkipBackupAttribute(QUrl::fromLocalFile(dir.filePath("missing.png"))));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(DataHelpers, SkipBackupMarkOnAFileIsSetOrLogged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cache.plist");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    LogCapture log;
    // Some file systems refuse user attributes: then the failure is reported
    // by the result and one line naming the file.
    if (URLExtensions::addSkipBackupAttribute(QUrl::fromLocalFile(path))) {
        EXPECT_TRUE(log.lines().isEmpty());
    } else {
        ASSERT_EQ(log.lines().size(), 1);
        // The line starts with the file's name, not its full path.
        EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("Error excluding cache.plist from backup ")));
    }
}
