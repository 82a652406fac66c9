// The analysis keys on a generated base (VELARIN_BENCH_IDEAS ideas, 100,000 by
// default, 10 keys each): opening the base with both word lists built, the
// analysis of a 2,000-word text, and the elimination of a key carried by 1% of
// the ideas.
#include "core/keys/AnalysisLists.h"
#include "core/keys/KeyCorrections.h"
#include "support/GeneratedBase.h"
#include "support/QuietBase.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velarin;
using namespace velarin::bench;

GeneratedBase& generated()
{
    static GeneratedBase base({benchIdeaCount(), 10, true});
    return base;
}

struct OpenBase {
    QuietBase quiet{generated().directory(), generated().directory() + QStringLiteral("/profil.ini")};
    KeyAnalyzer analyzer;

    OpenBase() { quiet.base.setMode({true, false}); }
    bool open()
    {
        if (!quiet.base.openIdeaBase())
            return false;
        AnalysisLists::load(analyzer, quiet.base, quiet.settings);
        return true;
    }
};

void BM_OpenBaseWithWordLists(benchmark::State& state)
{
    generated();
    for (auto _ : state) {
        OpenBase b;
        if (!b.open()) {
            state.SkipWithError("ouverture impossible");
            return;
        }
        benchmark::DoNotOptimize(b.analyzer.knownKeys.entries().size());
        state.PauseTiming();
        b.quiet.base.closeIdeaBase();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenBaseWithWordLists)->Unit(benchmark::kMillisecond)->Iterations(5);

QString frenchText(int words)
{
    static const char* sample[] = {
        "Le", "programme", "analyse", "les", "idées", "de", "la", "base", "et", "retient", "PARIS",
        "comme", "Marseille", "ou", "Lyon", "quand", "une", "majuscule", "commence", "le", "mot",
        "NASA", "CNRS", "l'Europe", "celle-ci", "documents", "références", "plan", "texte", "1996"};
    QStringList out;
    for (int i = 0; i < words; ++i)
        out << QString::fromUtf8(sample[(i * 7) % static_cast<int>(std::size(sample))]);
    return out.join(QLatin1Char(' '));
}

void BM_AnalyseText2000Words(benchmark::State& state)
{
    OpenBase b;
    if (!b.open()) {
        state.SkipWithError("ouverture impossible");
        return;
    }
    b.analyzer.options.initialCapital = true;
    const QString text = frenchText(2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.analyzer.analyseText(text));
}
BENCHMARK(BM_AnalyseText2000Words)->Unit(benchmark::kMicrosecond);

void BM_EliminateKeyOfOnePercent(benchmark::State& state)
{
    OpenBase b;
    if (!b.open()) {
        state.SkipWithError("ouverture impossible");
        return;
    }
    KeyCorrections corrections(b.quiet.base, b.analyzer);
    int next = 0;
    for (auto _ : state) {
        if (!corrections.eliminateKey(QStringLiteral("CLEF%1").arg(next++, 2, 10, QLatin1Char('0'))))
            state.SkipWithError("retrait impossible");
    }
    state.counters["idées par clef"] = benchIdeaCount() / 100.0;
}
BENCHMARK(BM_EliminateKeyOfOnePercent)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
