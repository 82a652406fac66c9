// The analysis keys on a generated base (VELARIN_BENCH_IDEAS ideas, 100,000 by
// default, 10 keys each): opening the base with both word lists built, the
// analysis of a 2,000-word text, and the elimination of a key carried by 1% of
// the ideas.  Each runs on the base file (argument 0) and on its copy on a
// server (argument 1) when one is named (see BothEngines).
#include "core/keys/AnalysisLists.h"
#include "core/keys/KeyCorrections.h"
#include "support/BothEngines.h"
#include "support/GeneratedBase.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velarin;
using namespace velarin::bench;

struct Generated {
    GeneratedBase base{{benchIdeaCount(), 10, true}};
    ServerCopy server{base.file()};
};

Generated& generated()
{
    static Generated g;
    return g;
}

struct OpenBase {
    QuietBase quiet{generated().base.directory(), generated().base.directory() + QStringLiteral("/profil.ini")};
    KeyAnalyzer analyzer;

    OpenBase() { quiet.base.setMode({true, false}); }
    // Opens the base the benchmark's argument names; false, with the benchmark skipped, when it cannot.
    bool open(benchmark::State& state)
    {
        if (!chooseEngine(state, quiet, generated().server))
            return false;
        if (!quiet.base.openIdeaBase()) {
            state.SkipWithError("ouverture impossible");
            return false;
        }
        AnalysisLists::load(analyzer, quiet.base, quiet.settings);
        return true;
    }
};

void BM_OpenBaseWithWordLists(benchmark::State& state)
{
    generated();
    for (auto _ : state) {
        OpenBase b;
        if (!b.open(state))
            return;
        benchmark::DoNotOptimize(b.analyzer.knownKeys.entries().size());
        state.PauseTiming();
        b.quiet.base.closeIdeaBase();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenBaseWithWordLists)->Apply(onBothEngines)->Unit(benchmark::kMillisecond)->Iterations(5);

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
    if (!b.open(state))
        return;
    b.analyzer.options.initialCapital = true;
    const QString text = frenchText(2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.analyzer.analyseText(text));
}
BENCHMARK(BM_AnalyseText2000Words)->Apply(onBothEngines)->Unit(benchmark::kMicrosecond);

void BM_EliminateKeyOfOnePercent(benchmark::State& state)
{
    OpenBase b;
    if (!b.open(state))
        return;
    KeyCorrections corrections(b.quiet.base, b.analyzer);
    int next = 0;
    for (auto _ : state) {
        if (!corrections.eliminateKey(QStringLiteral("CLEF%1").arg(next++, 2, 10, QLatin1Char('0'))))
            state.SkipWithError("retrait impossible");
    }
    state.counters["idées par clef"] = benchIdeaCount() / 100.0;
}
BENCHMARK(BM_EliminateKeyOfOnePercent)->Apply(onBothEngines)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
