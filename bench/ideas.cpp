// Saving an idea on a base of 100,000 ideas and about 1,000,000 key rows: the
// whole save (analysis, row, key rows, one transaction), median of many saves.
#include "core/ideas/IdeaWorkspace.h"
#include "core/keys/AnalysisLists.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/Session.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/BaseSchema.h"
#include "core/storage/IdeaBase.h"
#include "core/storage/SqliteEngine.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <vector>

using namespace velarin;

namespace {

constexpr int kIdeas = 100000;
constexpr int kKeysPerIdea = 10;
constexpr int kVocabulary = 20000;

class Silent final : public Interaction {
public:
    int showMessage(const QString&, int, const QString&) override { return Msg::AnswerYes; }
    void beep() override {}
    void showBusy(const QString&) override {}
    void hideBusy() override {}
    void restoreCursor() override {}
    void showProgress(const QString&) override {}
    void setProgressText(const QString&) override {}
    bool progressCancelled() override { return false; }
    void hideProgress() override {}
    void yieldOnce() override {}
    QString chooseFile(const QString&, const QString&, const QString&, bool) override { return {}; }
};

// "MOTABC": a capitalised key word for each number.
QString keyWord(int n)
{
    QString w = QStringLiteral("MOT");
    for (int i = 0; i < 4; ++i, n /= 26)
        w += QChar(u'A' + n % 26);
    return w;
}

QString ideaId(int n) { return QString::number(0x10000000 + n, 16).toUpper(); }

void exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void bind(sqlite3_stmt* st, int i, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
}

// Fills the base file directly: it is the figure of the save that matters here.
void fillBase(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    sqlite3_stmt* idea = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO \"Idée\" (Cluq, Titre, Texte, Analyse, DteMaj, DteCre, SYSProtFlags, Clef1, "
                       "Clef2, Domaine, Suite) VALUES (?1, ?2, ?3, ?4, 45000.5, 45000.5, ' ', '?\?\?', '?\?\?', '?\?\?', "
                       "'?\?\?')",
                       -1, &idea, nullptr);
    sqlite3_stmt* key = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Analyse (Clef, Cluq) VALUES (?1, ?2)", -1, &key, nullptr);
    for (int n = 0; n < kIdeas; ++n) {
        QStringList keys;
        for (int k = 0; k < kKeysPerIdea; ++k)
            keys << keyWord((n * 7 + k * 131) % kVocabulary);
        const QString id = ideaId(n);
        bind(idea, 1, id);
        bind(idea, 2, QStringLiteral("Idée numéro %1").arg(n));
        bind(idea, 3, QStringLiteral("Le texte de l'idée parle de ") + keys.join(QLatin1Char(' ')));
        bind(idea, 4, keys.join(QLatin1Char(' ')));
        sqlite3_step(idea);
        sqlite3_reset(idea);
        for (const QString& k : std::as_const(keys)) {
            bind(key, 1, k);
            bind(key, 2, id);
            sqlite3_step(key);
            sqlite3_reset(key);
        }
    }
    sqlite3_finalize(idea);
    sqlite3_finalize(key);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// A typical idea: a title, a paragraph of about 80 words, a dozen keys.
QString typicalText(int n)
{
    QString text = QStringLiteral("Cette idée reprend la discussion avec ");
    for (int i = 0; i < 12; ++i)
        text += keyWord((n * 13 + i * 17) % kVocabulary) + QStringLiteral(" puis quelques mots ordinaires de liaison, ");
    return text + QStringLiteral("et se termine ici.");
}

void BM_SaveIdea(benchmark::State& state)
{
    QTemporaryDir dir;
    Silent ui;
    ManualClock clock;
    SqliteEngine engine;
    ErrorReporter errors(ui, clock);
    StatusIndicator status(ui);
    const QString file = dir.filePath(QStringLiteral("IDEES.MDB"));
    BaseSchema::createStandardBase(engine, file, errors, status);
    fillBase(file);
    IdeaBase base(engine, errors, status);
    base.setBaseDirectory(dir.path());
    base.openIdeaBase();
    Session session(ui, clock, dir.filePath(QStringLiteral("velarin.ini")));
    session.setBaseDirectory(dir.path());
    KeyAnalyzer analyzer;
    AnalysisLists::load(analyzer, base, session.settings());
    IdeaWorkspace ws(session, base, analyzer);

    std::vector<double> ms;
    int n = 0;
    int failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString id = ideaId((n * 7919) % kIdeas);
        ws.editor().changeIdea(id, false);
        ws.idea().title = QStringLiteral("Une idée typique %1").arg(n);
        ws.idea().text = typicalText(n);
        ws.editor().markModified();
        clock.advanceSeconds(10);
        ++n;
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const bool saved = ws.saver().saveIdea(ws.rows(), false, true, true);
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        failures += saved && ws.idea().id == id ? 0 : 1;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["failures"] = failures;
    state.counters["p90_ms"] = ms.empty() ? 0 : ms[ms.size() * 9 / 10];
}

} // namespace

BENCHMARK(BM_SaveIdea)->Iterations(300)->Unit(benchmark::kMillisecond);
