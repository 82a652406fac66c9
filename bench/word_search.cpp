// Finding by words and by likeness in a base of VELARIN_BENCH_IDEAS ideas
// (100,000 by default) of real French prose (the manual pages of manpages-fr,
// through ../shared/data/french_corpus.py): writing the plain-text index of
// every idea, the first stage of a word search for a word found in about 1% of
// the ideas beside `grep -ril` over the same plain texts written one file per
// idea (the anchor, measured in the same run), one save with its index entry,
// the similar ideas of an idea of 10 keys, the opening of the base once its
// index is written, and velarin-cli's find run as a whole program twice in a
// row beside its search by a key of about 1% of the ideas.
#include "core/search/SelectionQuery.h"
#include "core/search/SimilarIdeas.h"
#include "core/search/SortOrder.h"
#include "core/search/WordSearchQuery.h"
#include "core/storage/PlainTextIndex.h"
#include "core/storage/TransactionGuard.h"
#include "support/BothEngines.h"
#include "support/GeneratedBase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <ctime>
#include <map>
#include <set>

using namespace velarin;
using namespace velarin::bench;

namespace {

const int kIdeas = benchIdeaCount();
constexpr int kKeysPerIdea = 10;

struct CorpusIdea {
    QString title;
    QString text;
};

// The ideas of the corpus, generated once and kept in the temporary directory.
std::vector<CorpusIdea> corpus()
{
    const QString cache = QDir::temp().filePath(QStringLiteral("velarin-bench-corpus-%1.jsonl").arg(kIdeas));
    if (!QFile::exists(cache)) {
        QProcess python;
        python.setStandardOutputFile(cache);
        // The script beside the project (../shared/data), or the one VELARIN_CORPUS_SCRIPT names.
        const QString script = qEnvironmentVariable("VELARIN_CORPUS_SCRIPT", QStringLiteral(VELARIN_CORPUS_SCRIPT));
        python.start(QStringLiteral("python3"), {script, QStringLiteral("ideas"), QString::number(kIdeas)});
        if (!python.waitForFinished(-1) || python.exitCode() != 0)
            qFatal("french_corpus.py a échoué (manpages-fr et groff-base sont-ils installés ?)");
    }
    QFile file(cache);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("corpus illisible");
    std::vector<CorpusIdea> ideas;
    while (!file.atEnd()) {
        const QJsonObject o = QJsonDocument::fromJson(file.readLine()).object();
        ideas.push_back({o.value(QStringLiteral("title")).toString(), o.value(QStringLiteral("text")).toString()});
    }
    return ideas;
}

// A plain text as the program stores it: rich text, accents as \uN escapes.
QString asRtf(const QString& plain)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Arial;}} \\f0\\fs20 ");
    for (QChar c : plain) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            rtf += QLatin1Char('\\') + c;
        else if (c.unicode() > 127)
            rtf += QStringLiteral("\\u%1?").arg(short(c.unicode()));
        else
            rtf += c;
    }
    return rtf + QLatin1Char('}');
}

// The idea's keys: its first ten distinct words of five letters or more.
QStringList keysOf(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("\\w{5,}"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList keys;
    for (auto it = word.globalMatch(text); it.hasNext() && keys.size() < kKeysPerIdea;) {
        const QString k = it.next().captured().toUpper().left(24);
        if (!keys.contains(k))
            keys << k;
    }
    return keys;
}

struct OpeningTime {
    double seconds = 0;
    double cpuSeconds = 0; // the program's processor time, whatever else the machine does
};

// Opens the base, timed; a base that does not open ends the benchmark.
OpeningTime openTimed(IdeaBase& base)
{
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpu = std::clock();
    if (!base.openIdeaBase())
        qFatal("base impossible à ouvrir");
    return {timer.nsecsElapsed() / 1e9, double(std::clock() - cpu) / CLOCKS_PER_SEC};
}

void bindText(sqlite3_stmt* st, int position, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(st, position, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void step(sqlite3_stmt* st, sqlite3* db)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        qFatal("SQLite : %s", sqlite3_errmsg(db));
    sqlite3_reset(st);
}

struct WordBase {
    QTemporaryDir dir;
    QuietBase quiet{dir.path(), dir.filePath(QStringLiteral("profile.ini"))};
    std::map<QString, int> keyCounts;
    std::map<QString, int> wordIdeas; // how many ideas hold each word (folded)
    QString tenKeyIdea;
    OpeningTime index; // the first opening, which writes the index
    QString anchorDir = dir.filePath(QStringLiteral("textes"));

    WordBase()
    {
        const std::vector<CorpusIdea> ideas = corpus();
        const QString file = dir.filePath(QStringLiteral("IDEES.MDB"));
        if (!quiet.stack.createStandardBase(file))
            qFatal("base impossible à créer");
        fill(file, ideas);
        index = openTimed(quiet.base);
        quiet.base.refreshIdeaCount();
    }

    void fill(const QString& file, const std::vector<CorpusIdea>& ideas)
    {
        sqlite3* db = nullptr;
        sqlite3_open(file.toUtf8().constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* idea = nullptr;
        sqlite3_stmt* key = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO \"Idée\" (Cluq, Titre, Texte, Analyse, DteMaj, DteCre, Protection) "
                               "VALUES (?, ?, ?, ?, 45000, 45000, 0)", -1, &idea, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO Analyse (Clef, Cluq) VALUES (?, ?)", -1, &key, nullptr);
        QDir().mkpath(anchorDir);
        for (std::size_t i = 0; i < ideas.size(); ++i) {
            const QString cluq = QString::number(0x100000 + int(i), 16).toUpper();
            const QStringList keys = keysOf(ideas[i].text);
            if (keys.size() == kKeysPerIdea && tenKeyIdea.isEmpty() && i > ideas.size() / 2)
                tenKeyIdea = cluq;
            bindText(idea, 1, cluq);
            bindText(idea, 2, asRtf(ideas[i].title));
            bindText(idea, 3, asRtf(ideas[i].text));
            bindText(idea, 4, keys.isEmpty() ? QStringLiteral("???") : keys.join(QLatin1Char(' ')));
            step(idea, db);
            for (const QString& k : keys) {
                bindText(key, 1, k);
                bindText(key, 2, cluq);
                step(key, db);
                ++keyCounts[k];
            }
            countWords(ideas[i].text);
            QFile plain(QDir(anchorDir).filePath(cluq + QStringLiteral(".txt")));
            if (plain.open(QIODevice::WriteOnly))
                plain.write(ideas[i].text.toUtf8());
        }
        sqlite3_finalize(idea);
        sqlite3_finalize(key);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    void countWords(const QString& text)
    {
        static const QRegularExpression word(QStringLiteral("\\w{6,}"), QRegularExpression::UseUnicodePropertiesOption);
        std::set<QString> seen;
        for (auto it = word.globalMatch(text); it.hasNext();)
            seen.insert(foldForSearch(it.next().captured()));
        for (const QString& w : seen)
            ++wordIdeas[w];
    }

    // A word held by about 1% of the ideas.
    QString wordOfOnePercent() const { return ofOnePercent(wordIdeas); }
    // A key of about 1% of the ideas.
    QString keyOfOnePercent() const { return ofOnePercent(keyCounts); }

    static QString ofOnePercent(const std::map<QString, int>& counts)
    {
        const int target = kIdeas / 100;
        QString best;
        for (const auto& [w, n] : counts)
            if (best.isEmpty() || std::abs(n - target) < std::abs(counts.at(best) - target))
                best = w;
        return best;
    }
};

WordBase& wordBase()
{
    static WordBase b;
    return b;
}

void BM_IndexWriteAtFirstOpening(benchmark::State& state)
{
    WordBase& b = wordBase();
    for (auto _ : state)
        state.SetIterationTime(b.index.seconds);
    state.counters["ideas"] = kIdeas;
    state.counters["cpu_s"] = b.index.cpuSeconds;
}
BENCHMARK(BM_IndexWriteAtFirstOpening)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The same base copied to the benchmark's server (without its index), then
// opened there: the server's index is written at this first opening.
void BM_IndexWriteAtFirstOpeningOnServer(benchmark::State& state)
{
    WordBase& b = wordBase();
    const ServerCopy copy(b.dir.filePath(QStringLiteral("IDEES.MDB")));
    QTemporaryDir dir;
    QuietBase quiet(dir.path(), dir.filePath(QStringLiteral("profile.ini")));
    if (!chooseEngine(state, quiet, copy))
        return;
    for (auto _ : state) {
        const OpeningTime opening = openTimed(quiet.base);
        state.SetIterationTime(opening.seconds);
        state.counters["cpu_s"] = opening.cpuSeconds;
    }
    state.counters["ideas"] = kIdeas;
}
BENCHMARK(BM_IndexWriteAtFirstOpeningOnServer)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstStageOfAWordInOnePercent(benchmark::State& state)
{
    WordBase& b = wordBase();
    WordSearchSettings s;
    s.findText = b.wordOfOnePercent();
    const FirstStage stage = WordSearchQuery::build(s, b.quiet.base, QStringLiteral("Idée.Cluq"), {}, {});
    QStringList found;
    for (auto _ : state)
        SelectionQuery(*b.quiet.base.database(), b.quiet.base.errors(), b.quiet.base.status())
            .run(stage.sql, found, SortOrder().expression());
    state.counters["ideas"] = found.size();
    state.SetLabel(s.findText.toStdString());
}
BENCHMARK(BM_FirstStageOfAWordInOnePercent)->Unit(benchmark::kMillisecond);

// The anchor: grep over one plain-text file per idea, letter case ignored.
void BM_AnchorGrepOverOneFilePerIdea(benchmark::State& state)
{
    WordBase& b = wordBase();
    const QString word = b.wordOfOnePercent();
    int files = 0;
    for (auto _ : state) {
        QProcess grep;
        grep.start(QStringLiteral("grep"), {QStringLiteral("-ril"), word, b.anchorDir});
        grep.waitForFinished(-1);
        files = int(grep.readAllStandardOutput().count('\n'));
    }
    state.counters["ideas"] = files;
    state.SetLabel(word.toStdString());
}
BENCHMARK(BM_AnchorGrepOverOneFilePerIdea)->Unit(benchmark::kMillisecond);

void BM_SaveWithItsIndexEntry(benchmark::State& state)
{
    WordBase& b = wordBase();
    Database& db = *b.quiet.base.database();
    int i = 0;
    for (auto _ : state) {
        TransactionGuard transaction(db);
        db.execute(QStringLiteral("PARAMETERS x Text, c Text; UPDATE Idée SET Texte = x WHERE Cluq = c"),
                   {asRtf(QStringLiteral("Une idée réécrite, numéro %1, avec été et Noël.").arg(i)),
                    QString::number(0x100000 + (i * 7919) % kIdeas, 16).toUpper()});
        transaction.commit();
        ++i;
    }
}
BENCHMARK(BM_SaveWithItsIndexEntry)->Unit(benchmark::kMillisecond);

void BM_FindSimilarOfAnIdeaOfTenKeys(benchmark::State& state)
{
    WordBase& b = wordBase();
    auto row = b.quiet.base.database()->openSnapshot(
        QStringLiteral("PARAMETERS c Text; SELECT Analyse FROM Idée WHERE Cluq = c"), {b.tenKeyIdea});
    const QString source = row->value(0).toString();
    SimilarIdeas similar(b.quiet.base, b.quiet.base.errors(), [&b](const QString& k) {
        const auto it = b.keyCounts.find(k);
        return it == b.keyCounts.end() ? 0 : it->second;
    });
    QStringList found;
    for (auto _ : state)
        found = similar.findSimilar(source, b.tenKeyIdea, SimilaritySettings{});
    state.counters["listed"] = found.size();
    state.counters["candidates"] = int(similar.ranked().size());
}
BENCHMARK(BM_FindSimilarOfAnIdeaOfTenKeys)->Unit(benchmark::kMillisecond);

// The opening of the base as the program's start makes it, its index written
// and current: nothing of the index is written again.
void BM_OpeningWithACurrentIndex(benchmark::State& state)
{
    WordBase& b = wordBase();
    for (auto _ : state) {
        b.quiet.base.closeIdeaBase();
        const OpeningTime opening = openTimed(b.quiet.base);
        state.SetIterationTime(opening.seconds);
        state.counters["cpu_s"] = opening.cpuSeconds;
    }
    state.counters["ideas"] = kIdeas;
}
BENCHMARK(BM_OpeningWithACurrentIndex)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

struct CliRun {
    double seconds = 0;
    int lines = 0;
};

// velarin-cli run as a person runs it: a whole program that opens the base,
// answers and closes it.
CliRun runCli(const QStringList& args)
{
    QProcess cli;
    QElapsedTimer timer;
    timer.start();
    cli.start(QStringLiteral(VELARIN_CLI), args);
    if (!cli.waitForFinished(-1) || cli.exitCode() != 0)
        qFatal("velarin-cli %s : %s", qPrintable(args.join(QLatin1Char(' '))), cli.readAllStandardError().constData());
    return {timer.nsecsElapsed() / 1e9, int(cli.readAllStandardOutput().count('\n'))};
}

// `search --key` on the base of the benchmarks, for a key of about 1% of the ideas.
QStringList keySearchArgs(WordBase& b)
{
    return {QStringLiteral("search"), b.dir.path(), QStringLiteral("--key"), b.keyOfOnePercent()};
}

// `find` twice in a row on the base left by the benchmarks above (closed
// first: the command opens it as another program would): the second is timed,
// the first is given as first_s.  A `search --key` run just after each pair
// gives key_s and the ratio of the second `find` to it, measured under the
// same load of the machine.
void BM_CliFindSecondOfTwo(benchmark::State& state)
{
    WordBase& b = wordBase();
    b.quiet.base.closeIdeaBase();
    const QStringList args{QStringLiteral("find"), b.dir.path(), b.wordOfOnePercent()};
    double keySeconds = 0;
    double ratios = 0;
    for (auto _ : state) {
        const CliRun first = runCli(args);
        const CliRun second = runCli(args);
        const CliRun key = runCli(keySearchArgs(b));
        state.SetIterationTime(second.seconds);
        state.counters["first_s"] = first.seconds;
        state.counters["lines"] = second.lines;
        keySeconds += key.seconds;
        ratios += second.seconds / key.seconds;
    }
    state.counters["key_s"] = benchmark::Counter(keySeconds, benchmark::Counter::kAvgIterations);
    state.counters["ratio_to_key"] = benchmark::Counter(ratios, benchmark::Counter::kAvgIterations);
    state.SetLabel(b.wordOfOnePercent().toStdString());
}
BENCHMARK(BM_CliFindSecondOfTwo)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The yardstick of the one above: `search --key` on the same base.
void BM_CliSearchByKey(benchmark::State& state)
{
    WordBase& b = wordBase();
    b.quiet.base.closeIdeaBase();
    for (auto _ : state) {
        const CliRun run = runCli(keySearchArgs(b));
        state.SetIterationTime(run.seconds);
        state.counters["lines"] = run.lines;
    }
    state.SetLabel(b.keyOfOnePercent().toStdString());
}
BENCHMARK(BM_CliSearchByKey)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
