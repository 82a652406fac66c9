// The idea base engine on a generated base of 100,000 ideas with 10 keys each
// (about a million rows in Analyse): writing it, a seek by Cluq, the GROUP BY
// of the known keys, and Like 'PAR*' on the keys.
#include "core/storage/BaseSchema.h"
#include "core/storage/SqliteEngine.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace velarin;

constexpr int kIdeas = 100000;
constexpr int kKeysPerIdea = 10;

QString cluqOf(int i) { return QString::number(i + 0x10000, 16).toUpper(); }

QStringList vocabulary()
{
    static const char* stems[] = {"PAR", "MER", "VILLE", "TEMPS", "LIVRE", "ROUTE", "PORT", "ARBRE", "PONT", "NUIT"};
    QStringList words;
    for (int i = 0; i < 5000; ++i)
        words << QString::fromLatin1(stems[i % 10]) + QString::number(i / 10);
    return words;
}

struct GeneratedBase {
    QTemporaryDir dir;
    SqliteEngine engine;
    std::unique_ptr<Database> db;
    double writeSeconds = 0;

    GeneratedBase()
    {
        const QString file = dir.filePath(QStringLiteral("IDEES.MDB"));
        engine.createDatabase(file, BaseSchema::kLocale);
        db = engine.openDatabase(file, {true, false, {}});
        for (const TableDef& t : BaseSchema::standardTables())
            db->createTable(t);
        const QStringList words = vocabulary();
        std::mt19937 random(42);
        QElapsedTimer timer;
        timer.start();
        auto ideas = db->openTable(QStringLiteral("Idée"));
        auto keys = db->openTable(QStringLiteral("Analyse"));
        // Written as an import writes them: a transaction for every thousand ideas and their keys.
        for (int i = 0; i < kIdeas; ++i) {
            if (i % 1000 == 0)
                db->beginTrans();
            QStringList ideaKeys;
            for (int k = 0; k < kKeysPerIdea; ++k)
                ideaKeys << words[static_cast<int>(random() % static_cast<unsigned>(words.size()))];
            ideas->addNew();
            ideas->setValue(QStringLiteral("Cluq"), cluqOf(i));
            ideas->setValue(QStringLiteral("Titre"), QStringLiteral("{\\rtf1 Idée %1}").arg(i));
            ideas->setValue(QStringLiteral("Texte"), QStringLiteral("{\\rtf1 %1}").arg(ideaKeys.join(QLatin1Char(' '))));
            ideas->setValue(QStringLiteral("Analyse"), ideaKeys.join(QLatin1Char(' ')));
            ideas->setValue(QStringLiteral("DteMaj"), 45000.0 + i / 100.0);
            ideas->update();
            for (const QString& key : ideaKeys) {
                keys->addNew();
                keys->setValue(0, key);
                keys->setValue(1, cluqOf(i));
                keys->update();
            }
            if (i % 1000 == 999)
                db->commitTrans();
        }
        writeSeconds = timer.elapsed() / 1000.0;
    }
};

GeneratedBase& base()
{
    static GeneratedBase generated;
    return generated;
}

void BM_Write100kIdeas(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(base().writeSeconds);
    state.counters["ideas"] = kIdeas;
    state.counters["key_rows"] = kIdeas * kKeysPerIdea;
}
BENCHMARK(BM_Write100kIdeas)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// One save as the program makes it: an idea and its ten key rows in one transaction.
void BM_SaveOneIdea(benchmark::State& state)
{
    Database& db = *base().db;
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
BENCHMARK(BM_SaveOneIdea)->Unit(benchmark::kMicrosecond);

void BM_SeekByCluq(benchmark::State& state)
{
    auto ideas = base().db->openTable(QStringLiteral("Idée"));
    ideas->setIndex(QStringLiteral("SYSCluqIdx"));
    std::mt19937 random(7);
    for (auto _ : state) {
        ideas->seek({cluqOf(static_cast<int>(random() % kIdeas))});
        benchmark::DoNotOptimize(ideas->noMatch());
    }
}
BENCHMARK(BM_SeekByCluq)->Unit(benchmark::kMicrosecond);

void BM_KnownKeysGroupBy(benchmark::State& state)
{
    for (auto _ : state) {
        auto s = base().db->openSnapshot(
            QStringLiteral("SELECT Clef,Count(Clef) FROM Analyse GROUP BY Clef ORDER BY Count(Clef) DESC"));
        benchmark::DoNotOptimize(s->recordCount());
    }
}
BENCHMARK(BM_KnownKeysGroupBy)->Unit(benchmark::kMillisecond);

void BM_LikeOnKeys(benchmark::State& state)
{
    for (auto _ : state) {
        auto s = base().db->openSnapshot(QStringLiteral("SELECT DISTINCT Cluq FROM Analyse WHERE Clef Like 'PAR*'"));
        benchmark::DoNotOptimize(s->recordCount());
    }
}
BENCHMARK(BM_LikeOnKeys)->Unit(benchmark::kMillisecond);

} // namespace
