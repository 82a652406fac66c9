// A backup of a generated base of 100,000 ideas with 10 keys each, as the
// program takes one (the online copy of the open base, its check, its rename
// into the backup folder), beside the standard `sqlite3 FILE ".backup COPY"`
// of the same file in the same run.  Counters: the copy and the check apart,
// the shell's time, and the ratios of the copy and of the whole backup to it.
#include "support/GeneratedBase.h"
#include "support/QuietBase.h"

#include "core/backup/BaseBackup.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/sqlite/SqliteBackup.h"
#include "core/storage/sqlite/SqliteFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace {

using namespace velarin;
using namespace velarin::bench;

const int kIdeas = benchIdeaCount();

struct OpenedBase {
    GeneratedBase generated{{kIdeas, 10, false}};
    QTemporaryDir scratch;
    QuietBase quiet{generated.directory(), scratch.filePath(QStringLiteral("velarin.ini"))};
    bool opened = quiet.base.openIdeaBase();
};

OpenedBase& base()
{
    static OpenedBase opened;
    return opened;
}

double seconds(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e9; }

// The shell's own online backup of the same file; negative when it cannot run.
double shellBackup(const QString& file, const QString& copy)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        return -1;
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(shell, {file, QStringLiteral(".backup '%1'").arg(copy)});
    const bool done = p.waitForFinished(-1) && p.exitCode() == 0;
    const double s = seconds(t);
    removeDatabaseFiles(copy);
    return done ? s : -1;
}

void BM_Backup100kIdeas(benchmark::State& state)
{
    OpenedBase& b = base();
    if (!b.opened) {
        state.SkipWithError("la base générée ne s'ouvre pas");
        return;
    }
    IdeaBase& idea = b.quiet.base;
    const QString copy = b.scratch.filePath(QStringLiteral("copie.MDB"));
    double copySeconds = 0, checkSeconds = 0, shellSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer whole;
        whole.start();
        const QString written = BaseBackup(idea).takeNow();
        state.SetIterationTime(seconds(whole));
        if (written.isEmpty()) {
            state.SkipWithError("la sauvegarde a échoué");
            return;
        }
        QFile::remove(written);
        QElapsedTimer part;
        part.start();
        SqliteBackup::copyOpenBase(*idea.database(), copy, {});
        syncFile(copy);
        copySeconds += seconds(part);
        part.restart();
        idea.engine().checkDatabase(copy);
        checkSeconds += seconds(part);
        removeDatabaseFiles(copy);
        shellSeconds += shellBackup(idea.ideaBaseFileName(), copy);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ideas"] = kIdeas;
    state.counters["file_MB"] = static_cast<double>(QFileInfo(idea.ideaBaseFileName()).size()) / 1e6;
    state.counters["copy_s"] = copySeconds / n;
    state.counters["check_s"] = checkSeconds / n;
    state.counters["sqlite3_backup_s"] = shellSeconds / n;
    if (shellSeconds > 0) {
        state.counters["copy_ratio"] = copySeconds / shellSeconds;
        state.counters["copy_and_check_ratio"] = (copySeconds + checkSeconds) / shellSeconds;
    }
}
BENCHMARK(BM_Backup100kIdeas)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

} // namespace
