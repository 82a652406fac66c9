// Finding references in a base of VELARIN_BENCH_IDEAS ideas (100,000 by
// default) and 20,000 references, each idea linked to one of them: a row of the
// reference key search on a publisher (100 references), on a date, with a
// date pattern and with a text pattern, and the listing of 100 references with
// their linked ideas.
#include "core/references/ReferenceKeySearch.h"
#include "core/storage/Database.h"
#include "support/GeneratedBase.h"
#include "support/QuietBase.h"

#include <QDir>
#include <benchmark/benchmark.h>

using namespace velarin;
using namespace velarin::bench;

namespace {

constexpr int kReferences = 20000;
constexpr double kFirstDay = 35000.0; // 28 October 1995

// A host whose calls do nothing, so the search runs without a reference window.
struct NoReferenceWindow : ReferenceSearchHost {
    void saveReference() override {}
    void openReference(const QString&) override {}
};

void addReferences(Database& db, int ideas)
{
    db.beginTrans();
    // Reference i = 17, for example, gets DocRef 1011, GENRE17, Éditeur 17 and day kFirstDay + 1
    // plus 0.25, i.e. ten references a day with quarter-day times; publishers repeat every 200
    // (100 references each), genres every 20. The idea update writes the same hex form from 4096 +
    // rowid modulo, and qMin keeps it within existing references when there are fewer ideas.
    for (int i = 0; i < kReferences; ++i) {
        db.execute(QStringLiteral("PARAMETERS r Text, t Text, g Text, e Text, d DateTime; "
                                  "INSERT INTO Référence (DocRef, Titre, Genre, Editeur, Date_émission, DteRef) "
                                  "VALUES (r, t, g, e, d, d)"),
                   {QString::number(0x1000 + i, 16).toUpper(), QStringLiteral("Ouvrage numéro %1").arg(i),
                    QStringLiteral("GENRE%1").arg(i % 20), QStringLiteral("Éditeur %1").arg(i % 200),
                    kFirstDay + i / 10 + (i % 4) * 0.25});
    }
    // Every idea names a reference, five ideas for each.
    db.execute(QStringLiteral("UPDATE Idée SET DocRef = printf('%X', 4096 + (rowid % %1))").arg(qMin(kReferences, ideas)));
    db.commitTrans();
}

struct ReferenceBase {
    // One key per idea keeps the generation short; the references are added afterwards.
    GeneratedBase generated{{benchIdeaCount(), 1, false}};
    QuietBase quiet{generated.directory(), QDir::temp().filePath(QStringLiteral("velarin-bench-profile.ini"))};
    NoReferenceWindow window;
    // Declared after quiet and window, which it is built on.
    ReferenceKeySearch search{quiet.base, window};

    ReferenceBase()
    {
        if (!quiet.base.openIdeaBase())
            qFatal("base impossible à ouvrir");
        addReferences(*quiet.base.database(), benchIdeaCount());
        // Loading runs only once the base is open and the references are written.
        search.load();
    }
};

ReferenceBase& referenceBase()
{
    static ReferenceBase b;
    return b;
}

void searchRow(benchmark::State& state, const char* row, const QString& value)
{
    ReferenceBase& b = referenceBase();
    const int r = b.search.findRow(QString::fromUtf8(row));
    int count = 0;
    for (auto _ : state) {
        // Each iteration validates the row again; the counter reports the result count of the last
        // one.
        b.search.validateValue(r, value);
        count = static_cast<int>(b.search.row(r).results.size());
    }
    state.counters["references"] = count;
}

void BM_ReferenceRowPublisher(benchmark::State& state) { searchRow(state, "Editeur", QStringLiteral("éditeur 17")); }
BENCHMARK(BM_ReferenceRowPublisher)->Unit(benchmark::kMillisecond);

void BM_ReferenceRowDate(benchmark::State& state) { searchRow(state, "Date_émission", QStringLiteral("01/11/1995")); }
BENCHMARK(BM_ReferenceRowDate)->Unit(benchmark::kMillisecond);

void BM_ReferenceRowDatePattern(benchmark::State& state)
{
    searchRow(state, "Date_émission", QStringLiteral("*/11/1995*"));
}
BENCHMARK(BM_ReferenceRowDatePattern)->Unit(benchmark::kMillisecond);

// Genres starting GENRE1 are GENRE1 and GENRE10 to GENRE19, 11 of the 20, i.e. 11,000 references.
void BM_ReferenceRowGenrePattern(benchmark::State& state) { searchRow(state, "Genre", QStringLiteral("GENRE1*")); }
BENCHMARK(BM_ReferenceRowGenrePattern)->Unit(benchmark::kMillisecond);

void BM_ListHundredReferencesWithTheirIdeas(benchmark::State& state)
{
    ReferenceBase& b = referenceBase();
    const int r = b.search.findRow(QStringLiteral("Editeur"));
    // The publisher row is validated and included once, outside the loop; each iteration then
    // shows the selection and gathers the ideas linked to it.
    b.search.validateValue(r, QStringLiteral("Éditeur 17"));
    b.search.toggleInclusion(r);
    int ideas = 0;
    for (auto _ : state) {
        b.search.showSelection();
        ideas = static_cast<int>(ReferenceKeySearch::linkedIdeas(b.quiet.base, b.search.selection()).size());
    }
    state.counters["references"] = static_cast<double>(b.search.entries().size());
    state.counters["with ideas"] = ideas;
}
BENCHMARK(BM_ListHundredReferencesWithTheirIdeas)->Unit(benchmark::kMillisecond);

} // namespace
