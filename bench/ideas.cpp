// Saving an idea on a base of 100,000 ideas and about 1,000,000 key rows: the
// whole save (analysis, row, key rows, one transaction), median of many saves.
#include "core/ideas/IdeaWorkspace.h"
#include "core/ideas/StandaloneIdeaLinks.h"
#include "core/keys/AnalysisLists.h"
#include "core/shell/QuietInteraction.h"
#include "core/shell/Session.h"
#include "core/storage/base/IdeaBase.h"
#include "support/GeneratedBase.h"
#include "support/OpenWorkspace.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

using namespace velarin;
using velarin::bench::GeneratedBase;

namespace {

// A typical idea: a title, a paragraph of about 80 words, a dozen keys.
QString typicalText(const QStringList& words, int n)
{
    // The text depends only on n: word index (n * 13 + i * 17) % size, e.g. n = 2, i = 1 gives 43
    // (with at least 44 words), so runs are repeatable.
    QString text = QStringLiteral("Cette idée reprend la discussion avec ");
    for (int i = 0; i < 12; ++i)
        text += words[(n * 13 + i * 17) % words.size()] + QStringLiteral(" puis quelques mots ordinaires, ");
    return text + QStringLiteral("et se termine ici.");
}

void BM_SaveIdea(benchmark::State& state)
{
    const int ideas = bench::benchIdeaCount();
    GeneratedBase generated({ideas, 10, false});
    // A manual clock, moved 10 s before each save, so every save sees a later time than the one
    // before.
    ManualClock clock;
    bench::OpenWorkspace program(generated.directory(), clock);
    IdeaWorkspace& ws = program.ws;
    const QStringList words = GeneratedBase::vocabulary();

    std::vector<double> ms;
    int n = 0;
    int failures = 0;
    for (auto _ : state) {
        // The choice and editing of the idea happen with the timer paused; the save is also timed
        // on its own for the median.
        state.PauseTiming();
        // Stepping by 7919 spreads the saves across the base: n = 1 gives idea 7919.
        const QString id = GeneratedBase::cluqOf((n * 7919) % ideas);
        ws.editor().changeIdea(id, false);
        ws.idea().title = QStringLiteral("Une idée typique %1").arg(n);
        ws.idea().text = typicalText(words, n);
        ws.editor().markModified();
        clock.advanceSeconds(10);
        ++n;
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const bool saved = ws.saver().saveIdea(ws.rows(), false, true, true);
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        // A save counts as failed when it returns false or when the current idea is no longer the
        // one chosen.
        failures += saved && ws.idea().id == id ? 0 : 1;
    }
    std::sort(ms.begin(), ms.end());
    // After sorting, the median is the element at size / 2 and p90 the one at size * 9 / 10: with
    // 300 saves, indexes 150 and 270.
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["p90_ms"] = ms.empty() ? 0 : ms[ms.size() * 9 / 10];
    state.counters["failures"] = failures;
}

} // namespace

BENCHMARK(BM_SaveIdea)->Iterations(300)->Unit(benchmark::kMillisecond);
