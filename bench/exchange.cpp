// Export of a whole base of 100,000 ideas to a new exchange base, then import
// of that exchange base once 10% of its ideas were changed and 10% added, old
// versions kept: the time of each transfer and the memory it took at most.
#include "core/exchange/IdeaExchange.h"
#include "support/GeneratedBase.h"
#include "support/OpenWorkspace.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <time.h>

using namespace velarin;
using velarin::bench::GeneratedBase;

namespace {

struct SilentProgress final : ExchangeProgress {
    void open(ExchangeDirection, const QString&) override {}
    void showCounters(const ExchangeCounters&) override {}
    bool stopPressed() override { return false; }
    void showReport(const QString&) override {}
    void close() override {}
};

// The process's peak resident memory (VmHWM) in megabytes, and its reset.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}
// The processor time the process has used, in seconds: on a shared machine
// the elapsed time says more about the other programs than about this one.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The other person's changes: every tenth idea updated a day later, and one
// new idea for every tenth one.
void changeExchangeBase(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db,
                 "UPDATE \"Idée\" SET DteMaj = DteMaj + 1, Titre = Titre || ' revue' WHERE rowid % 10 = 0;"
                 "INSERT INTO \"Idée\" (Cluq, Titre, Texte, Analyse, DteMaj, DteCre, DocRef) "
                 "SELECT printf('%X', rowid + 268435456), Titre, Texte, Analyse, DteMaj, DteCre, DocRef "
                 "FROM \"Idée\" WHERE rowid % 10 = 5;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void BM_ExportThenImport(benchmark::State& state)
{
    const int ideas = bench::benchIdeaCount();
    GeneratedBase generated({ideas, 10, false});
    QTemporaryDir exchangeDir;
    const QString exchangeFile = exchangeDir.filePath(QStringLiteral("IDEES.MDB"));
    SystemClock clock;
    bench::OpenWorkspace program(generated.directory(), clock);
    SilentProgress progress;
    ImportLists lists;
    IdeaExchange exchange(program.ws, progress, lists);

    for (auto _ : state) {
        resetPeak();
        QElapsedTimer t;
        t.start();
        double cpu = cpuSeconds();
        exchange.exportIdeas(exchangeFile);
        state.counters["export_s"] = static_cast<double>(t.elapsed()) / 1000.0;
        state.counters["export_cpu_s"] = cpuSeconds() - cpu;
        state.counters["export_peak_mb"] = peakMegabytes();
        state.counters["exported"] = exchange.counters().added;

        changeExchangeBase(exchangeFile);
        resetPeak();
        t.restart();
        cpu = cpuSeconds();
        exchange.importIdeas(exchangeFile);
        state.counters["import_s"] = static_cast<double>(t.elapsed()) / 1000.0;
        state.counters["import_cpu_s"] = cpuSeconds() - cpu;
        state.counters["import_peak_mb"] = peakMegabytes();
        state.counters["new"] = exchange.counters().added;
        state.counters["updated"] = exchange.counters().updated;
        state.counters["known"] = exchange.counters().known;
        state.counters["failed"] = exchange.counters().failed;
    }
}

} // namespace

BENCHMARK(BM_ExportThenImport)->Iterations(1)->Unit(benchmark::kSecond);
