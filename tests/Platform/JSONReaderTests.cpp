#include "Platform/JSONReader.h"
#include "support/PeakMemory.h"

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
        "[0, -7, 123456789012345678, 1234567890123456789012, -0, 1.5, -2.25e3, 1E2, 1e-2, 0.1, 1e400]",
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
        EXPECT_EQ(*read, *expected);
        // == compares numbers across types: the types must match too.
        EXPECT_EQ(QJsonDocument::fromVariant(*read).toJson(), QJsonDocument::fromVariant(*expected).toJson());
    }

    const auto numbers = JSONReader::read("[7, 7.0, 9007199254740993]")->toList();
    EXPECT_EQ(numbers.at(0).typeId(), QMetaType::LongLong);
    EXPECT_EQ(numbers.at(1).typeId(), QMetaType::Double);
    EXPECT_EQ(numbers.at(2).toLongLong(), 9007199254740993LL);
    EXPECT_TRUE(JSONReader::read("[null]")->toList().at(0).isNull());
}

// A large answer costs a few times its size while it is read (QJsonDocument
// took over seven times for this one), not the text,
// a document and the tree at once.
TEST(JSONReader, ALargeAnswerCostsAFewTimesItsSize)
{
    const QByteArray text = records(60000, 300); // about 24 MB
    resetPeakMemory();
    const qint64 before = peakMemorySinceReset();
    if (before <= 0)
        GTEST_SKIP() << "the system does not say how much memory the process holds";
    const std::optional<QVariant> tree = JSONReader::read(text);
    const qint64 peak = peakMemorySinceReset() - before;
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->toMap().value("results").toList().size(), 60000);
    EXPECT_EQ(tree->toMap().value("results").toList().last().toMap().value("name"), "Record 59999");
    EXPECT_LT(peak, 5 * text.size()) << "peak " << peak << " for " << text.size() << " bytes";
}
