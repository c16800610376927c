#include "BackOffice/CSVImporter.h"

#include "support/AddressSpaceLimit.h"
#include "support/WriteFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Rows = QList<QStringList>;

TEST(CSVImporter, SplitsLinesAndFields)
{
    const struct {
        const char* name;
        QString text;
        QStringList header;
        Rows rows;
        QList<qint64> lines;
    } cases[] = {
        {"CR LF", "a;b\r\n1;2;3\r\nx", {"a", "b"}, {{"1", "2", "3"}, {"x"}}, {2, 3}},
        {"LF", "a;b\n1;2\nx;y\n", {"a", "b"}, {{"1", "2"}, {"x", "y"}}, {2, 3}},
        {"CR", "a;b\r1;2\rx;y\r", {"a", "b"}, {{"1", "2"}, {"x", "y"}}, {2, 3}},
        {"mixed line ends, empty lines skipped", "a\r\n\r\n1\n\n2\r", {"a"}, {{"1"}, {"2"}}, {3, 5}},
        {"byte order mark", QString(QChar(0xFEFF)) + "a;b\n1;2", {"a", "b"}, {{"1", "2"}}, {2}},
        {"empty fields and blanks kept", "a\n;; x \n;", {"a"}, {{"", "", " x "}, {"", ""}}, {2, 3}},
        {"quoted semicolon", "a\n\"x;y\";z", {"a"}, {{"x;y", "z"}}, {2}},
        {"doubled quotes", "a\n\"say \"\"hi\"\"\";\"\"", {"a"}, {{"say \"hi\"", ""}}, {2}},
        {"line breaks in quotes", "a\n\"one\r\ntwo\nthree\";4\n5", {"a"}, {{"one\r\ntwo\nthree", "4"}, {"5"}}, {2, 5}},
        {"quote inside a plain field", "a\n5\" screen;x", {"a"}, {{"5\" screen", "x"}}, {2}},
        {"header only", "a;b\r\n", {"a", "b"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSVImporter importer;
        importer.initWithText(c.text);
        EXPECT_FALSE(importer.error());
        EXPECT_EQ(importer.categories(), c.header);
        EXPECT_EQ(importer.entries(), c.rows);
        ASSERT_EQ(importer.numberOfEntries(), c.rows.size());
        for (qint32 i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(importer.entryAtIndex(i), c.rows.at(i));
            EXPECT_EQ(importer.lineOfEntry(i), c.lines.at(i));
        }
    }
}

TEST(CSVImporter, ReportsShortRowsByLine)
{
    CSVImporter importer;
    importer.initWithText(u"h\n0;1;2\n0;1;2;3\n\"multi\nline\";1\n0;1;2;3;4");
    EXPECT_EQ(importer.linesWithFewerFields(4), (QList<qint64>{2, 4}));
    EXPECT_TRUE(importer.linesWithFewerFields(1).isEmpty());
}

// A row takes the room of its own fields, not the header's: a header of
// 100,000 fields once made every row of a 400 KB file reserve 2.4 MB, 229 GB
// in all. Read with no more room than a few dozen times the text, each
// shape succeeds.
TEST(CSVImporter, ARowCostsWhatItHolds)
{
    const struct {
        const char* what;
        QString text;
        qsizetype rows;
        qsizetype lastWidth;
    } cases[] = {
        {"100,000 header fields, short rows", QString(";").repeated(99999) + "\n" + QString("a\n").repeated(100000), 100000, 1},
        {"1,000 columns, rows of a few", QString("h;").repeated(999) + "h\n" + QString("a;b;c\n").repeated(100000), 100000, 3},
        {"1,000 columns, full rows", QString("h;").repeated(999) + "h\n" + (QString("a;").repeated(999) + "a\n").repeated(1000), 1000, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 room = 48 * c.text.size() * qint64(sizeof(QChar)) + (16 << 20);
        const std::string ended = runWithinAddressSpace(room, 20000, [&] {
            CSVImporter importer;
            importer.initWithText(c.text);
            if (importer.error() || importer.numberOfEntries() != c.rows)
                return 1;
            return importer.entries().last().size() == c.lastWidth ? 0 : 2;
        });
        EXPECT_EQ(ended, "exit 0");
    }
}

TEST(CSVImporter, ReportsFilesItCannotRead)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("latin1.csv"), "a;b\nCaf\xe9;1\n");
    writeFile(dir.filePath("open.csv"), "a;b\nx;\"never closed\n1;2\n");
    writeFile(dir.filePath("good.csv"), "\xef\xbb\xbf" "a;b\r\nCaf\xc3\xa9;1\r\n");
    const struct {
        const char* file;
        int code; // 0: read
    } cases[] = {{"missing.csv", 1}, {"latin1.csv", 2}, {"open.csv", 3}, {"good.csv", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CSVImporter importer(dir.filePath(c.file));
        if (c.code == 0) {
            EXPECT_FALSE(importer.error());
            EXPECT_EQ(importer.entries(), (Rows{{QString::fromUtf8("Caf\xc3\xa9"), "1"}}));
            continue;
        }
        ASSERT_TRUE(importer.error());
        EXPECT_EQ(importer.error()->code, c.code);
        EXPECT_FALSE(importer.error()->description.isEmpty());
        EXPECT_TRUE(importer.categories().isEmpty());
        EXPECT_EQ(importer.numberOfEntries(), 0);
    }
    // The reason names the file and, for a quote left open, its line.
    CSVImporter open(dir.filePath("open.csv"));
    EXPECT_TRUE(open.error()->description.contains("2"));
}

}
