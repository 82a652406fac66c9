// The idea base engine on a generated base of 100,000 ideas with 10 keys each
// (about a million rows in Analyse): writing it, a seek by Cluq, the GROUP BY
// of the known keys, and Like 'PAR*' on the keys.  Each runs on the base file
// (argument 0) and on a copy of it on a PostgreSQL server (argument 1) when
// one is named (see ServerCopy); the ratio of the two is the server's cost.
#include "support/GeneratedBase.h"
#include "support/BothEngines.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace velarin;
using namespace velarin::bench;

const int kIdeas = benchIdeaCount();
constexpr int kKeysPerIdea = 10;

QString cluqOf(int i) { return GeneratedBase::cluqOf(i); }

struct OpenedBase {
    GeneratedBase generated{{kIdeas, kKeysPerIdea, false}};
    ServerCopy server{generated.file()}; // copied before the file is held alone
    std::unique_ptr<Engine> engine = makeEngine();
    std::unique_ptr<Database> db = engine->openDatabase(generated.file(), {true, false, {}});
    std::unique_ptr<Database> serverDb =
        server.available() ? engine->openDatabase({}, {true, false, server.connect()}) : nullptr;
    double writeSeconds = generated.writeSeconds();
    double closeSeconds = generated.closeSeconds();
};

OpenedBase& base()
{
    static OpenedBase opened;
    return opened;
}

// The base that the benchmark's argument names; null when it cannot run.
Database* baseOf(benchmark::State& state)
{
    if (!serverPresent(state, base().server))
        return nullptr;
    return onServer(state) ? base().serverDb.get() : base().db.get();
}

void BM_Write100kIdeas(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(base().writeSeconds);
    state.counters["ideas"] = kIdeas;
    state.counters["key_rows"] = kIdeas * kKeysPerIdea;
    state.counters["close_s"] = base().closeSeconds;
    state.counters["server_copy_s"] = base().server.copySeconds();
}
BENCHMARK(BM_Write100kIdeas)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// One save as the program makes it: an idea and its ten key rows in one transaction.
void BM_SaveOneIdea(benchmark::State& state)
{
    Database* found = baseOf(state);
    if (!found)
        return;
    Database& db = *found;
    auto ideas = db.openTable(QStringLiteral("Idée"));
    auto keys = db.openTable(QStringLiteral("Analyse"));
    static int n = 0; // the benchmark runs several times on the same base
    for (auto _ : state) {
        const QString cluq = QStringLiteral("B%1").arg(n++);
        db.beginTrans();
        ideas->addNew();
        ideas->setValue(QStringLiteral("Cluq"), cluq);
        ideas->setValue(QStringLiteral("Titre"), QStringLiteral("{\\rtf1 Sauvegarde}"));
        ideas->update();
        for (int k = 0; k < kKeysPerIdea; ++k) {
            keys->addNew();
            keys->setValue(0, QStringLiteral("CLEF%1").arg(k));
            keys->setValue(1, cluq);
            keys->update();
        }
        db.commitTrans();
    }
}
BENCHMARK(BM_SaveOneIdea)->Apply(onBothEngines)->Unit(benchmark::kMicrosecond);

void BM_SeekByCluq(benchmark::State& state)
{
    Database* db = baseOf(state);
    if (!db)
        return;
    auto ideas = db->openTable(QStringLiteral("Idée"));
    ideas->setIndex(QStringLiteral("SYSCluqIdx"));
    std::mt19937 random(7);
    for (auto _ : state) {
        ideas->seek({cluqOf(static_cast<int>(random() % kIdeas))});
        benchmark::DoNotOptimize(ideas->noMatch());
    }
}
BENCHMARK(BM_SeekByCluq)->Apply(onBothEngines)->Unit(benchmark::kMicrosecond);

void BM_KnownKeysGroupBy(benchmark::State& state)
{
    Database* db = baseOf(state);
    if (!db)
        return;
    for (auto _ : state) {
        auto s = db->openSnapshot(
            QStringLiteral("SELECT Clef,Count(Clef) FROM Analyse GROUP BY Clef ORDER BY Count(Clef) DESC"));
        benchmark::DoNotOptimize(s->recordCount());
    }
}
BENCHMARK(BM_KnownKeysGroupBy)->Apply(onBothEngines)->Unit(benchmark::kMillisecond);

void BM_LikeOnKeys(benchmark::State& state)
{
    Database* db = baseOf(state);
    if (!db)
        return;
    for (auto _ : state) {
        auto s = db->openSnapshot(QStringLiteral("SELECT DISTINCT Cluq FROM Analyse WHERE Clef Like 'PAR*'"));
        benchmark::DoNotOptimize(s->recordCount());
    }
}
BENCHMARK(BM_LikeOnKeys)->Apply(onBothEngines)->Unit(benchmark::kMillisecond);

} // namespace
