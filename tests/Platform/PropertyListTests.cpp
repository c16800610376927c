#include "Platform/PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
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
