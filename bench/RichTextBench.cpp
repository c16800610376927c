// Reading and writing about 1 MB of styled text, as the rich-text control
// does when a project opens (package to text view) and saves (text view to
// package and HTML).
#include "Extensions/StringExtensions.h"
#include "Platform/FlatRTFD.h"
#include "Platform/StyledTextDocument.h"

#include <QApplication>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <benchmark/benchmark.h>

namespace {

StyledText megabyteOfText()
{
    StyledText text;
    qsizetype size = 0;
    int n = 0;
    while (size < 1'000'000) {
        StyledParagraph paragraph;
        paragraph.alignment = n % 7 == 0 ? ParagraphAlignment::Center : ParagraphAlignment::Natural;
        for (int r = 0; r < 8; ++r) {
            TextRunStyle style;
            style.bold = r % 3 == 1;
            style.italic = r % 5 == 2;
            style.pointSize = r % 4 == 3 ? 18 : 0;
            if (r % 6 == 5)
                style.foreground = 0x1F6FB2 + quint32(n % 5);
            const QString words = QStringLiteral("Caf\u00e9 opening hours, every day %1 \u2014 ").arg(n * 8 + r);
            paragraph.runs.push_back({words, style});
            size += words.size();
        }
        text.paragraphs.push_back(std::move(paragraph));
        ++n;
    }
    return text;
}

const StyledText& sample()
{
    static const StyledText text = megabyteOfText();
    return text;
}

void BM_WritePackage(benchmark::State& state)
{
    QByteArray data;
    for (auto _ : state)
        benchmark::DoNotOptimize(data = FlatRTFD::write(sample()));
    state.counters["bytes"] = double(data.size());
}
BENCHMARK(BM_WritePackage)->Unit(benchmark::kMillisecond);

void BM_ReadPackage(benchmark::State& state)
{
    const QByteArray data = FlatRTFD::write(sample());
    for (auto _ : state)
        benchmark::DoNotOptimize(FlatRTFD::read(data));
}
BENCHMARK(BM_ReadPackage)->Unit(benchmark::kMillisecond);

// What opening a project does: package to the text view's document.
void BM_OpenIntoDocument(benchmark::State& state)
{
    const QByteArray data = FlatRTFD::write(sample());
    for (auto _ : state) {
        QTextDocument document;
        StyledTextDocument::setText(document, *FlatRTFD::read(data));
        benchmark::DoNotOptimize(document.characterCount());
    }
}
BENCHMARK(BM_OpenIntoDocument)->Unit(benchmark::kMillisecond);

// What saving does: the document to the package and to HTML.
void BM_SaveFromDocument(benchmark::State& state)
{
    QTextDocument document;
    StyledTextDocument::setText(document, sample());
    for (auto _ : state) {
        benchmark::DoNotOptimize(FlatRTFD::write(StyledTextDocument::text(document)));
        benchmark::DoNotOptimize(StringExtensions::htmlForAttributedString(QTextDocumentFragment(&document)));
    }
}
BENCHMARK(BM_SaveFromDocument)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // What the table of results says of this program (tools/bench-table).
    benchmark::AddCustomContext("what", "1 MB of styled text: write / read the package; package into the text view; text view to package and HTML");
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
