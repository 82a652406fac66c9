// The answer sheet over a base of VELARIN_BENCH_IDEAS ideas (100,000 by
// default): the first page of "SELECT * FROM Idée", count of the rows included,
// which must not read the whole table into memory; and a count of the rows of a
// cross join of the ideas and their key rows (a million) cancelled by the
// person: the time from the press on "Annuler" to the end of the count.
#include "core/shell/QuietInteraction.h"
#include "core/sql/AnswerSheet.h"
#include "core/storage/base/BaseStack.h"
#include "core/storage/base/IdeaBase.h"
#include "support/GeneratedBase.h"

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <benchmark/benchmark.h>

using namespace velarin;
using namespace velarin::bench;

namespace {

GeneratedBase& generated()
{
    static GeneratedBase base({benchIdeaCount(), 10, false});
    return base;
}

// "Annuler" is pressed a while after the count began.
class CancellingInteraction : public QuietInteraction {
public:
    qint64 pressAfterMs = 0;
    QElapsedTimer sinceStart;
    qint64 pressedAtNs = -1;

    bool progressCancelled() override
    {
        if (pressedAtNs < 0 && sinceStart.elapsed() >= pressAfterMs)
            pressedAtNs = sinceStart.nsecsElapsed();
        return pressedAtNs >= 0;
    }
};

struct OpenBase {
    OpenBase()
    {
        stack.base.setBaseDirectory(generated().directory());
        if (!stack.base.openIdeaBase())
            qFatal("La base générée ne s'ouvre pas.");
    }
    CancellingInteraction ui;
    SystemClock clock;
    BaseStack stack{ui, clock};
    Database& db() { return *stack.base.database(); }
};

void BM_FirstPageOfAllIdeas(benchmark::State& state)
{
    OpenBase base;
    base.ui.pressAfterMs = 1000000; // never
    qint64 rows = 0;
    qint64 total = 0;
    for (auto _ : state) {
        AnswerSheet sheet(base.db(), base.stack.status, base.stack.errors, AnswerSheet::kDefaultPageSize);
        if (!sheet.open(QStringLiteral("SELECT * FROM Idée")))
            state.SkipWithError("la feuille ne s'ouvre pas");
        rows = qint64(sheet.rows().size());
        total = sheet.total();
    }
    state.counters["rows_shown"] = double(rows);
    state.counters["rows_counted"] = double(total);
}

const QString kCrossJoin = QStringLiteral("SELECT Idée.Cluq FROM Idée, Analyse");

// "Annuler" pressed 100 ms after the start of `count`, which tells whether it was
// cancelled; the counter gets the longest time from the press to the end.
void measureCancel(benchmark::State& state, const char* counter, const std::function<bool(OpenBase&)>& count)
{
    OpenBase base;
    base.ui.pressAfterMs = 100;
    std::vector<double> stopMs;
    for (auto _ : state) {
        base.ui.pressedAtNs = -1;
        base.ui.sinceStart.start();
        const bool cancelled = count(base);
        const qint64 endNs = base.ui.sinceStart.nsecsElapsed();
        if (!cancelled || base.ui.pressedAtNs < 0)
            state.SkipWithError("le comptage n'a pas été annulé");
        stopMs.push_back(double(endNs - base.ui.pressedAtNs) / 1e6);
    }
    state.counters[counter] = stopMs.empty() ? 0 : *std::max_element(stopMs.begin(), stopMs.end());
}

void BM_CancelledCountOfACrossJoin(benchmark::State& state)
{
    measureCancel(state, "stop_after_cancel_ms_max", [](OpenBase& base) {
        return base.db().countRows(kCrossJoin, [&base] { return base.stack.status.cancelRequested(); }) == -1;
    });
}

// The sheet's own way: the progress window looked at every 30 ms, then the first page read.
void BM_CancelledSheetOverACrossJoin(benchmark::State& state)
{
    measureCancel(state, "stop_and_first_page_ms_max", [](OpenBase& base) {
        AnswerSheet sheet(base.db(), base.stack.status, base.stack.errors, AnswerSheet::kDefaultPageSize);
        return sheet.open(kCrossJoin) && sheet.total() == -1;
    });
}

} // namespace

BENCHMARK(BM_FirstPageOfAllIdeas)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CancelledCountOfACrossJoin)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CancelledSheetOverACrossJoin)->Iterations(5)->Unit(benchmark::kMillisecond);
