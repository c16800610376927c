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

// An import keeps only the columns it reads, in the header too, and at most
// the rows it may add: the others are read through, and still count for the short lines and
// for how many rows the file holds.
TEST(CSVImporter, KeepsOnlyTheColumnsAndRowsAsked)
{
    const QString text = "h1;h2;h3;h4\n1;2;3;4;5\n\"x;\ny\";\"z\"\n\n6;7\n";
    const struct {
        const char* what;
        QList<qsizetype> columns;
        qsizetype maximum;
        QStringList header;
        Rows rows;
        bool tooMany;
    } cases[] = {
        {"every column", {}, 10, {"h1", "h2", "h3", "h4"}, {{"1", "2", "3", "4", "5"}, {"x;\ny", "z"}, {"6", "7"}}, false},
        {"columns 0 and 2", {2, 0}, 10, {"h1", "", "h3"}, {{"1", "", "3"}, {"x;\ny", ""}, {"6", ""}}, false},
        {"column 1", {1}, 10, {"", "h2"}, {{"", "2"}, {"", "z"}, {"", "7"}}, false},
        {"as many rows as the most", {0}, 3, {"h1"}, {{"1"}, {"x;\ny"}, {"6"}}, false},
        {"one row past the most", {0}, 2, {"h1"}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSVImporter importer;
        importer.setKeptColumns(c.columns);
        importer.setMaximumEntries(c.maximum);
        importer.initWithText(text);
        EXPECT_FALSE(importer.error());
        EXPECT_EQ(importer.categories(), c.header);
        EXPECT_EQ(importer.entries(), c.rows);
        EXPECT_EQ(importer.numberOfEntries(), 3);
        EXPECT_EQ(importer.hasTooManyEntries(), c.tooMany);
        if (!c.tooMany) {
            EXPECT_EQ(importer.linesWithFewerFields(4), (QList<qint64>{3, 6}));
            EXPECT_EQ(importer.lineOfEntry(1), 3);
        }
    }
    // A quoted field left open past the most rows is still said.
    CSVImporter open;
    open.setMaximumEntries(1);
    open.initWithText(u"h\n1\n2\n\"3\n4");
    ASSERT_TRUE(open.error());
    EXPECT_EQ(open.error()->code, 3);
}

// Millions of one-character lines, or rows of hundreds of fields, cost what
// an import keeps of them: a hundred thousand rows, six columns. Once every
// row was kept whole first: 3,000,000 lines took some 300 MB, and 100,000
// rows of 331 fields 2 GB.
TEST(CSVImporter, AnImportHoldsWhatItKeeps)
{
    const struct {
        const char* what;
        QString text;
        qsizetype rows;
        bool tooMany;
    } cases[] = {
        {"3,000,000 lines", "h\n" + QString("a\n").repeated(3000000), 3000000, true},
        {"100,000 rows of 331 fields", "h\n" + (QString("a;").repeated(330) + "a\n").repeated(100000), 100000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string ended = runWithinAddressSpace(128 << 20, 60000, [&] {
            CSVImporter importer;
            importer.setKeptColumns({0, 2, 4, 5, 6, 7});
            importer.setMaximumEntries(100000);
            importer.initWithText(c.text);
            if (importer.error() || importer.numberOfEntries() != c.rows || importer.hasTooManyEntries() != c.tooMany)
                return 1;
            if (!c.tooMany && (importer.entries().last() != QStringList{"a", "", "a", "", "a", "a", "a", "a"}
                               || !importer.linesWithFewerFields(331).isEmpty()))
                return 2;
            return 0;
        });
        EXPECT_EQ(ended, "exit 0");
    }
}

// A line keeps at most maximumFields fields: past them it is refused with
// its number, unless only some columns are kept, when the rest are counted.
TEST(CSVImporter, BoundsTheFieldsOfALine)
{
    const qsizetype most = CSVImporter::maximumFields;
    const struct {
        const char* what;
        QString text;
        QList<qsizetype> columns;
        int code; // 0: read
        qsizetype width; // of the row kept
    } cases[] = {
        {"as many as the most", "h\n" + QString(";").repeated(most - 1), {}, 0, most},
        {"one more", "h\n\n" + QString(";").repeated(most), {}, 4, 0},
        {"one more in the header", QString(";").repeated(most) + "\na", {}, 4, 0},
        {"one more, some columns kept", "h\n" + QString(";").repeated(most) + "x", {0, 7}, 0, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSVImporter importer;
        importer.setKeptColumns(c.columns);
        importer.initWithText(c.text);
        if (c.code) {
            ASSERT_TRUE(importer.error());
            EXPECT_EQ(importer.error()->code, c.code);
            EXPECT_TRUE(importer.error()->description.startsWith(c.text.startsWith("h") ? "Line 3 " : "Line 1 "))
                << importer.error()->description.toStdString();
            EXPECT_TRUE(importer.categories().isEmpty());
            EXPECT_EQ(importer.numberOfEntries(), 0);
            continue;
        }
        EXPECT_FALSE(importer.error());
        ASSERT_EQ(importer.numberOfEntries(), 1);
        EXPECT_EQ(importer.entryAtIndex(0).size(), c.width);
        EXPECT_EQ(importer.linesWithFewerFields(most + 1).isEmpty(), c.width != most);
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
