// Finding ideas in a base of VELARIN_BENCH_IDEAS ideas (100,000 by default): the
// key row for a key carried by 1% of the ideas (1,000 by default), the key
// pattern PAR*, the 512 rows of a full list grid (plain text of their titles
// and texts included), and every idea listed in the French order of the titles.  The base is built once, in the temporary directory, and
// kept for later runs.  Each runs on the base file (argument 0) and on its
// copy on a server (argument 1) when one is named (see BothEngines).
#include "core/search/KeySearch.h"
#include "support/BothEngines.h"
#include "support/GeneratedBase.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace velarin;
using namespace velarin::bench;

namespace {

const int kIdeas = benchIdeaCount();
constexpr int kKeysPerIdea = 6;

const QStringList kWords = QStringLiteral(
    "idée texte plan recherche clef analyse liste date titre base fichier mot phrase paragraphe "
    "histoire science langue ville pays route voyage livre revue auteur lecture écriture mémoire "
    "travail projet réunion compte rendu décision question réponse exemple méthode résultat")
                               .split(QLatin1Char(' '));

// A vocabulary of 5,000 keys, 20 of which begin with PAR.
QStringList vocabulary()
{
    QStringList keys;
    for (int i = 0; i < 20; ++i)
        keys << QStringLiteral("PAR%1").arg(QChar(u'A' + i)) + QStringLiteral("TIR");
    QRandomGenerator random(7);
    while (keys.size() < 5000) {
        QString key;
        for (int n = 0; n < 7; ++n)
            key += QChar(u'A' + random.bounded(26));
        if (!key.startsWith(QLatin1String("PAR")) && key != QLatin1String("MILLE"))
            keys << key;
    }
    return keys;
}

QString words(QRandomGenerator& random, int count)
{
    QStringList text;
    for (int i = 0; i < count; ++i)
        text << kWords[random.bounded(static_cast<int>(kWords.size()))];
    return text.join(QLatin1Char(' '));
}

void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        qFatal("SQLite : %s", sqlite3_errmsg(db));
}

void bindText(sqlite3_stmt* st, int position, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(st, position, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// Fills the rows straight through SQLite: the base file is an ordinary SQLite database.
void fillBase(const QString& file)
{
    sqlite3* db = nullptr;
    check(sqlite3_open(file.toUtf8().constData(), &db), db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* idea = nullptr;
    sqlite3_stmt* key = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO \"Idée\" (Cluq, Titre, Texte, Analyse, DteMaj, DteCre, Domaine, Protection) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, 0)", -1, &idea, nullptr), db);
    check(sqlite3_prepare_v2(db, "INSERT INTO Analyse (Clef, Cluq) VALUES (?, ?)", -1, &key, nullptr), db);
    const QStringList keys = vocabulary();
    QRandomGenerator random(11);
    for (int i = 0; i < kIdeas; ++i) {
        const QString cluq = QString::number(0x100000 + i, 16).toUpper();
        QStringList ideaKeys;
        if (i % 100 == 0)
            ideaKeys << QStringLiteral("MILLE");
        while (ideaKeys.size() < kKeysPerIdea)
            ideaKeys << keys[random.bounded(static_cast<int>(keys.size()))];
        bindText(idea, 1, cluq);
        bindText(idea, 2, QStringLiteral("{\\rtf1\\ansi {\\b %1} n\\'b0 %2}").arg(words(random, 6)).arg(i));
        bindText(idea, 3, QStringLiteral("{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Arial;}} \\f0\\fs20 %1\\par %2\\par {\\i %3}}")
                              .arg(words(random, 40), words(random, 40), words(random, 20)));
        bindText(idea, 4, ideaKeys.join(QLatin1Char(' ')));
        sqlite3_bind_double(idea, 5, 35000.0 + i * 0.07);
        sqlite3_bind_double(idea, 6, 35000.0 + i * 0.07);
        bindText(idea, 7, i % 3 == 0 ? QStringLiteral("HISTOIRE") : QStringLiteral("SCIENCE"));
        check(sqlite3_step(idea), db);
        sqlite3_reset(idea);
        for (const QString& k : ideaKeys) {
            bindText(key, 1, k);
            bindText(key, 2, cluq);
            check(sqlite3_step(key), db);
            sqlite3_reset(key);
        }
    }
    sqlite3_finalize(idea);
    sqlite3_finalize(key);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

QString searchDirectory()
{
    return QDir::temp().filePath(QStringLiteral("velarin-bench-search-%1").arg(kIdeas));
}

QString searchFile()
{
    const QString directory = searchDirectory();
    QDir().mkpath(directory);
    const QString file = QDir(directory).filePath(QStringLiteral("IDEES.MDB"));
    if (!QFile::exists(file)) {
        QuietBase maker(directory, QDir::temp().filePath(QStringLiteral("velarin-bench-profile.ini")));
        if (!maker.stack.createStandardBase(file))
            qFatal("base impossible à créer");
        fillBase(file);
    }
    return file;
}

// The copy of the base on the server, made once.
const ServerCopy& serverCopy()
{
    static const ServerCopy copy(searchFile());
    return copy;
}

struct SearchBase {
    QuietBase quiet{searchDirectory(), QDir::temp().filePath(QStringLiteral("velarin-bench-profile.ini"))};
    SelectionList list{quiet.base, {}};
    KeySearch search{quiet.base, list, quiet.settings};

    explicit SearchBase(benchmark::State& state)
    {
        searchFile();
        if (!chooseEngine(state, quiet, serverCopy()))
            qFatal("moteur impossible à choisir");
        if (!quiet.base.openIdeaBase() || !search.load(false))
            qFatal("base impossible à ouvrir");
    }
};

// The base open on the engine that the benchmark's argument names; null, with
// the benchmark skipped, when it is not there.
SearchBase* searchBase(benchmark::State& state)
{
    const ServerCopy& copy = serverCopy(); // dropped after the bases open on it are closed
    static std::unique_ptr<SearchBase> opened[2];
    if (!serverPresent(state, copy))
        return nullptr;
    auto& b = opened[onServer(state) ? 1 : 0];
    if (!b)
        b = std::make_unique<SearchBase>(state);
    return b.get();
}

void searchKey(benchmark::State& state, const QString& key)
{
    SearchBase* b = searchBase(state);
    if (!b)
        return;
    int count = 0;
    for (auto _ : state) {
        b->search.validateKey(0, key);
        count = b->search.row(0).results.size();
    }
    state.counters["ideas"] = count;
}

void BM_KeyRowOfAThousandIdeas(benchmark::State& state) { searchKey(state, QStringLiteral("MILLE")); }
BENCHMARK(BM_KeyRowOfAThousandIdeas)->Apply(onBothEngines)->Unit(benchmark::kMillisecond);

void BM_KeyPatternPAR(benchmark::State& state) { searchKey(state, QStringLiteral("PAR*")); }
BENCHMARK(BM_KeyPatternPAR)->Apply(onBothEngines)->Unit(benchmark::kMillisecond);

void BM_FillGridOf512Rows(benchmark::State& state)
{
    SearchBase* found = searchBase(state);
    if (!found)
        return;
    SearchBase& b = *found;
    b.list.selection().clear();
    for (int i = 0; i < SelectionList::kMaxShown; ++i)
        b.list.selection() << QString::number(0x100000 + i * 97, 16).toUpper();
    for (auto _ : state)
        b.list.showSelection();
    state.counters["rows"] = b.list.grid().count();
}
BENCHMARK(BM_FillGridOf512Rows)->Apply(onBothEngines)->Unit(benchmark::kMillisecond);

void BM_ListAllByTitle(benchmark::State& state)
{
    SearchBase* found = searchBase(state);
    if (!found)
        return;
    SearchBase& b = *found;
    b.list.sortOrder().choose(SortOrder::Field::Title);
    int count = 0;
    for (auto _ : state)
        count = b.list.runQuery(QStringLiteral("SELECT Cluq FROM Idée WHERE Analyse <> 'IDEE'")); // names IDEE: sorted
    state.counters["ideas"] = count;
    if (count == 0)
        state.SkipWithError("aucune idée listée : la requête a échoué");
}
BENCHMARK(BM_ListAllByTitle)->Apply(onBothEngines)->Unit(benchmark::kMillisecond);

} // namespace
