// A selection query into the idea list on a base of VELARIN_BENCH_IDEAS ideas
// (100,000 by default): "SELECT Cluq FROM Idée" fills the selection with its
// first 32,767 identifiers, the limit of the list, without reading the rest.
#include "core/search/SelectionList.h"
#include "support/GeneratedBase.h"
#include "support/QuietBase.h"

#include <QDir>
#include <benchmark/benchmark.h>

using namespace velarin;
using namespace velarin::bench;

namespace {

struct OpenedBase {
    GeneratedBase generated{{benchIdeaCount(), 2, false}};
    QuietBase quiet{generated.directory(), QDir(generated.directory()).filePath(QStringLiteral("velarin.ini"))};
    OpenedBase() { quiet.base.openIdeaBase(); }
};

OpenedBase& base()
{
    static OpenedBase opened;
    return opened;
}

void BM_SelectionOf32767Identifiers(benchmark::State& state)
{
    IdeaBase& ideas = base().quiet.base;
    SelectionList list(ideas, {});
    int count = 0;
    for (auto _ : state)
        count = list.runQuery(QStringLiteral("SELECT Cluq FROM Idée ORDER BY Cluq"));
    state.counters["identifiants"] = count;
}
BENCHMARK(BM_SelectionOf32767Identifiers)->Unit(benchmark::kMillisecond);

} // namespace
