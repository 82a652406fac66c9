// Cutting one long paragraph into printed lines: the time should grow with the
// paragraph's length, not with its square.  The widths are those of a
// proportional font (narrow and wide letters, a space), measured character by
// character as a printer's font metrics would.
#include "core/printing/PrintWrapping.h"

#include <benchmark/benchmark.h>

namespace {

struct ProportionalMetrics : velarin::PrintMetrics {
    double textWidth(const QString& text, const velarin::PrintFont& font) const override
    {
        double width = 0;
        for (const QChar c : text)
            width += c == u' ' ? 0.3 : (c == u'i' || c == u'l' ? 0.25 : (c == u'm' ? 0.8 : 0.5));
        return width * font.pointSize;
    }
    double lineHeight(const velarin::PrintFont& font) const override { return font.pointSize * 1.2; }
};

QString paragraph(qsizetype size)
{
    const QString words = QStringLiteral("une idée longuement développée, mais sans retour à la ligne ");
    QString text;
    text.reserve(size + words.size());
    while (text.size() < size)
        text += words;
    return text;
}

void BM_WrapLongParagraph(benchmark::State& state)
{
    const QString text = paragraph(state.range(0));
    const ProportionalMetrics metrics;
    const velarin::PrintFont font{10, false};
    for (auto _ : state)
        benchmark::DoNotOptimize(velarin::wrapForPrinter(text, font, 500.0, metrics));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WrapLongParagraph)->RangeMultiplier(2)->Range(32 << 10, 256 << 10)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
