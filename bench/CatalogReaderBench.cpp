// Reading the store server's catalog answers: JSON text to entities, through
// the reader that the HTTP client hands answers to.
#include "Platform/JSONReader.h"
#include "Store/ImportCatalog.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// For i = 123 with a category: objectId "p123", categoryId "c23" (123 % 50), indexInCategory "123"
// (123 % 200) and price1 223 (100 + 123 % 5000). Every record carries one option set of two
// options.
QByteArray productRecord(int i, bool withCategory)
{
    const QByteArray n = QByteArray::number(i);
    QByteArray record = "{\"objectId\":\"p" + n + "\",\"active\":1,";
    if (withCategory)
        record += "\"categoryId\":\"c" + QByteArray::number(i % 50) + "\",";
    record += "\"index\":" + n + ",\"indexInCategory\":\"" + QByteArray::number(i % 200)
        + "\",\"name\":\"Product " + n + "\",\"subtitle\":\"Subtitle\",\"desc\":\"A plain description of the product "
        + n + "\",\"descHTML\":\"<p>An <b>HTML</b> description of the product " + n
        + "</p>\",\"imageName\":\"p" + n + ".jpg\",\"imageUrl\":\"https://img.example/p" + n
        + ".jpg\",\"price1\":" + QByteArray::number(100 + i % 5000) + ",\"taxes\":[],\"optionsets\":["
        "{\"objectId\":\"os1\",\"name\":\"Size\",\"selectionType\":1,\"options\":["
        "{\"objectId\":\"o1\",\"name\":\"Small\",\"price\":0},{\"objectId\":\"o2\",\"name\":\"Large\",\"price\":150}]}]}";
    return record;
}

// "content"/"products" of rest/getproducts.
QByteArray productList(int count)
{
    // A comma goes before every element except the first, so the text is a valid JSON array for
    // any count, and "[]" for zero.
    QByteArray list = "[";
    for (int i = 0; i < count; ++i) {
        if (i)
            list += ',';
        list += productRecord(i, true);
    }
    return list + "]";
}

// A whole-catalog document: 50 categories sharing the products, and menus of
// 5 sets of 10 product summaries each, half of them products of a category.
QByteArray wholeCatalog(int products, int menus)
{
    QByteArray doc = "{\"categories\":[";
    // Category c gets products c, c + 50, c + 100 and so on, so 10,000 products give 200 to each
    // category.
    const int categories = 50;
    for (int c = 0; c < categories; ++c) {
        if (c)
            doc += ',';
        // Categories 0, 10, 20, 30 and 40 are written with active 0, and all the others with
        // active 1.
        doc += "{\"objectId\":\"c" + QByteArray::number(c) + "\",\"active\":" + (c % 10 ? "1" : "0")
            + ",\"name\":\"Category\",\"index\":" + QByteArray::number(c) + ",\"categImg\":\"https://img.example/c.jpg\",\"products\":[";
        for (int i = c; i < products; i += categories) {
            // The first product of category c has i = c, which is below 50, so only the later
            // products of the category get a leading comma.
            if (i >= categories)
                doc += ',';
            doc += productRecord(i, false);
        }
        doc += "]}";
    }
    doc += "],\"menus\":[";
    for (int m = 0; m < menus; ++m) {
        if (m)
            doc += ',';
        doc += "{\"objectId\":\"m" + QByteArray::number(m) + "\",\"active\":1,\"name\":\"Menu\",\"price\":1290,\"sets\":[";
        for (int s = 0; s < 5; ++s) {
            if (s)
                doc += ',';
            doc += "{\"objectId\":\"s" + QByteArray::number(s) + "\",\"name\":\"Set\",\"setProductList\":[";
            for (int k = 0; k < 10; ++k) {
                if (k)
                    doc += ',';
                // For menu 3, set 2, item 4 the id is 150 + 20 + 4 = 174. Taken modulo twice the
                // product count, ids run up to 2 * products - 1, so those at or above products
                // match no category product.
                const int id = (m * 50 + s * 10 + k) % (products * 2); // half beyond the category products
                doc += "{\"objectId\":\"p" + QByteArray::number(id) + "\",\"name\":\"Summary\",\"subTitle\":\"s\",\"desc\":\"d\",\"imageFile\":\"https://img.example/x.jpg\"}";
            }
            doc += "]}";
        }
        doc += "]}";
    }
    return doc + "]}";
}

// The answer's text as HTTPResponse::json() reads it.
QVariant answerTree(const QByteArray& body)
{
    // Text that fails to read yields a null QVariant instead of ending the benchmark.
    return JSONReader::read(body).value_or(QVariant());
}

// The whole path is timed on every iteration: text to tree, then tree to product entities.
void ProductListAnswer(benchmark::State& state)
{
    const QByteArray body = productList(int(state.range(0)));
    for (auto _ : state) {
        const QVariant list = answerTree(body);
        const QList<StoreProductPtr> products = ImportCatalog::importProducts(list);
        benchmark::DoNotOptimize(products.size());
    }
    state.SetBytesProcessed(state.iterations() * body.size());
    // Items processed counts products, so the rate reads as products per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ProductListAnswer)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the transport pays before any reader runs: the text to a QVariant tree.
void ProductListParseOnly(benchmark::State& state)
{
    const QByteArray body = productList(int(state.range(0)));
    for (auto _ : state) {
        const QVariant list = answerTree(body);
        benchmark::DoNotOptimize(list.toList().size());
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(ProductListParseOnly)->Arg(10000)->Unit(benchmark::kMillisecond);

void ProductListReadOnly(benchmark::State& state)
{
    // The tree is built once before the loop, so only importProducts is timed.
    const QVariant list = answerTree(productList(int(state.range(0))));
    for (auto _ : state) {
        const QList<StoreProductPtr> products = ImportCatalog::importProducts(list);
        benchmark::DoNotOptimize(products.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ProductListReadOnly)->Arg(10000)->Unit(benchmark::kMillisecond);

void WholeCatalog(benchmark::State& state)
{
    const QByteArray body = wholeCatalog(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        const QVariant document = answerTree(body);
        qsizetype count = 0;
        // Only the size of the callback's third argument is kept. If importCatalog never calls the
        // callback, count stays 0.
        ImportCatalog::importCatalog(document, [&](const auto&, const auto&, const auto& products) { count = products.size(); });
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
// range(0) is the product count and range(1) the menu count.
BENCHMARK(WholeCatalog)->Args({10000, 1000})->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "a 10,000-product answer read as the application reads it (JSON reader, then entities) / its JSON reading alone / its entities alone; a whole catalog of 10,000 products and 1,000 menus");
    // A QCoreApplication is all that is created here: nothing in this program builds widgets or
    // sets a display platform.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
