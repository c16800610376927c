#include "Platform/JSONReader.h"
#include "support/AddressSpaceLimit.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <gtest/gtest.h>

namespace {

// What QJsonDocument makes of the text: the tree, or its message.
std::pair<std::optional<QVariant>, QString> byQt(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return {std::nullopt, error.errorString()};
    return {document.toVariant(), QString()};
}

// Where two trees differ, value or type, at any depth: the path to the first
// difference, or nothing. QVariant's == takes 100 and 100.0 as equal.
std::optional<std::string> difference(const QVariant& read, const QVariant& expected, const std::string& path = "$")
{
    if (read.typeId() != expected.typeId())
        return path + ": " + read.typeName() + " where Qt gives " + expected.typeName();
    if (expected.typeId() == QMetaType::QVariantMap) {
        const QVariantMap a = read.toMap(), b = expected.toMap();
        if (a.keys() != b.keys())
            return path + ": other keys";
        for (auto it = b.begin(); it != b.end(); ++it)
            if (auto found = difference(a.value(it.key()), it.value(), path + "." + it.key().toStdString()))
                return found;
        return std::nullopt;
    }
    if (expected.typeId() == QMetaType::QVariantList) {
        const QVariantList a = read.toList(), b = expected.toList();
        if (a.size() != b.size())
            return path + ": other length";
        for (qsizetype i = 0; i < b.size(); ++i)
            if (auto found = difference(a.at(i), b.at(i), path + "[" + std::to_string(i) + "]"))
                return found;
        return std::nullopt;
    }
    if (read != expected)
        return path + ": " + read.toString().toStdString() + " where Qt gives " + expected.toString().toStdString();
    return std::nullopt;
}

// Records of a service's answer: short fields and a text of some length.
QByteArray records(int count, int textBytes)
{
    QByteArray json = "{\"results\":[";
    for (int i = 0; i < count; ++i) {
        if (i)
            json += ',';
        const QByteArray n = QByteArray::number(i);
        json += "{\"objectId\":\"obj" + n + "\",\"name\":\"Record " + n + "\",\"price\":" + n + ".5,\"count\":" + n
            + ",\"active\":true,\"tags\":[\"a\",\"b\"],\"text\":\"" + QByteArray(textBytes, 'x') + "\"}";
    }
    return json + "]}";
}

}

// The reader gives what QJsonDocument gives, value types included, and
// leaves every fault (and every form it does not read itself) with Qt's message.
TEST(JSONReader, ReadsAsQtReads)
{
    const QByteArray texts[] = {
        "{}",
        "[]",
        " \t\r\n{ \"a\" : 1 , \"b\":[ true,false,null ] }\n",
        "[0, -7, 123456789012345678, 1234567890123456789012, -0, 1.5, -2.25e3, 1E2, 1e-2, 0.1, 7.0, -0.0]",
        "{\"text\":\"caf\xc3\xa9 \\\"q\\\" \\\\ \\/ \\b\\f\\n\\r\\t \\u00e9\\u20AC \\ud83d\\ude00 \\u0000\"}",
        "{\"emoji\":\"\xf0\x9f\x98\x80\",\"nonchar\":\"\xef\xbf\xbe\",\"lone\":\"\\udc00\"}",
        "{\"a\":1,\"a\":2}",
        "{\"nested\":{\"deeper\":[[[{\"k\":\"v\"}]]]},\"k\":\"w\"}",
        QByteArray(600, '[') + QByteArray(600, ']'),
        // Faults.
        "",
        "5",
        "\"text\"",
        "{\"a\":1,}",
        "[1,]",
        "{\"a\" 1}",
        "[01]",
        "[1.]",
        "[+1]",
        "[.5]",
        "[tru]",
        "{\"a\":\"\x01\"}",
        "{\"a\":\"\\x\"}",
        "{\"a\":\"\xc3\"}",
        "{\"a\":\"\xff\xfe\"}",
        "{\"a\":1} x",
        "[1] [2]",
        "{\"a\":\"open",
        "\xef\xbb\xbf{}",
    };
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.left(80).toStdString());
        const auto [expected, message] = byQt(text);
        QString error;
        const std::optional<QVariant> read = JSONReader::read(text, &error);
        ASSERT_EQ(read.has_value(), expected.has_value()) << error.toStdString();
        if (!read) {
            EXPECT_EQ(error, message);
            continue;
        }
        EXPECT_EQ(difference(*read, *expected), std::nullopt);
    }
}

// Numbers keep Qt's types: an integer wherever the value is a whole number
// that fits in qint64, however it is written, a double otherwise.
TEST(JSONReader, ReadsNumbersAsQtReadsThem)
{
    const QByteArray numbers[] = {
        "0", "-0", "7", "-7", "7.0", "7.00", "-0.0", "0.0", "0e-400", "1E2", "1e2", "1e+2", "1e15", "1.5e17",
        "0.1e1", "1.0000000000000001", "1.5", "-2.25e3", "1e-2", "0.1", "1e-320", "1e18", "1e19",
        "123456789012345678", "1234567890123456789", "9007199254740993", "9223372036854775807",
        "9223372036854775808", "-9223372036854775808", "-9223372036854775809", "9223372036854775807.0",
        "12345678901234567890", "123456789012345678901234", "1.7976931348623157e308", "4.9e-324",
        "1e400", "-1e400", "1e-400",
    };
    for (const QByteArray& number : numbers) {
        SCOPED_TRACE(number.toStdString());
        for (const QByteArray& text : {"[" + number + "]", "{\"n\":" + number + ",\"s\":\"x\"}"}) {
            const auto [expected, message] = byQt(text);
            QString error;
            const std::optional<QVariant> read = JSONReader::read(text, &error);
            ASSERT_EQ(read.has_value(), expected.has_value()) << error.toStdString();
            if (read)
                EXPECT_EQ(difference(*read, *expected), std::nullopt);
            else
                EXPECT_EQ(error, message);
        }
    }
    EXPECT_TRUE(JSONReader::read("[null]")->toList().at(0).isNull());
}

// A large answer costs a few times its size while it is read (QJsonDocument
// took over seven times for this one), not the text,
// a document and the tree at once; a value that only Qt reads, anywhere in
// it, is handed to Qt alone.
TEST(JSONReader, ALargeAnswerCostsAFewTimesItsSize)
{
    // One record of each value that only Qt reads.
    const QByteArray odd = "{\"text\":\"\\ud83d\\ude00\"},{\"count\":1234567890123456789},{\"name\":\"a\",\"name\":\"b\"},";
    const struct {
        const char* what;
        int records;
        QByteArray inserted;
    } cases[] = {
        {"plain records", 60000, ""}, // about 24 MB
        {"with values that only Qt reads", 20000, odd},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        QByteArray text = records(row.records, 300);
        const qsizetype at = text.indexOf("{\"objectId\":\"obj" + QByteArray::number(row.records / 2) + "\"");
        text.insert(at, row.inserted);
        const QVariantList inserted = byQt("[" + row.inserted + "{}]").first->toList();
        const qsizetype count = row.records + inserted.size() - 1;
        // Read in a child that may take five times the text: the peak of
        // every allocation, freed or kept, stays within it.
        const std::string ended = runWithinAddressSpace(5 * text.size(), 30000, [&] {
            const std::optional<QVariant> tree = JSONReader::read(text);
            if (!tree)
                return 1;
            const QVariantList results = tree->toMap().value("results").toList();
            return results.size() == count ? 0 : 2;
        });
        EXPECT_EQ(ended, "exit 0") << "for " << text.size() << " bytes";

        const std::optional<QVariant> tree = JSONReader::read(text);
        ASSERT_TRUE(tree);
        const QVariantList results = tree->toMap().value("results").toList();
        ASSERT_EQ(results.size(), count);
        EXPECT_EQ(results.last().toMap().value("name"), "Record " + QString::number(row.records - 1));
        EXPECT_EQ(difference(results.mid(row.records / 2, inserted.size() - 1), inserted.mid(0, inserted.size() - 1)), std::nullopt);
    }
}
