// A team on one base on the server: 8 programs, each a process of its own,
// save, search and correct keys on a few shared ideas, 10,000 operations in
// all (VELARIN_BENCH_TEAM_OPS), while a ninth is killed midway.  Then no save
// may be lost, no session may hang and every refused edit lock must have been
// held meanwhile by another session.  A second benchmark takes an edit lock in a session that lets it
// go, quits or is killed (SIGKILL): the lock is refused while held and free
// again at once after.  A broken rule fails the benchmark and the program.
#include "team_load/Journal.h"
#include "team_load/Session.h"
#include "team_load/SessionProcess.h"
#include "team_load/TeamBase.h"
#include "team_load/TeamProgram.h"
#include "team_load/Verdict.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <thread>

using namespace velarin;
using namespace velarin::bench;

namespace {

// Each of these sessions gets a share of the operations. The session that is killed is a ninth,
// with person index kPeople.
constexpr int kPeople = 8;
// Number of shared ideas the team base is made with for the load benchmark.
constexpr int kSharedIdeas = 6;
// Set by fail. main returns 1 when it is set, so a broken rule fails the program even though the
// benchmark only shows a skip.
bool g_broken = false;

// Only a positive integer is taken. "0", "-5", "abc" or an unset variable give the fallback.
int envNumber(const char* name, int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariable(name).toInt(&ok);
    return ok && n > 0 ? n : fallback;
}

// Prints at most the first 30 faults to stderr and uses the first one as the skip message.
void fail(benchmark::State& state, const QStringList& faults)
{
    g_broken = true;
    for (const QString& f : faults.mid(0, 30))
        std::fprintf(stderr, "ÉCHEC : %s\n", qPrintable(f));
    state.SkipWithError(qPrintable(faults.value(0)));
}

// True when the benchmark must stop. A missing server is a plain skip, while a team base that
// failed to set up counts as a broken rule.
bool skippedWithoutServer(benchmark::State& state, const TeamBase& team)
{
    if (!team.available()) {
        state.SkipWithError("VELARIN_BENCH_PG et VELARIN_TEST_PG absents : pas de serveur de bases");
        return true;
    }
    if (!team.failure().isEmpty()) {
        fail(state, {team.failure()});
        return true;
    }
    return false;
}

QHash<QString, FinalIdea> finalIdeas(const TeamBase& team)
{
    // Reads the final state through a separate program with its own profile. If the base does not
    // open, the map comes back empty.
    TeamProgram reader(team.directory(), QStringLiteral("controleur.ini"));
    QHash<QString, FinalIdea> ideas;
    if (!reader.opened)
        return ideas;
    Database& db = *reader.base.database();
    const auto rows = db.openSnapshot(QStringLiteral("SELECT Cluq, Texte, Analyse FROM Idée"));
    for (const auto& r : rows->rows()) {
        // Identifiers are trimmed before being compared with the shared ones. Only shared ideas
        // are kept, with their text and their Analyse column split on spaces.
        const QString id = r[0].toString().trimmed();
        if (team.sharedIdeas().contains(id))
            ideas[id] = {r[1].toString(), r[2].toString().split(QLatin1Char(' '), Qt::SkipEmptyParts), {}};
    }
    // Collects each kept idea's rows in the Analyse table, to be set against the key list read
    // above.
    const auto keys = db.openSnapshot(QStringLiteral("SELECT Cluq, Clef FROM Analyse"));
    for (const auto& r : keys->rows()) {
        const QString id = r[0].toString().trimmed();
        if (ideas.contains(id))
            ideas[id].keyRows << r[1].toString();
    }
    return ideas;
}

WorkOrders ordersOf(const TeamBase& team, int person, int operations)
{
    // The seed is 7919 × (person + 1), so person 0 gets 7919 and person 8 gets 71271: each session
    // has its own random stream, repeated from run to run. The journal is journal<person>.txt in
    // the base directory.
    return {team.directory(), person, operations, static_cast<quint32>(7919 * (person + 1)),
            team.directory() + QStringLiteral("/journal%1.txt").arg(person), team.sharedIdeas()};
}

int lineCount(const QString& path)
{
    QFile file(path);
    // A journal not yet created, or one that cannot be opened, counts as 0 lines.
    return file.open(QIODevice::ReadOnly) ? static_cast<int>(file.readAll().count('\n')) : 0;
}

// A ninth person works alongside the others and is killed (SIGKILL) once it
// wrote about a third of its journal.  The lock it was taking or holding was
// free a second later at most (the lock benchmark measures how soon).
void killMidway(SessionProcess& dying, const WorkOrders& orders, WorkerJournal& journal)
{
    // Polls in 20 ms steps until the journal has as many lines as the session has operations, or
    // until the session has ended. A save alone writes four lines, so this count is reached
    // partway through the work.
    while (lineCount(orders.journal) < orders.operations && !dying.waitEnd(20))
        ;
    dying.killHard();
    // Taken after the kill, so it comes after any time the killed session wrote.
    const qint64 killedAt = monotonicNs();
    journal = WorkerJournal::read(orders.person, orders.journal);
    journal.killed = true;
    // A lock being taken or held at the kill has no end in the journal. It is counted as held
    // until one second after the kill.
    if (journal.openHold) {
        journal.openHold->to = killedAt + 1000000000;
        journal.holds << *journal.openHold;
    }
}

struct TeamRun {
    // Eight finished sessions' journals first, then the killed one's, which BM_TeamLoad reads with
    // back().
    std::vector<WorkerJournal> journals; // the killed person's last
    int hung = 0;                        // sessions stopped past the limit
};

TeamRun runTeam(const TeamBase& team, int operations)
{
    std::vector<std::unique_ptr<SessionProcess>> sessions;
    std::vector<WorkOrders> orders;
    for (int p = 0; p < kPeople; ++p) {
        // The operations are split evenly and the remainder goes to the first sessions: 10,000
        // gives 1,250 each, and 10,003 gives 1,251 to persons 0 to 2.
        orders.push_back(ordersOf(team, p, operations / kPeople + (p < operations % kPeople ? 1 : 0)));
        sessions.push_back(std::make_unique<SessionProcess>(orders.back().arguments()));
    }
    // The ninth session does a share of operations on top of the total, and it is killed before
    // finishing.
    const WorkOrders dyingOrders = ordersOf(team, kPeople, operations / kPeople);
    SessionProcess dying(dyingOrders.arguments());
    WorkerJournal dyingJournal;
    // The eight sessions keep working while this waits for and kills the ninth.
    killMidway(dying, dyingOrders, dyingJournal);
    QElapsedTimer limit;
    limit.start();
    // The limit starts after the kill and is 600 s unless VELARIN_BENCH_TEAM_LIMIT says otherwise.
    const qint64 limitMs = 1000LL * envNumber("VELARIN_BENCH_TEAM_LIMIT", 600);
    TeamRun run;
    for (auto& s : sessions) {
        // All eight waits share one budget, and each wait gets at least 1 ms. A session still
        // running past it is counted as hung and killed, so its journal can be read.
        if (!s->waitEnd(static_cast<int>(std::max<qint64>(1, limitMs - limit.elapsed())))) {
            ++run.hung;
            s->killHard();
        }
    }
    for (const WorkOrders& o : orders)
        run.journals.push_back(WorkerJournal::read(o.person, o.journal));
    run.journals.push_back(dyingJournal);
    return run;
}

void BM_TeamLoad(benchmark::State& state)
{
    const int operations = envNumber("VELARIN_BENCH_TEAM_OPS", 10000);
    // The team base is built once, outside the timed loop, which runs only once.
    TeamBase team(kSharedIdeas);
    if (skippedWithoutServer(state, team))
        return;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        const TeamRun run = runTeam(team, operations);
        const std::vector<WorkerJournal>& journals = run.journals;
        const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
        // Wall time is taken before the final state is read, so the checking is not timed.
        const Verdict verdict = Verdict::of(journals, finalIdeas(team));

        QStringList faults = verdict.faults;
        if (run.hung > 0)
            faults << QStringLiteral("%1 session(s) encore bloquée(s) après la limite").arg(run.hung);
        state.counters["people"] = kPeople;
        // 1 when the journal of the killed session ends between announcing a save and its outcome.
        state.counters["killed_while_saving"] = journals.back().tokenInDoubt.isEmpty() ? 0 : 1;
        // 1 when that journal ends with a lock being taken or held.
        state.counters["killed_while_holding"] = journals.back().openHold ? 1 : 0;
        state.counters["operations"] = verdict.operations;
        state.counters["saves"] = verdict.saves;
        state.counters["saves_failed"] = verdict.failedSaves;
        state.counters["lock_refusals"] = verdict.refusals;
        state.counters["searches"] = verdict.searches;
        state.counters["corrections"] = verdict.corrections;
        state.counters["corrections_refused"] = verdict.correctionsRefused;
        state.counters["deadlocks_resolved"] = verdict.deadlocks;
        state.counters["unfinished_sessions"] = verdict.unfinished;
        state.counters["lost_updates"] = verdict.lostUpdates;
        state.counters["phantom_saves"] = verdict.phantomSaves;
        state.counters["key_row_mismatches"] = verdict.keyRowMismatches;
        state.counters["unexplained_refusals"] = verdict.unexplainedRefusals;
        state.counters["hung_sessions"] = run.hung;
        state.counters["wall_s"] = seconds;
        // Zero elapsed time gives 0 rather than dividing by zero.
        state.counters["ops_per_s"] = seconds > 0 ? verdict.operations / seconds : 0;
        if (!faults.isEmpty())
            fail(state, faults);
    }
}

// Takes the idea in `me` and lets it go at once; whether the lock was free.
bool tryTake(TeamProgram& me, const QString& idea)
{
    me.ws.editor().changeIdea(idea, false);
    // The idea may be shown without edit mode when the lock is refused, or not shown at all. Only
    // both conditions together mean the lock was granted.
    const bool got = me.ws.idea().inEdit && me.ws.idea().id == idea;
    if (got) {
        // Releases the lock with the same two steps the keeper uses for "lâche".
        me.ws.rows().cancelUpdate();
        me.ws.editor().showEditState(false);
    }
    return got;
}

// Milliseconds until `me` takes the idea; -1 when still refused after 10 s.
double msUntilFree(TeamProgram& me, const QString& idea, const QElapsedTimer& since)
{
    // Retries every millisecond.
    while (!tryTake(me, idea)) {
        if (since.elapsed() > 10000)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Counts from `since`, which started before the quit or kill. The result has sub-millisecond
    // precision, for example 3.4.
    return static_cast<double>(since.nsecsElapsed()) / 1e6;
}

void BM_EditLockOfEndedSession(benchmark::State& state)
{
    TeamBase team(1);
    if (skippedWithoutServer(state, team))
        return;
    TeamProgram me(team.directory(), QStringLiteral("moi.ini"));
    const QString idea = team.sharedIdeas().value(0);
    QStringList faults;
    auto expect = [&faults](bool ok, const QString& fault) {
        if (!ok)
            faults << fault;
    };
    // Rounds alternate between quitting and killing the keeper, so the ten iterations give five of
    // each.
    int round = 0, refusals = 0;
    double afterQuitMs = 0, afterKillMs = 0;
    for (auto _ : state) {
        const bool killed = round++ % 2 == 1;
        // A new keeper process each round. It answers "ouvert" once open, and each command gets a
        // one-line reply.
        SessionProcess keeper({QString::fromLatin1(kKeepingMode), team.directory()});
        expect(keeper.readLine() == QLatin1String("ouvert"), QStringLiteral("la session gardienne ne s'ouvre pas"));
        expect(keeper.ask(QStringLiteral("prends ") + idea) == QLatin1String("tenu"), QStringLiteral("verrou libre non accordé"));
        // Checks in order: a held lock is refused, a released lock is granted, and a retaken lock
        // is refused again.
        const bool takenWhileHeld = tryTake(me, idea);
        expect(!takenWhileHeld, QStringLiteral("verrou accordé alors qu'une session vivante le tient"));
        refusals += takenWhileHeld ? 0 : 1;
        expect(keeper.ask(QStringLiteral("lâche")) == QStringLiteral("lâché"), QStringLiteral("la session gardienne ne lâche pas"));
        expect(tryTake(me, idea), QStringLiteral("verrou encore refusé après que sa session l'a lâché"));
        expect(keeper.ask(QStringLiteral("prends ") + idea) == QLatin1String("tenu"), QStringLiteral("verrou lâché non repris"));
        expect(!tryTake(me, idea), QStringLiteral("verrou repris accordé à une autre session"));
        QElapsedTimer since;
        since.start();
        if (killed) {
            keeper.killHard();
        } else {
            // "quitte" gets no reply because the keeper returns at once, so the answer is ignored.
            // The end is then awaited for up to 20 s and must be a normal one.
            keeper.ask(QStringLiteral("quitte"), 100);
            expect(keeper.waitEnd(20000) && keeper.endedNormally(), QStringLiteral("la session gardienne ne finit pas"));
        }
        const double ms = msUntilFree(me, idea, since);
        expect(ms >= 0, killed ? QStringLiteral("verrou d'une session tuée jamais libéré")
                               : QStringLiteral("verrou d'une session fermée jamais libéré"));
        // The worst time is kept apart for each way of ending. A lock never freed adds -1, which
        // does not raise the maximum.
        double& worst = killed ? afterKillMs : afterQuitMs;
        worst = std::max(worst, ms);
    }
    state.counters["refusals_while_held"] = refusals;
    state.counters["free_after_quit_ms_max"] = afterQuitMs;
    state.counters["free_after_kill_ms_max"] = afterKillMs;
    if (!faults.isEmpty())
        fail(state, faults);
}

} // namespace

// Ten iterations give five quit rounds and five kill rounds.
BENCHMARK(BM_EditLockOfEndedSession)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TeamLoad)->Iterations(1)->Unit(benchmark::kSecond);

// The sessions are this program started again with "--session".
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Session mode is checked before benchmark::Initialize, so the benchmark library never sees
    // the session arguments. mid(2) drops the program name and "--session".
    if (argc > 1 && qstrcmp(argv[1], "--session") == 0)
        return runSession(QCoreApplication::arguments().mid(2));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // 1 when any benchmark called fail, so a broken rule fails the process.
    return g_broken ? 1 : 0;
}
