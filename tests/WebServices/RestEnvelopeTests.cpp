#include "WebServices/RestEnvelope.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

QVariant envelopeJson(const char* text)
{
    return QJsonDocument::fromJson(text).toVariant();
}

QStringList field(const QVariantList& list, const QString& key)
{
    QStringList values;
    for (const QVariant& record : list)
        values << record.toMap().value(key).toString();
    return values;
}

}

TEST(RestEnvelope, ReadsResultAndMessageThroughTheLevels)
{
    struct Row {
        const char* answer;
        int result;
        QString message;
    } rows[] = {
        {R"({"G":{"c":{"result":200,"message":"ok"}}})", 200, "ok"},
        {R"({"G":{"c":{"result":"404","message":"gone"}}})", 404, "gone"},
        {R"({"G":{"c":{"result":" -12abc"}}})", -12, ""},
        {R"({"G":{"c":{"result":199.9}}})", 199, ""},
        {R"({"G":{"c":{"result":1e20}}})", 2147483647, ""},
        {R"({"G":{"c":{"message":"no result"}}})", 0, "no result"},
        {R"({"G":{"other":{"result":200}}})", 0, ""},
        {R"({"G":null})", 0, ""},
        {R"({"G":{"c":[200]}})", 0, ""},
        {R"([1,2])", 0, ""},
        {R"({"G":{"c":{"result":null,"message":{"a":1}}}})", 0, ""},
    };
    for (const Row& row : rows) {
        const RestEnvelope envelope = RestEnvelope::read(envelopeJson(row.answer), {"G", "c"});
        EXPECT_EQ(envelope.result, row.result) << row.answer;
        EXPECT_EQ(envelope.message, row.message) << row.answer;
    }
    // The store service's envelope has no levels above the record.
    EXPECT_EQ(RestEnvelope::read(envelopeJson(R"({"result":"201","content":{"x":{"y":5}}})")).content({"x", "y"}).toInt(), 5);
}

TEST(RestEnvelope, KeyedListsCountOrderAndSort)
{
    const QVariant records = envelopeJson(R"({"key_10":{"id":"c","label":"b"},"key_2":{"id":"b","label":"B"},
                                     "key_1":{"id":"a","label":"a"}})");
    // The server's numbering decides the order, not the keys' spelling.
    EXPECT_EQ(field(RestEnvelope::keyedList(3, records), "id"), QStringList({"a", "b", "c"}));
    // Only ASCII digits are numbered: an Arabic-Indic three is a character like any other.
    const QVariant scripts = envelopeJson(R"({"key_٣":{"id":"d"},"key_10":{"id":"c"},"key_2":{"id":"b"},"key_1":{"id":"a"}})");
    EXPECT_EQ(field(RestEnvelope::keyedList(4, scripts), "id"), QStringList({"a", "b", "c", "d"}));
    // Plain character order: upper case before lower case.
    EXPECT_EQ(field(RestEnvelope::keyedList("3", records, "label"), "label"), QStringList({"B", "a", "b"}));
    // A count of 0 or less, or a count that is no number, yields nothing whatever the object holds.
    EXPECT_TRUE(RestEnvelope::keyedList(0, records).isEmpty());
    EXPECT_TRUE(RestEnvelope::keyedList(-1, records).isEmpty());
    EXPECT_TRUE(RestEnvelope::keyedList(QVariant(), records).isEmpty());
    EXPECT_TRUE(RestEnvelope::keyedList(1, QVariant()).isEmpty());
    // Arrays (the server's list of consecutive keys) are taken as they are.
    EXPECT_EQ(RestEnvelope::keyedList(1, envelopeJson(R"([{"id":"x"},{"id":"y"}])")).size(), 2);

    // Numbers sort by value, texts by characters.
    const QVariant numbers = envelopeJson(R"({"key_0":{"id_rating":2},"key_1":{"id_rating":10},"key_2":{"id_rating":1}})");
    EXPECT_EQ(field(RestEnvelope::keyedList(3, numbers, "id_rating"), "id_rating"), QStringList({"1", "2", "10"}));
    const QVariant texts = envelopeJson(R"({"key_0":{"id_rating":"2"},"key_1":{"id_rating":"10"},"key_2":{"id_rating":"1"}})");
    EXPECT_EQ(field(RestEnvelope::keyedList(3, texts, "id_rating"), "id_rating"), QStringList({"1", "10", "2"}));
    // Records without the key come first; mixed kinds keep a total order.
    const QVariant mixed = envelopeJson(R"({"key_0":{"l":"z"},"key_1":{"l":3},"key_2":{},"key_3":"plain"})");
    const QVariantList sorted = RestEnvelope::keyedList(4, mixed, "l");
    ASSERT_EQ(sorted.size(), 4);
    EXPECT_EQ(sorted.at(2).toMap().value("l").toInt(), 3);
    EXPECT_EQ(sorted.at(3).toMap().value("l").toString(), "z");
}
