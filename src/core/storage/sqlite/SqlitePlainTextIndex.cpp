#include "core/storage/sqlite/SqlitePlainTextIndex.h"

#include "core/search/WordSearchText.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/DbError.h"
#include "core/storage/sqlite/SqliteDatabase.h"
#include "core/storage/TransactionGuard.h"

#include <QLockFile>
#include <sqlite3.h>

namespace velarin {

namespace {

// Entries are brought up to date this many ideas at a time, each lot in its
// own transaction, between two looks at the progress window's cancel button.
constexpr int kLot = 2000;
// The layout of the index and the folding of its texts: an index written with
// another version is written anew at the next opening.
constexpr int kVersion = 2;
// A program writing the index takes the lock file beside the base; the lock of
// a program stopped on another computer is taken over after this time.
constexpr int kStaleWriterMs = 3600 * 1000;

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
    // The full-text index reads a text up to its first NUL character: the
    // index is given a space in its place, so that what follows is found.
    resultText(ctx, foldForSearch(argText(argv[0])).replace(QChar(0), QLatin1Char(' ')));
}

void containsFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const WordMatchOptions options{sqlite3_value_int(argv[2]) != 0, sqlite3_value_int(argv[3]) != 0};
    sqlite3_result_int(ctx, findOccurrence(argText(argv[0]), argText(argv[1]), 0, options) >= 0 ? 1 : 0);
}

// The folded index keeps no copy of the text (SYSTexteBrut has it), nor the
// positions of the trigrams: it only tells which ideas hold them all, and the
// plain text confirms each one.  An index written with other arguments is
// written anew at the next opening.
const char* const kFoldedLayout =
    "fts5(Titre, Texte, tokenize = 'trigram', detail = none, columnsize = 0, content = '')";

// The statement that creates the folded index, as the base keeps it.
QString foldedTableSql()
{
    return QStringLiteral("CREATE VIRTUAL TABLE SYSTexteIdx USING ") + QString::fromUtf8(kFoldedLayout);
}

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

QString SqlitePlainTextIndex::matchAllTrigrams(const QString& folded)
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

void SqlitePlainTextIndex::registerFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "velarin_texte", 1, flags, nullptr, plainTextFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "velarin_plie", 1, flags, nullptr, foldFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "velarin_mot", 4, flags, nullptr, containsFunction, nullptr, nullptr, nullptr);
}

void SqlitePlainTextIndex::exec(const QString& sql)
{
    m_db.connection().exec(sql);
    m_db.noteWrite();
}

long long SqlitePlainTextIndex::count(const QString& sql)
{
    return m_db.connection().queryInt(sql);
}

QString SqlitePlainTextIndex::trigramCandidates(const QString& folded, QList<FieldValue>&)
{
    return QStringLiteral("Num IN (SELECT rowid FROM SYSTexteIdx WHERE SYSTexteIdx MATCH '%1')")
        .arg(matchAllTrigrams(folded).replace(QLatin1Char('\''), QLatin1String("''")));
}

bool SqlitePlainTextIndex::isCurrent()
{
    return isSetUp() && count(QStringLiteral("SELECT count(*) FROM SYSTexteAFaire")) == 0 && holdsEveryIdea();
}

bool SqlitePlainTextIndex::isSetUp()
{
    const long long tables = count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                                                  "('SYSTexteIdx', 'SYSTexteBrut', 'SYSTexteAFaire', 'SYSTexteVersion')"));
    return tables == 4 && count(QStringLiteral("SELECT max(Version) FROM SYSTexteVersion")) == kVersion
           && m_db.connection().queryText(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'SYSTexteIdx'"))
                  == foldedTableSql();
}

bool SqlitePlainTextIndex::holdsEveryIdea()
{
    return count(QStringLiteral("SELECT count(*) FROM \"Idée\" WHERE Cluq IS NOT NULL"))
           == count(QStringLiteral("SELECT count(*) FROM SYSTexteBrut"));
}

void SqlitePlainTextIndex::setUp()
{
    TransactionGuard transaction(m_db);
    if (isSetUp())
        return transaction.commit(); // set up by another program meanwhile
    exec(QStringLiteral("DROP TABLE IF EXISTS SYSTexteIdx;") + foldedTableSql() + QLatin1Char(';')
         + QString::fromUtf8(kFoldedMerging));
    exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS SYSTexteBrut (Num INTEGER PRIMARY KEY, Cluq TEXT, Titre TEXT, Texte TEXT);"
        "CREATE INDEX IF NOT EXISTS SYSTexteBrutCluq ON SYSTexteBrut (Cluq);"
        "CREATE TABLE IF NOT EXISTS SYSTexteAFaire (Cluq TEXT PRIMARY KEY);"
        "CREATE TABLE IF NOT EXISTS SYSTexteVersion (Version INTEGER);"
        "DELETE FROM SYSTexteVersion; INSERT INTO SYSTexteVersion (Version) VALUES (%1);").arg(kVersion));
    exec(QString::fromUtf8(kPendingTriggers));
    markEveryIdeaPending();
    transaction.commit();
}

void SqlitePlainTextIndex::markEveryIdeaPending()
{
    exec(QStringLiteral("INSERT INTO SYSTexteIdx (SYSTexteIdx) VALUES ('delete-all'); DELETE FROM SYSTexteBrut;"
                        "INSERT OR IGNORE INTO SYSTexteAFaire (Cluq) SELECT Cluq FROM \"Idée\" WHERE Cluq IS NOT NULL;"));
}

void SqlitePlainTextIndex::installConnectionTriggers()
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

void SqlitePlainTextIndex::attach(StatusIndicator& status)
{
    try {
        bringUpToDate(status);
    } catch (const DbError& e) {
        // Another program kept the base busy: the index is brought up to date
        // by it or at a later opening; searches read the stored texts meanwhile.
        if (e.number() == DbErr::kFileInUse)
            return;
        // An index that cannot be read (copied from a damaged file by a
        // repair) is written anew.
        exec(QStringLiteral("DROP TABLE IF EXISTS SYSTexteIdx; DROP TABLE IF EXISTS SYSTexteVersion;"));
        bringUpToDate(status);
    }
}

void SqlitePlainTextIndex::bringUpToDate(StatusIndicator& status)
{
    if (!isSetUp())
        setUp();
    installConnectionTriggers();
    writeAlone(status, false);
}

void SqlitePlainTextIndex::rebuild(StatusIndicator& status)
{
    if (!isSetUp())
        setUp();
    writeAlone(status, true);
}

void SqlitePlainTextIndex::writeAlone(StatusIndicator& status, bool anew)
{
    // One program at a time writes the index; the others open without waiting for it.
    QLockFile writer(m_db.fileName() + QStringLiteral(".index-mots"));
    writer.setStaleLockTime(kStaleWriterMs);
    if (!writer.tryLock(0) && writer.error() == QLockFile::LockFailedError)
        return;
    if (anew || (count(QStringLiteral("SELECT count(*) FROM SYSTexteAFaire")) == 0 && !holdsEveryIdea())) {
        TransactionGuard transaction(m_db);
        markEveryIdeaPending();
        transaction.commit();
    }
    refreshPending(status);
}

bool SqlitePlainTextIndex::refreshPending(StatusIndicator& status)
{
    const long long total = count(QStringLiteral("SELECT count(*) FROM SYSTexteAFaire"));
    if (total == 0)
        return true;
    exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS velarin_lot (Cluq TEXT PRIMARY KEY)"));
    status.beginCancellable(QStringLiteral("Mise à jour de l'index des mots"));
    bool finished = false;
    try {
        for (long long done = 0; !finished; done += kLot) {
            status.setCancellableText(
                QStringLiteral("Mise à jour de l'index des mots: %1 / %2").arg(qMin(done, total)).arg(total));
            if (status.cancelRequested())
                break;
            finished = !refreshLot();
        }
    } catch (const DbError&) {
        status.endCancellable();
        throw;
    }
    status.endCancellable();
    return finished;
}

bool SqlitePlainTextIndex::refreshLot()
{
    TransactionGuard transaction(m_db);
    exec(QStringLiteral("DELETE FROM SYSTexteAFaire WHERE Cluq IS NULL; DELETE FROM temp.velarin_lot;"
                        "INSERT INTO temp.velarin_lot SELECT Cluq FROM SYSTexteAFaire LIMIT %1;").arg(kLot));
    if (count(QStringLiteral("SELECT count(*) FROM temp.velarin_lot")) == 0)
        return false;
    exec(refreshEntriesSql(QStringLiteral("SELECT Cluq FROM temp.velarin_lot")));
    transaction.commit();
    return true;
}

} // namespace velarin
