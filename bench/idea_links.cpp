// Links between ideas on a base of 100,000 ideas and 50,000 links: listing the
// 1,000 links of one idea as the linked-ideas window shows them (each other
// idea read, its access checked, its title and text turned into plain text),
// and the bare rows of those links.
#include "core/ideas/Protection.h"
#include "core/links/LinkStore.h"
#include "core/links/LinkedIdeas.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/TransactionGuard.h"
#include "support/GeneratedBase.h"
#include "support/QuietBase.h"

#include <benchmark/benchmark.h>

using namespace velarin;
using velarin::bench::GeneratedBase;

namespace {

// Idea 0 gets links to ideas 1 to 1000 (i % ideas), so its own list holds exactly this many rows.
constexpr int kLinked = 1000;
// With the 1,000 links of idea 0 this makes the 50,000 links of the base.
constexpr int kOtherLinks = 49000;
// The link type cycles through these three by n % 3, so each type appears on about a third of the
// links.
const QStringList kTypes{QStringLiteral("Suite"), QStringLiteral("Détail"), QStringLiteral("Lien")};

// Built once and shared by both benchmarks: a generated base with two keys per idea, opened, and
// then filled with links.
struct LinkBase {
    const int ideas = bench::benchIdeaCount();
    GeneratedBase generated{{ideas, 2, false}};
    bench::QuietBase quiet{generated.directory(), generated.directory() + QStringLiteral("/velarin.ini")};
    IdeaBase& base = quiet.base;
    LinkStore store{base};

    LinkBase()
    {
        if (!base.openIdeaBase())
            qFatal("base impossible à ouvrir");
        // All 50,000 createLink calls go through one transaction, committed only after the last
        // link is added.
        TransactionGuard transaction(*base.database());
        for (int i = 1; i <= kLinked; ++i)
            link(0, i % ideas, i);
        for (int i = 0; i < kOtherLinks; ++i)
            link(1 + i % (ideas - 1), (i * 7919) % ideas, i);
        transaction.commit();
    }
    void link(int from, int to, int n)
    {
        const QString departure = GeneratedBase::cluqOf(from);
        store.createLink(departure, GeneratedBase::cluqOf(to), kTypes[n % kTypes.size()],
                         QStringLiteral("Suite de l'idée # ") + departure);
    }
};

LinkBase& linkBase()
{
    // Static, so the links are written only on the first call, and later runs reuse the filled
    // base.
    static LinkBase b;
    return b;
}

void BM_ListThousandLinkedIdeas(benchmark::State& state)
{
    LinkBase& b = linkBase();
    const QString key = Protection::programKey(b.quiet.settings);
    // The grid admits only the rows that this predicate accepts, using the program key read from
    // the settings once, outside the timed loop.
    LinkedIdeas grid(b.base, [&key](const Recordset& row) { return Protection::isIdeaAccessible(row, key); });
    // The link types are loaded before the loop, so only the listing is timed.
    grid.loadTypes();
    int listed = 0;
    for (auto _ : state)
        listed = grid.listLinks(LinkDirection::From, GeneratedBase::cluqOf(0));
    state.counters["ideas"] = listed;
}
BENCHMARK(BM_ListThousandLinkedIdeas)->Unit(benchmark::kMillisecond);

void BM_ReadThousandLinkRows(benchmark::State& state)
{
    LinkBase& b = linkBase();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = b.store.links(LinkDirection::From, GeneratedBase::cluqOf(0)).size();
    state.counters["links"] = double(rows);
}
BENCHMARK(BM_ReadThousandLinkRows)->Unit(benchmark::kMillisecond);

} // namespace
