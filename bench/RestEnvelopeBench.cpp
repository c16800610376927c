// Reading a large keyed-list answer: JSON parse, envelope, natural key order, sort by label.
#include "WebServices/RestEnvelope.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <benchmark/benchmark.h>

namespace {

// Builds one answer body with count records keyed "key_0" through "key_{count-1}" under languages,
// with number set to count, wrapped in the two envelope levels that read() is given.
QByteArray answer(int count)
{
    QByteArray records;
    for (int i = 0; i < count; ++i) {
        if (i)
            records += ',';
        // The labels do not follow the key order: with count 100, key_1 is labelled "Language 19",
        // so sorting by label has real work to do.
        records += "\"key_" + QByteArray::number(i) + "\":{\"id_language\":" + QByteArray::number(i)
                   + ",\"label\":\"Language " + QByteArray::number((i * 7919) % count) + "\"}";
    }
    return R"({"Ruzavi_Api_Language":{"getLanguagesList":{"result":"200","content":{"number":)"
           + QByteArray::number(count) + ",\"languages\":{" + records + "}}}}}";
}

void KeyedListAnswer(benchmark::State& state)
{
    const QByteArray body = answer(int(state.range(0)));
    for (auto _ : state) {
        // Each pass times the whole path from raw bytes: JSON parse, envelope, keyed list.
        const QVariant document = QJsonDocument::fromJson(body).toVariant();
        const RestEnvelope envelope = RestEnvelope::read(document, {"Ruzavi_Api_Language", "getLanguagesList"});
        const QVariantList list = RestEnvelope::keyedList(envelope.content({"number"}), envelope.content({"languages"}), "label");
        benchmark::DoNotOptimize(list.size());
    }
    // Counts records as items, so the report gives records per second for 100 and for 2,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(KeyedListAnswer)->Arg(100)->Arg(2000);

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "keyed-list answer of 100 / 2,000 records");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
