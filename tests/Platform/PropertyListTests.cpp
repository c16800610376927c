#include "Platform/PropertyList.h"
#include "support/AddressSpaceLimit.h"
#include "support/CutRead.h"
#include "support/PeakMemory.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {
QVariantMap everyType()
{
    return {
        {"string", "Caf\u00e9 & <tags>"},
        {"empty", ""},
        {"integer", qint64(42)},
        {"negative", qint64(-7)},
        {"big", qint64(1) << 40},
        {"real", 2.5},
        {"wholeReal", 3.0},
        {"true", true},
        {"false", false},
        {"date", QDateTime(QDate(2014, 3, 9), QTime(17, 5, 1), QTimeZone::utc())},
        {"data", QByteArray("\x00\x01\xffpng", 6)},
        {"list", QVariantList{qint64(1), "two", QVariantMap{{"three", 3.25}}, QVariantList{}}},
        {"dict", QVariantMap{}},
    };
}
}

TEST(PropertyList, XmlRoundTripKeepsEveryType)
{
    const QVariantMap original = everyType();
    const auto back = PropertyList::fromData(PropertyList::toXml(original));
    ASSERT_TRUE(back);
    const QVariantMap map = back->toMap();
    EXPECT_EQ(map, original);
    EXPECT_EQ(map.value("integer").typeId(), QMetaType::LongLong);
    EXPECT_EQ(map.value("wholeReal").typeId(), QMetaType::Double);
    EXPECT_EQ(map.value("true").typeId(), QMetaType::Bool);
    EXPECT_EQ(map.value("date").typeId(), QMetaType::QDateTime);
    EXPECT_EQ(map.value("data").typeId(), QMetaType::QByteArray);

    // A value that starts with U+FEFF keeps it: it is no byte-order mark there.
    const QVariantMap marked{{QString(QChar(0xFEFF)) + "key", QString(QChar(0xFEFF)) + "text"}};
    EXPECT_EQ(PropertyList::fromData(PropertyList::toXml(marked))->toMap(), marked);
}

TEST(PropertyList, WritesTheAppleXmlForm)
{
    const QByteArray xml = PropertyList::toXml(QVariantMap{{"a", qint64(1)}, {"b", QVariantList{}}, {"c", true}});
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n"
              "<dict>\n"
              "\t<key>a</key>\n"
              "\t<integer>1</integer>\n"
              "\t<key>b</key>\n"
              "\t<array/>\n"
              "\t<key>c</key>\n"
              "\t<true/>\n"
              "</dict>\n"
              "</plist>\n");
}

TEST(PropertyList, ReadsBinaryLists)
{
    // Written by Python's plistlib, an independent writer, as FMT_BINARY.
    QTemporaryDir dir;
    const QString path = dir.filePath("b.plist");
    const int rc = QProcess::execute("python3", {"-c",
        "import plistlib,sys,datetime;"
        "plistlib.dump({'n':5,'r':0.5,'t':True,'s':'x\\u00e9','l':[1,'a'],'d':b'\\x01\\x02',"
        "'when':datetime.datetime(2020,1,2,3,4,5)},open(sys.argv[1],'wb'),fmt=plistlib.FMT_BINARY)", path});
    ASSERT_EQ(rc, 0);
    const auto value = PropertyList::read(path);
    ASSERT_TRUE(value);
    const QVariantMap map = value->toMap();
    EXPECT_EQ(map.value("n").toLongLong(), 5);
    EXPECT_EQ(map.value("n").typeId(), QMetaType::LongLong);
    EXPECT_EQ(map.value("r").toDouble(), 0.5);
    EXPECT_EQ(map.value("t").typeId(), QMetaType::Bool);
    EXPECT_EQ(map.value("s").toString(), QString::fromUtf8("x\u00e9"));
    EXPECT_EQ(map.value("l").toList(), (QVariantList{qint64(1), "a"}));
    EXPECT_EQ(map.value("d").toByteArray(), QByteArray("\x01\x02"));
    EXPECT_EQ(map.value("when").toDateTime(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), QTimeZone::utc()));
}

TEST(PropertyList, BrokenInputIsRejected)
{
    const QByteArray cases[] = {
        "",
        "just text",
        "{\"json\": true}",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>",
        "bplist00\x01\x02",
    };
    for (const QByteArray& bytes : cases) {
        QString error;
        EXPECT_FALSE(PropertyList::fromData(bytes, &error)) << bytes.constData();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(PropertyList, AtomicWriteKeepsOldFileOnFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings");
    ASSERT_TRUE(PropertyList::write(QVariantMap{{"v", qint64(1)}}, path));

    // A folder we may not write into makes the save fail; the old file stays whole.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QString error;
    const bool rootCanWriteAnyway = QFile(dir.filePath("probe")).open(QIODevice::WriteOnly);
    QFile::remove(dir.filePath("probe"));
    if (!rootCanWriteAnyway)
        EXPECT_FALSE(PropertyList::write(QVariantMap{{"v", qint64(2)}}, path, &error));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A path under a file that is not a folder fails for everyone, root included.
    EXPECT_FALSE(PropertyList::write(QVariantMap{}, path + "/inside", &error));
    EXPECT_FALSE(error.isEmpty());

    const auto back = PropertyList::read(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toMap().value("v").toLongLong(), 1);
}

TEST(PropertyList, PythonReadsWhatWeWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings");
    ASSERT_TRUE(PropertyList::write(everyType(), path));
    QProcess python;
    python.start("python3", {"-c",
        "import plistlib,sys;d=plistlib.load(open(sys.argv[1],'rb'));"
        "print(d['integer'],d['real'],d['wholeReal'],d['true'],d['data'].hex(),d['date'].isoformat(),d['string'])", path});
    ASSERT_TRUE(python.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
              QString::fromUtf8("42 2.5 3.0 True 0001ff706e67 2014-03-09T17:05:01 Caf\u00e9 & <tags>"));
}

namespace {
// A binary list from its objects in order (the first is the root), with
// 8-byte offsets and references of refSize bytes.
QByteArray binaryList(const QList<QByteArray>& objects, int refSize)
{
    QByteArray out = "bplist00";
    QList<quint64> offsets;
    for (const QByteArray& object : objects) {
        offsets.append(quint64(out.size()));
        out += object;
    }
    const quint64 table = quint64(out.size());
    auto bigEndian = [](quint64 value, int width) {
        QByteArray bytes;
        for (int i = width - 1; i >= 0; --i)
            bytes += char((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    for (quint64 offset : offsets)
        out += bigEndian(offset, 8);
    out += QByteArray(6, '\0') + char(8) + char(refSize);
    out += bigEndian(quint64(objects.size()), 8) + bigEndian(0, 8) + bigEndian(table, 8);
    return out;
}

QByteArray ref(quint64 index)
{
    return QByteArray(1, char(index >> 24)) + char(index >> 16) + char(index >> 8) + char(index);
}

QByteArray xmlList(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}
}

TEST(PropertyList, HostileInputIsRefusedWithAReason)
{
    const int deep = 100000;
    QList<QByteArray> nested;
    for (int i = 0; i < deep; ++i)
        nested.append(QByteArray(1, char(0xA1)) + ref(quint64(i + 1)));
    nested.append(QByteArray(1, char(0x09)));
    // Forty arrays of two references to the next: 2^40 values from 400 bytes.
    QList<QByteArray> shared;
    for (int i = 0; i < 40; ++i)
        shared.append(QByteArray(1, char(0xA2)) + ref(quint64(i + 1)) + ref(quint64(i + 1)));
    shared.append(QByteArray(1, char(0x09)));

    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason; // a word of the message
    } cases[] = {
        {"raw NUL in a string", xmlList(QByteArray("<string>a\0b</string>", 20)), "control characters"},
        {"raw control character in a key", xmlList("<dict><key>a\x01</key><true/></dict>"), "control characters"},
        {"raw control character far into a long text",
         xmlList("<string>" + QByteArray(1000, 'a') + "\x02" + QByteArray(1000, 'b') + "</string>"), "control characters"},
        {"NUL as a reference", xmlList("<string>a&#0;b</string>"), "valid"},
        {"XML nested 100,000 deep", xmlList(QByteArray("<array>").repeated(deep) + QByteArray("</array>").repeated(deep)), "nested"},
        {"binary nested 100,000 deep", binaryList(nested, 4), "nested"},
        {"binary array holding itself", binaryList({QByteArray(1, char(0xA1)) + ref(0)}, 4), "nested"},
        {"binary references shared into a huge tree", binaryList(shared, 4), "refers to its values"},
        {"binary reference past the table", binaryList({QByteArray(1, char(0xA1)) + ref(7)}, 4), "valid"},
        {"binary string longer than the file", binaryList({QByteArray("\x5F\x13\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 10)}, 4), "valid"},
        {"integer past 64 bits", xmlList("<integer>18446744073709551616</integer>"), "valid"},
        {"date that is no date", xmlList("<date>2014-02-30T00:00:00Z</date>"), "valid"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(PropertyList::fromData(c.bytes, &error)) << c.what;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.what << ": " << error.toStdString();
    }
}

namespace {
// An array of `references` references to one string of `length` bytes.
QByteArray amplified(int length, int references)
{
    QByteArray array = QByteArray(1, char(0xAF)) + char(0x12) + ref(quint64(references));
    for (int i = 0; i < references; ++i)
        array += ref(1);
    const QByteArray text = QByteArray(1, char(0x5F)) + char(0x12) + ref(quint64(length)) + QByteArray(length, 'x');
    return binaryList({array, text}, 4);
}
}

// One long text referred to many times would be a copy per reference: 64 KB
// became 2 GB, 1 MB ended the program. Refused quickly, with a small peak.
TEST(PropertyList, AmplifiedBinaryListsAreRefusedQuicklyInLittleMemory)
{
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"64 KB", amplified(32 << 10, 8 << 10)},
        {"1 MB", amplified(512 << 10, 128 << 10)},
    };
    for (const auto& c : cases) {
        QElapsedTimer timer;
        resetPeakMemory();
        const qint64 before = peakMemorySinceReset();
        timer.start();
        QString error;
        EXPECT_FALSE(PropertyList::fromData(c.bytes, &error)) << c.what;
        EXPECT_LT(timer.elapsed(), 5000) << c.what; // expanded, these would take minutes
        EXPECT_TRUE(error.contains("refers to its values")) << c.what << ": " << error.toStdString();
        if (before > 0)
            EXPECT_LT(peakMemorySinceReset() - before, 96ll << 20) << c.what;
    }

    // The same shape within the budget reads, every reference the same text.
    const auto few = PropertyList::fromData(amplified(1000, 50));
    ASSERT_TRUE(few);
    ASSERT_EQ(few->toList().size(), 50);
    EXPECT_EQ(few->toList().last().toString(), QString(1000, 'x'));
}

namespace {
// An array of `references` one-byte references, cycling over the first
// `referred` of `objects` (all of them by default).
QByteArray referringTo(const QList<QByteArray>& objects, int references, int referred = 0)
{
    QByteArray array = QByteArray(1, char(0xAF)) + char(0x12) + ref(quint64(references));
    for (int i = 0; i < references; ++i)
        array += char(1 + i % (referred ? referred : objects.size()));
    return binaryList(QList<QByteArray>{array} + objects, 1);
}
}

// Every reference to a date or a short text, or every copy of a dictionary,
// takes memory: each is counted at what it takes, so a list reads or is
// refused within the budget of 64 times its size, never past it (one date
// referred to from 10 MB took 2.35 GB).
TEST(PropertyList, ManyReferencesStayWithinTheBudget)
{
    const QByteArray date = QByteArray(1, char(0x33)) + QByteArray(8, '\x41');
    // Each copy of these took 80 bytes, where it was counted at 46 or 47.
    const QByteArray ascii = "\x57" "abcdefg";
    const QByteArray utf16 = "\x67" + QByteArray("\x00\xe9", 2).repeated(7);
    const QByteArray data = "\x4E" + QByteArray(14, '\0');
    // { "a": date, "b": "a" }, referring to the objects after it.
    const QByteArray dictionary = "\xD2\x02\x03\x04\x05";
    const int references = 2 << 20;
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"one date", referringTo({date}, references)},
        {"short texts and data", referringTo({ascii, utf16, data}, references)},
        {"one small dictionary", referringTo({dictionary, "\x51" "a", "\x51" "b", date, ascii}, references, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 budget = 64 * c.bytes.size();
        const std::string ended = runWithinAddressSpace(budget + (4 << 20), 20000, [&] {
            QString error;
            const std::optional<QVariant> list = PropertyList::fromData(c.bytes, &error);
            if (!list)
                return error.contains("refers to its values") ? 0 : 1;
            return list->toList().size() == references ? 0 : 2;
        });
        EXPECT_EQ(ended, "exit 0");
    }

    // Read, a reference is the value it refers to.
    const auto few = PropertyList::fromData(referringTo({date, ascii, utf16, data}, 8));
    ASSERT_TRUE(few);
    const QVariantList values = few->toList();
    ASSERT_EQ(values.size(), 8);
    EXPECT_EQ(values.at(4).toDateTime(), values.at(0).toDateTime());
    EXPECT_EQ(values.at(5).toString(), "abcdefg");
    EXPECT_EQ(values.at(6).toString(), QString(7, QChar(0xE9)));
    EXPECT_EQ(values.at(7).toByteArray(), QByteArray(14, '\0'));
}

TEST(PropertyList, WritesOnlyWhatItCanReadBack)
{
    const QString text = QString::fromUtf8("Caf\u00e9") + QChar(0) + "\x01line\r\nend\t" + QChar(0xFFFF) + "!";
    const QVariantMap original{{QString("ke") + QChar(0) + "y", text}};
    QString error;
    const auto back = PropertyList::fromData(PropertyList::toXml(original), &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->toMap(), (QVariantMap{{"key", QString::fromUtf8("Caf\u00e9line\r\nend\t!")}}));
}

// U+FEFF anywhere in a text, beside each character the writer escapes or
// drops, comes back from a write and a read.
TEST(PropertyList, KeepsZeroWidthNoBreakSpaceBesideEscapedCharacters)
{
    const QString bom(QChar(0xFEFF));
    for (const QString special : {"\t", "\n", "\r", "\r\n", "&", "<", ">", "\x01"}) {
        const QString kept = special == "\x01" ? QString() : special;
        const struct {
            QString written, read;
        } rows[] = {
            {bom + special + "a", bom + kept + "a"},
            {"a" + special + bom + "b", "a" + kept + bom + "b"},
            {"a" + bom + special, "a" + bom + kept},
            {special + bom, kept + bom},
            {bom + special + QString::fromUtf8("\U0001F600") + bom, bom + kept + QString::fromUtf8("\U0001F600") + bom},
        };
        for (const auto& row : rows) {
            const auto back = PropertyList::fromData(PropertyList::toXml(QVariantMap{{row.written, row.written}}));
            ASSERT_TRUE(back);
            EXPECT_EQ(back->toMap(), (QVariantMap{{row.read, row.read}})) << row.written.toStdString();
        }
    }
}

TEST(PropertyList, KeepsTheFullRangeOfDatesAndIntegers)
{
    const QVariantList values{
        QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc()),
        QDateTime(QDate(1900, 12, 13), QTime(20, 45, 52), QTimeZone::utc()),
        QDateTime(QDate(2038, 1, 19), QTime(3, 14, 8), QTimeZone::utc()),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), QTimeZone::utc()),
        std::numeric_limits<qint64>::min(),
        std::numeric_limits<qint64>::max(),
        std::numeric_limits<quint64>::max(),
    };
    const auto back = PropertyList::fromData(PropertyList::toXml(values));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toList(), values);
    EXPECT_EQ(back->toList().last().toULongLong(), std::numeric_limits<quint64>::max());

    // A binary date three billion seconds before the reference date: 1905.
    const double seconds = -3e9;
    quint64 bits;
    std::memcpy(&bits, &seconds, 8);
    QByteArray date(1, char(0x33));
    for (int i = 7; i >= 0; --i)
        date += char((bits >> (8 * i)) & 0xFF);
    const auto binary = PropertyList::fromData(binaryList({date}, 4));
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary->toDateTime(), QDateTime::fromSecsSinceEpoch(978307200ll - 3000000000ll, QTimeZone::utc()));
}

// Integers as writers and hand edits put them: the usual short form is read
// from the bytes, the rest the general way, and both agree at their border.
TEST(PropertyList, ReadsIntegersInEveryWrittenForm)
{
    const struct {
        QByteArray text;
        std::optional<qint64> value;
    } rows[] = {
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"-42", -42},
        {"999999999999999999", 999999999999999999ll},
        {"-999999999999999999", -999999999999999999ll},
        {"1000000000000000000", 1000000000000000000ll},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {" 12\n", 12},
        {"+5", 5},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1a", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto read = PropertyList::fromData("<plist><integer>" + row.text + "</integer></plist>");
        ASSERT_EQ(bool(read), bool(row.value)) << row.text.constData();
        if (row.value) {
            EXPECT_EQ(read->typeId(), QMetaType::LongLong) << row.text.constData();
            EXPECT_EQ(read->toLongLong(), *row.value) << row.text.constData();
        }
    }
}

TEST(PropertyList, KeepsTheKeyOrderOfTheFileWhenAsked)
{
    // The same dictionary, unsorted, in both forms (Python keeps insertion order unsorted when told).
    QTemporaryDir dir;
    const QString xml = dir.filePath("x.plist");
    const QString binary = dir.filePath("b.plist");
    for (const auto& [path, format] : {std::pair{xml, "FMT_XML"}, std::pair{binary, "FMT_BINARY"}}) {
        const int rc = QProcess::execute("python3", {"-c",
            QStringLiteral("import plistlib,sys;plistlib.dump({'z':1,'a':{'y':2,'b':3},'m':'x','z2':[{'k':1}]},"
                           "open(sys.argv[1],'wb'),fmt=plistlib.%1,sort_keys=False)").arg(format), path});
        ASSERT_EQ(rc, 0);
    }
    for (const QString& path : {xml, binary}) {
        SCOPED_TRACE(path.toStdString());
        const auto value = PropertyList::read(path, nullptr, PropertyList::KeyOrder::File);
        ASSERT_TRUE(value);
        const PropertyList::OrderedDictionary* top = PropertyList::orderedDictionary(*value);
        ASSERT_TRUE(top);
        EXPECT_EQ(top->keys, (QStringList{"z", "a", "m", "z2"}));
        EXPECT_EQ(PropertyList::orderedDictionary(top->values.value("a"))->keys, (QStringList{"y", "b"}));
        // Keys the file lists sorted already are in a plain dictionary's order.
        EXPECT_EQ(top->values.value("z2").toList().value(0), QVariant(QVariantMap{{"k", qint64(1)}}));
        // Plain again, it is what the sorted reading gives.
        EXPECT_EQ(PropertyList::plain(*value), PropertyList::read(path).value_or(QVariant()));
        // Written in its own order.
        const QByteArray written = PropertyList::toXml(*value);
        EXPECT_LT(written.indexOf("<key>z</key>"), written.indexOf("<key>a</key>"));
        EXPECT_LT(written.indexOf("<key>y</key>"), written.indexOf("<key>b</key>"));
        EXPECT_EQ(PropertyList::plain(*PropertyList::fromData(written, nullptr, PropertyList::KeyOrder::File)),
                  PropertyList::plain(*value));
    }
}

// A key named twice keeps its later value, listed once at its first place,
// whether the keys come sorted or not.
TEST(PropertyList, AKeyNamedTwiceKeepsItsLaterValue)
{
    const struct {
        QByteArray keys;
        QStringList order;
    } rows[] = {
        {"<key>b</key><string>1</string><key>a</key><string>2</string><key>b</key><string>3</string>", {"b", "a"}},
        {"<key>a</key><string>2</string><key>b</key><string>1</string><key>b</key><string>3</string>", {"a", "b"}},
    };
    for (const auto& row : rows) {
        const QByteArray xml = "<plist><dict>" + row.keys + "</dict></plist>";
        const QVariantMap expected{{"a", "2"}, {"b", "3"}};
        EXPECT_EQ(PropertyList::fromData(xml).value_or(QVariant()), QVariant(expected)) << row.keys.constData();
        const auto ordered = PropertyList::fromData(xml, nullptr, PropertyList::KeyOrder::File);
        ASSERT_TRUE(ordered);
        const PropertyList::OrderedDictionary* dictionary = PropertyList::orderedDictionary(*ordered);
        EXPECT_EQ(dictionary ? dictionary->keys : ordered->toMap().keys(), row.order);
        EXPECT_EQ(PropertyList::plain(*ordered), QVariant(expected));
    }
}

// A catalog of a hundred thousand records repeats the same keys in each: read,
// they share one text, and dictionaries made plain that need no change are
// handed on, not copied. Both kept a reopened catalog's memory and time down.
TEST(PropertyList, RecordsAlikeShareTheirKeysAndArePlainWithoutCopies)
{
    QVariantList records;
    for (int i = 0; i < 3; ++i)
        records.append(QVariantMap{{"DataManagerItemTitle", QStringLiteral("Shop %1").arg(i)},
                                   {"DataManagerItemUUID", QStringLiteral("Record-%1").arg(i)}});
    const QVariantMap root{{"Records", records}};
    const auto read = PropertyList::fromData(PropertyList::toXml(root), nullptr, PropertyList::KeyOrder::File);
    ASSERT_TRUE(read);
    const QVariant plain = PropertyList::plain(*read);
    EXPECT_EQ(plain, QVariant(root));
    const QVariantList back = plain.toMap().value("Records").toList();
    const QVariantMap first = back.at(0).toMap();
    const QVariantMap last = back.at(2).toMap();
    EXPECT_TRUE(first.firstKey().isSharedWith(last.firstKey()));
    EXPECT_TRUE(first.lastKey().isSharedWith(last.lastKey()));
    EXPECT_TRUE(PropertyList::plain(first).toMap().isSharedWith(first));
    EXPECT_TRUE(PropertyList::plain(plain).toMap().isSharedWith(plain.toMap()));
}

// Files of several megabytes are written through a small buffer and read
// from a mapping in pieces: pieces must join up to the same text and values,
// also for one value larger than a piece, and faults past the first piece
// must still be found.
TEST(PropertyList, LargeFilesAreWrittenAndReadInPieces)
{
    QVariantList records;
    for (int i = 0; i < 4000; ++i)
        records.append(QVariantMap{{"title", QStringLiteral("Record %1 & <more>").arg(i)},
                                   {"data", QByteArray(700 + i % 50, char('a' + i % 26))}});
    const QVariantMap root{{"records", records}, {"long", QString(3 << 20, QChar('x'))}};
    QTemporaryDir dir;
    const QString path = dir.filePath("Database.xml");
    ASSERT_TRUE(PropertyList::write(root, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    ASSERT_GT(written.size(), 4 << 20);
    EXPECT_EQ(written, PropertyList::toXml(root));
    const auto back = PropertyList::read(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toMap(), root);

    for (const QByteArray& fault : {QByteArray("\x01"), QByteArray("<string>")}) {
        QByteArray broken = written;
        broken.insert(broken.size() - 2000, fault);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(broken);
        out.close();
        QString error;
        EXPECT_FALSE(PropertyList::read(path, &error)) << fault.constData();
        EXPECT_FALSE(error.isEmpty());
    }
}

// A file larger than a read takes back (2 GB of XML) is never put in place:
// the write fails with a reason and the previous file stays. Text that
// surely comes to more is refused early, long before two gigabytes.
TEST(PropertyList, NeverWritesAFileItCannotReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Database.xml");
    const QVariantMap old{{"Version", qint64(200)}};
    ASSERT_TRUE(PropertyList::write(old, path));
    // Shared copies of one text: little memory, 2.1 GB once written.
    const QString text(1 << 20, QChar('x'));
    const QVariantList huge(2100, text);
    QString error;
    EXPECT_FALSE(PropertyList::write(huge, path, &error));
    EXPECT_TRUE(error.contains("read back")) << error.toStdString();
    EXPECT_EQ(PropertyList::read(path).value_or(QVariant()), QVariant(old));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The XML parser's own shortage is a shortage: it once came back as "not a
// valid property list", and a file set aside as damaged was whole.
TEST(PropertyList, TheXmlParsersShortageIsNotDamage)
{
    // The parser keeps a start tag whole before it reads it: this one asks
    // it for a buffer far past the cap, where nothing of ours allocates.
    const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\" note=\""
                             + QByteArray(24 << 20, 'x') + "\"><string>whole</string></plist>\n";
    const std::optional<QVariant> read = PropertyList::fromData(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->toString(), "whole");

    const std::string ended = runWithinAddressSpace(8 << 20, 60000, [&] {
        useUpHeldRoom(8 << 20);
        QString error;
        return PropertyList::fromData(bytes, &error) ? 0 : 1;
    });
    EXPECT_EQ(ended, "out of memory");
}

// A read counts only when every byte the file held came: an I/O error
// part-way, the file copied over in place or another put in its place while
// it is read leave it not reached, with its name and why, on the road of a
// small file and of one over a megabyte alike (once read over a mapping, a
// file cut short ended the program, and a small one read in part was judged
// damaged). Reads in pieces, and interrupted, still read the file whole.
TEST(PropertyList, AFileReadInPartIsNotReached)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Store.xml");
    QVariantMap root;
    for (const int kilobytes : {16, 3 << 10}) {
        root.clear();
        for (int i = 0; i < kilobytes * 10; ++i)
            root.insert(QStringLiteral("Record-%1").arg(i, 7, 10, QChar('0')), QStringLiteral("Tea %1 of the hills").arg(i));
        ASSERT_TRUE(PropertyList::write(root, path));
        const qint64 size = QFileInfo(path).size();
        ASSERT_EQ(size > (1 << 20), kilobytes > 1024);
        for (const CutRead::Fault fault : {CutRead::IOError, CutRead::Rewritten, CutRead::Replaced}) {
            SCOPED_TRACE(testing::Message() << size << " bytes, fault " << int(fault));
            CutRead cut(path, size / 2, fault);
            QString error;
            bool notReached = false;
            EXPECT_FALSE(PropertyList::read(path, &error, PropertyList::KeyOrder::Sorted, &notReached));
            EXPECT_EQ(cut.faults(), 1);
            EXPECT_TRUE(notReached);
            EXPECT_TRUE(error.startsWith("The file \"Store.xml\" could not be read: ")) << error.toStdString();
            EXPECT_TRUE(cut.untouched());
            cut.mend();
            EXPECT_EQ(PropertyList::read(path, &error, PropertyList::KeyOrder::Sorted, &notReached), QVariant(root));
            EXPECT_FALSE(notReached);
        }
    }

    // Interrupted once, then a few bytes a read: whole.
    static std::atomic<int> calls{0};
    PropertyList::setReadCall([](int fd, void* buffer, size_t size) -> ssize_t {
        if (calls++ == 0) {
            errno = EINTR;
            return -1;
        }
        return ::read(fd, buffer, std::min<size_t>(size, 4093));
    });
    const auto back = PropertyList::read(path);
    PropertyList::setReadCall(nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, QVariant(root));
    EXPECT_GT(calls.load(), 2);
}

// Bytes that are the file's only when nothing changed it meanwhile, whatever
// its size, and whatever its timestamps say: a file of the size read,
// rewritten in place while it is read with its time of change put back (as
// `cp -p`, `touch -r` or `rsync --inplace -t` leave it) or grown by a writer
// still appending, holds bytes of two files. A file whose size says nothing
// of its bytes (as the system's own files under /proc) is not reached, not
// read as empty and judged damaged. A file too large for the room memory
// has is memory's failure, not the file's.
TEST(PropertyList, OnlyAnUnchangedFileIsRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Store.xml");
    struct Case {
        const char* name;
        qint64 size; // about, in bytes
        enum { Keep, RewrittenTimeKept, Grown } change;
    };
    const Case cases[] = {
        {"a megabyte", 1 << 20, Case::Keep},
        {"a byte past a megabyte", (1 << 20) + 1, Case::Keep},
        {"small, rewritten, time kept", 64 << 10, Case::RewrittenTimeKept},
        {"large, rewritten, time kept", 3 << 20, Case::RewrittenTimeKept},
        {"small, grown", 64 << 10, Case::Grown},
        {"large, grown", 3 << 20, Case::Grown},
    };
    static QByteArray s_path;
    static QByteArray s_other;
    static int s_change = 0;
    static std::atomic<bool> s_armed{false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A string padded so that the file is exactly the size asked for.
        const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><string>";
        const QByteArray tail = "</string></plist>\n";
        const QByteArray bytes = head + QByteArray(c.size - head.size() - tail.size(), 'a') + tail;
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(bytes), bytes.size());
        }
        ASSERT_EQ(QFileInfo(path).size(), c.size);
        s_path = QFile::encodeName(path);
        s_other = head + QByteArray(c.size - head.size() - tail.size(), 'b') + tail;
        s_change = c.change;
        s_armed = c.change != Case::Keep;
        // Where the system's clock for file times is coarse, the rewrite
        // comes after it has moved on, as a rewrite by hand does.
        if (c.change == Case::RewrittenTimeKept) {
            struct stat made {};
            ASSERT_EQ(::stat(s_path.constData(), &made), 0);
            const QString probe = dir.filePath("probe");
            QDeadlineTimer deadline(10000);
            for (struct stat now {};;) {
                QFile touched(probe);
                ASSERT_TRUE(touched.open(QIODevice::WriteOnly) && touched.write("x") == 1);
                touched.close();
                ASSERT_EQ(::stat(QFile::encodeName(probe).constData(), &now), 0);
                if (now.st_ctim.tv_sec != made.st_ctim.tv_sec || now.st_ctim.tv_nsec != made.st_ctim.tv_nsec)
                    break;
                ASSERT_FALSE(deadline.hasExpired());
            }
        }
        PropertyList::setReadCall([](int fd, void* buffer, size_t size) -> ssize_t {
            const off_t at = ::lseek(fd, 0, SEEK_CUR);
            const qint64 half = s_other.size() / 2;
            if (!s_armed || at < half)
                return ::read(fd, buffer, s_armed ? std::min<size_t>(size, size_t(half - at)) : size);
            s_armed = false;
            const int out = ::open(s_path.constData(), (s_change == Case::Grown ? O_WRONLY | O_APPEND : O_WRONLY) | O_CLOEXEC);
            if (out < 0)
                return -1;
            if (s_change == Case::Grown) {
                [[maybe_unused]] const auto wrote = ::write(out, "\n", 1);
            } else {
                struct stat before {};
                ::fstat(out, &before);
                [[maybe_unused]] const auto wrote = ::pwrite(out, s_other.constData(), s_other.size(), 0);
                const struct timespec times[2] = {before.st_atim, before.st_mtim};
                ::futimens(out, times);
            }
            ::close(out);
            return ::read(fd, buffer, size);
        });
        QString error;
        bool notReached = false;
        const auto read = PropertyList::read(path, &error, PropertyList::KeyOrder::Sorted, &notReached);
        PropertyList::setReadCall(nullptr);
        if (c.change == Case::Keep) {
            ASSERT_TRUE(read) << error.toStdString();
            EXPECT_EQ(read->toString().size(), c.size - head.size() - tail.size());
        } else {
            EXPECT_FALSE(read) << "read " << read.value_or(QVariant()).toString().count('b') << " b's";
            EXPECT_TRUE(notReached);
        }
    }

    QString error;
    bool notReached = false;
    EXPECT_FALSE(PropertyList::read("/proc/self/status", &error, PropertyList::KeyOrder::Sorted, &notReached));
    EXPECT_TRUE(notReached) << error.toStdString();

    // Read into room of its own, which cannot be had.
    {
        const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><string>";
        const QByteArray tail = "</string></plist>\n";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(file.write(head + QByteArray(48 << 20, 'a') + tail) > 0);
    }
    const std::string ended = runWithinAddressSpace(16 << 20, 60000, [&] {
        useUpHeldRoom(16 << 20);
        bool notReached = false;
        return PropertyList::read(path, nullptr, PropertyList::KeyOrder::Sorted, &notReached) ? 0 : notReached ? 2 : 1;
    });
    EXPECT_EQ(ended, "out of memory");
}
