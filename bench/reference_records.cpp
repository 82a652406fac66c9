// References on a base of 100,000 ideas and 20,000 references: opening a
// reference linked to 1,000 ideas (its record and the list of its ideas, as
// the reference window and "&Idées liées..." read them), and deleting such a
// reference (every idea naming it loses it).
#include "core/ideas/IdeaWorkspace.h"
#include "core/ideas/StandaloneIdeaLinks.h"
#include "core/keys/KeyAnalyzer.h"
#include "core/references/CurrentReference.h"
#include "core/references/ReferenceLinks.h"
#include "core/shell/QuietInteraction.h"
#include "core/shell/Session.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/TransactionGuard.h"
#include "support/GeneratedBase.h"

#include <benchmark/benchmark.h>

using namespace velarin;
using velarin::bench::GeneratedBase;

namespace {

// Ideas beyond the first 1,000 are spread over R0 to R19999 by idea % kReferences; with 100,000
// ideas, R1000 is named by ideas 1000, 21000, 41000, 61000 and 81000.
constexpr int kReferences = 20000;
constexpr int kLinked = 1000;
const QString kBig = QStringLiteral("B16");

// For example idea 999 gives B16 and idea 21000 gives R1000.
QString referenceOf(int idea) { return idea < kLinked ? kBig : QStringLiteral("R%1").arg(idea % kReferences); }

// Members are built in declaration order: session needs ui and clock, base refers into session,
// and links and ws need base, so moving a member above what it uses breaks construction.
struct ReferenceBase {
    const int ideas = bench::benchIdeaCount();
    GeneratedBase generated{{ideas, 2, false}};
    QuietInteraction ui;
    SystemClock clock;
    Session session{ui, clock, generated.directory() + QStringLiteral("/velarin.ini")};
    IdeaBase& base = session.ideaBase();
    KeyAnalyzer analyzer;
    StandaloneIdeaLinks links{base};
    IdeaWorkspace ws{session, base, analyzer, links};

    ReferenceBase()
    {
        session.setBaseDirectory(generated.directory());
        base.setBaseDirectory(generated.directory());
        if (!base.openIdeaBase()) // shared mode, with record locks, as most people use it
            qFatal("base impossible à ouvrir");
        Database& db = *base.database();
        // The 20,000 inserts and one update per idea share one transaction, committed before the
        // big reference is added.
        TransactionGuard transaction(db);
        for (int r = 0; r < kReferences; ++r)
            db.execute(QStringLiteral("INSERT INTO Référence (DocRef, Titre, Auteur, Cluqs, Liens) VALUES (?, ?, "
                                      "'Auteur', ' ', 0)"),
                       {QStringLiteral("R%1").arg(r), QStringLiteral("Ouvrage %1").arg(r)});
        for (int i = 0; i < ideas; ++i)
            db.execute(QStringLiteral("UPDATE Idée SET DocRef = ? WHERE Cluq = ?"),
                       {referenceOf(i), GeneratedBase::cluqOf(i)});
        transaction.commit();
        addBigReference();
    }

    // The reference of the first 1,000 ideas, its list full as far as it goes.
    void addBigReference()
    {
        // Each identifier of the first ideas is five hex digits plus a space, six characters, so
        // the loop stops after 667 of the 1,000, at 4,002 characters, while Liens still records
        // 1,000.
        QString list;
        for (int i = 0; i < kLinked && list.size() < 4000; ++i)
            list += QLatin1Char(' ') + GeneratedBase::cluqOf(i);
        Database& db = *base.database();
        db.execute(QStringLiteral("INSERT INTO Référence (DocRef, Titre, Auteur, Cluqs, Liens) VALUES (?, "
                                  "'Somme', 'Auteur', ?, ?)"),
                   {kBig, list, kLinked});
        // The string comparison picks exactly ideas 0 to 999, since identifiers of ideas below
        // 983,040 share one width; it relinks them whenever the reference is added again after a
        // deletion.
        db.execute(QStringLiteral("UPDATE Idée SET DocRef = ? WHERE Cluq < ?"), {kBig, GeneratedBase::cluqOf(kLinked)});
    }
};

ReferenceBase& referenceBase()
{
    // Built on the first call and shared by both benchmarks; the deletion benchmark leaves B16
    // deleted after its last iteration.
    static ReferenceBase b;
    return b;
}

void BM_OpenReferenceOfAThousandIdeas(benchmark::State& state)
{
    ReferenceBase& b = referenceBase();
    CurrentReference reference(b.session, b.ws);
    ReferenceLinks links(*b.base.database(), b.base.settings().referenceTable, b.session.reporter());
    qsizetype linked = 0;
    for (auto _ : state) {
        if (reference.load(kBig) != ReferenceLoad::Loaded)
            state.SkipWithError("référence introuvable");
        linked = links.linkedIdeas(kBig).size();
        // Releasing each time makes every iteration load the reference from nothing.
        reference.releaseReference();
    }
    state.counters["ideas"] = static_cast<double>(linked);
}
BENCHMARK(BM_OpenReferenceOfAThousandIdeas)->Unit(benchmark::kMillisecond);

void BM_DeleteReferenceOfAThousandIdeas(benchmark::State& state)
{
    ReferenceBase& b = referenceBase();
    ReferenceLinks links(*b.base.database(), b.base.settings().referenceTable, b.session.reporter());
    for (auto _ : state) {
        // The first iteration finds the reference added by the constructor; later ones rebuild it
        // here, outside the measured time, so only the deletion is timed.
        state.PauseTiming();
        if (!links.referenceExists(kBig))
            b.addBigReference();
        state.ResumeTiming();
        if (!links.deleteReference(kBig))
            state.SkipWithError("référence introuvable");
    }
}
// Five iterations bound the untimed rebuilding of the reference and its 1,000 idea links.
BENCHMARK(BM_DeleteReferenceOfAThousandIdeas)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
