#include "core/storage/PlainTextIndex.h"

#include "core/richtext/RtfToText.h"
#include "core/search/WordSearchText.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/DbError.h"
#include "core/storage/SqliteDatabase.h"
#include "core/storage/TransactionGuard.h"
#include "core/storage/pg/PgDatabase.h"
#include "core/storage/pg/PgPlainTextIndex.h"

#include <sqlite3.h>

namespace velarin {

namespace {

// Entries are brought up to date this many ideas at a time, each lot in its
// own transaction, between two looks at the progress window's cancel button.
constexpr int kLot = 2000;
constexpr int kTrigram = 3;

QString argText(sqlite3_value* v)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return bytes ? QString::fromUtf8(bytes, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void plainTextFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, PlainTextIndex::plainText(argText(argv[0])));
}

void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, foldForSearch(argText(argv[0])));
}

void containsFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const WordMatchOptions options{sqlite3_value_int(argv[2]) != 0, sqlite3_value_int(argv[3]) != 0};
    sqlite3_result_int(ctx, findOccurrence(argText(argv[0]), argText(argv[1]), 0, options) >= 0 ? 1 : 0);
}

// The folded index keeps no copy of the text (SYSTexteBrut has it), nor the
// positions of the trigrams: it only tells which ideas hold them all, and the
// plain text confirms each one.  Changing these arguments rebuilds the index
// of every base at its next opening.
const char* const kFoldedLayout =
    "fts5(Titre, Texte, tokenize = 'trigram', detail = none, columnsize = 0, content = '')";

// Writing every entry at once leaves the index's pieces to be merged in larger
// batches than the default: fewer merges, for searches that stay immediate.
const char* const kFoldedMerging = "INSERT INTO SYSTexteIdx (SYSTexteIdx, rank) VALUES ('automerge', 16);"
                                   "INSERT INTO SYSTexteIdx (SYSTexteIdx, rank) VALUES ('crisismerge', 64);";

// Removes the entries of the identifiers of `ids` (an SQL list or selection):
// a contentless index forgets a row given the values it was written with.
QString removeEntriesSql(const QString& ids)
{
    return QStringLiteral("INSERT INTO SYSTexteIdx (SYSTexteIdx, rowid, Titre, Texte) "
                          "SELECT 'delete', Num, velarin_plie(Titre), velarin_plie(Texte) FROM SYSTexteBrut WHERE Cluq IN (%1);"
                          "DELETE FROM SYSTexteBrut WHERE Cluq IN (%1);")
        .arg(ids);
}

// Writes the entries of the ideas whose identifiers are in `ids`, which are no longer pending.
QString addEntriesSql(const QString& ids)
{
    return QStringLiteral("INSERT INTO SYSTexteBrut (Cluq, Titre, Texte) "
                          "SELECT Cluq, velarin_texte(Titre), velarin_texte(Texte) FROM \"Idée\" WHERE Cluq IN (%1);"
                          "INSERT INTO SYSTexteIdx (rowid, Titre, Texte) "
                          "SELECT Num, velarin_plie(Titre), velarin_plie(Texte) FROM SYSTexteBrut WHERE Cluq IN (%1);"
                          "DELETE FROM SYSTexteAFaire WHERE Cluq IN (%1);")
        .arg(ids);
}

QString refreshEntriesSql(const QString& ids)
{
    return removeEntriesSql(ids) + addEntriesSql(ids);
}

// Stored in the base: what any program changes is marked pending.
const char* const kPendingTriggers =
    "CREATE TRIGGER IF NOT EXISTS SYSTexteAjout BEFORE INSERT ON \"Idée\" BEGIN "
    "INSERT OR IGNORE INTO SYSTexteAFaire (Cluq) VALUES (new.Cluq); END;"
    "CREATE TRIGGER IF NOT EXISTS SYSTexteChange BEFORE UPDATE OF Cluq, Titre, Texte ON \"Idée\" BEGIN "
    "INSERT OR IGNORE INTO SYSTexteAFaire (Cluq) VALUES (old.Cluq);"
    "INSERT OR IGNORE INTO SYSTexteAFaire (Cluq) VALUES (new.Cluq); END;"
    "CREATE TRIGGER IF NOT EXISTS SYSTexteRetrait BEFORE DELETE ON \"Idée\" BEGIN "
    "INSERT OR IGNORE INTO SYSTexteAFaire (Cluq) VALUES (old.Cluq); END;";

} // namespace

QString PlainTextIndex::matchAllTrigrams(const QString& folded)
{
    const QList<uint> chars = folded.toUcs4();
    QStringList trigrams;
    for (qsizetype i = 0; i + kTrigram <= chars.size(); ++i) {
        QString trigram = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData() + i), kTrigram);
        trigram.replace(QLatin1Char('"'), QLatin1String("\"\""));
        trigram = QLatin1Char('"') + trigram + QLatin1Char('"');
        if (!trigrams.contains(trigram))
            trigrams << trigram;
    }
    return trigrams.join(QLatin1String(" AND "));
}

QString PlainTextIndex::plainText(const QString& rtf)
{
    QString text = RtfToText(rtf);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

void PlainTextIndex::registerFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "velarin_texte", 1, flags, nullptr, plainTextFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "velarin_plie", 1, flags, nullptr, foldFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "velarin_mot", 4, flags, nullptr, containsFunction, nullptr, nullptr, nullptr);
}

void PlainTextIndex::exec(const QString& sql)
{
    auto* sqlite = dynamic_cast<SqliteDatabase*>(&m_db);
    if (!sqlite)
        throw DbError(DbErr::kObjectInvalid, QStringLiteral("L'index des mots demande une base SQLite."));
    sqlite->connection().exec(sql);
    sqlite->noteWrite();
}

long long PlainTextIndex::count(const QString& sql)
{
    auto* sqlite = dynamic_cast<SqliteDatabase*>(&m_db);
    return sqlite ? sqlite->connection().queryInt(sql) : 0;
}

QString PlainTextIndex::candidates(const QString& folded)
{
    if (dynamic_cast<PgDatabase*>(&m_db))
        return PgPlainTextIndex::candidates(folded);
    return QStringLiteral("Num IN (SELECT rowid FROM SYSTexteIdx WHERE SYSTexteIdx MATCH '%1')")
        .arg(matchAllTrigrams(folded).replace(QLatin1Char('\''), QLatin1String("''")));
}

bool PlainTextIndex::isCurrent()
{
    if (auto* server = dynamic_cast<PgDatabase*>(&m_db))
        return PgPlainTextIndex(*server).isCurrent();
    if (count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'SYSTexteAFaire'")) == 0)
        return false;
    return count(QStringLiteral("SELECT count(*) FROM SYSTexteAFaire")) == 0;
}

bool PlainTextIndex::createTables()
{
    TransactionGuard transaction(m_db);
    const bool sameLayout = count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'SYSTexteIdx' AND sql LIKE '%%1'")
                                      .arg(QString::fromUtf8(kFoldedLayout).replace(QLatin1Char('\''), QLatin1String("''"))))
        > 0;
    if (!sameLayout)
        exec(QStringLiteral("DROP TABLE IF EXISTS SYSTexteIdx; CREATE VIRTUAL TABLE SYSTexteIdx USING %1;")
                 .arg(QString::fromUtf8(kFoldedLayout))
             + QString::fromUtf8(kFoldedMerging));
    exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS SYSTexteBrut (Num INTEGER PRIMARY KEY, Cluq TEXT, Titre TEXT, Texte TEXT);"
        "CREATE INDEX IF NOT EXISTS SYSTexteBrutCluq ON SYSTexteBrut (Cluq);"
        "CREATE TABLE IF NOT EXISTS SYSTexteAFaire (Cluq TEXT PRIMARY KEY);"));
    exec(QString::fromUtf8(kPendingTriggers));
    transaction.commit();
    return sameLayout;
}

void PlainTextIndex::installConnectionTriggers()
{
    exec(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS velarin_texte_ajout AFTER INSERT ON \"Idée\" BEGIN %1 END;"
                        "CREATE TEMP TRIGGER IF NOT EXISTS velarin_texte_change AFTER UPDATE OF Cluq, Titre, Texte "
                        "ON \"Idée\" BEGIN %2 END;"
                        "CREATE TEMP TRIGGER IF NOT EXISTS velarin_texte_retrait AFTER DELETE ON \"Idée\" BEGIN %3 "
                        "DELETE FROM SYSTexteAFaire WHERE Cluq = old.Cluq; END;")
             .arg(refreshEntriesSql(QStringLiteral("new.Cluq")),
                  refreshEntriesSql(QStringLiteral("old.Cluq, new.Cluq")),
                  removeEntriesSql(QStringLiteral("old.Cluq"))));
}

void PlainTextIndex::attach(StatusIndicator& status)
{
    if (auto* server = dynamic_cast<PgDatabase*>(&m_db))
        return PgPlainTextIndex(*server).attach(status);
    const bool existed = count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'SYSTexteAFaire'")) > 0;
    const bool sameLayout = createTables();
    installConnectionTriggers();
    const bool complete = existed && sameLayout
        && count(QStringLiteral("SELECT count(*) FROM \"Idée\"")) == count(QStringLiteral("SELECT count(*) FROM SYSTexteBrut"));
    if (!complete)
        rebuild(status);
    else
        refreshPending(status);
}

void PlainTextIndex::rebuild(StatusIndicator& status)
{
    if (auto* server = dynamic_cast<PgDatabase*>(&m_db))
        return PgPlainTextIndex(*server).rebuild(status);
    {
        TransactionGuard transaction(m_db);
        exec(QStringLiteral("INSERT INTO SYSTexteIdx (SYSTexteIdx) VALUES ('delete-all'); DELETE FROM SYSTexteBrut; DELETE FROM SYSTexteAFaire;"
                            "INSERT OR IGNORE INTO SYSTexteAFaire (Cluq) SELECT Cluq FROM \"Idée\";"));
        transaction.commit();
    }
    refreshPending(status);
}

bool PlainTextIndex::refreshPending(StatusIndicator& status)
{
    exec(QStringLiteral("DELETE FROM SYSTexteAFaire WHERE Cluq IS NULL"));
    const long long total = count(QStringLiteral("SELECT count(*) FROM SYSTexteAFaire"));
    if (total == 0)
        return true;
    exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS velarin_lot (Cluq TEXT PRIMARY KEY)"));
    const QString ids = QStringLiteral("SELECT Cluq FROM temp.velarin_lot");
    status.beginCancellable(QStringLiteral("Mise à jour de l'index des mots"));
    bool cancelled = false;
    for (long long done = 0; !cancelled; done += kLot) {
        status.setCancellableText(QStringLiteral("Mise à jour de l'index des mots: %1 / %2").arg(qMin(done, total)).arg(total));
        if (status.cancelRequested()) {
            cancelled = true;
            break;
        }
        TransactionGuard transaction(m_db);
        exec(QStringLiteral("DELETE FROM temp.velarin_lot;"
                            "INSERT INTO temp.velarin_lot SELECT Cluq FROM SYSTexteAFaire LIMIT %1;").arg(kLot));
        if (count(QStringLiteral("SELECT count(*) FROM temp.velarin_lot")) == 0)
            break;
        exec(refreshEntriesSql(ids));
        transaction.commit();
    }
    status.endCancellable();
    return !cancelled;
}

} // namespace velarin
