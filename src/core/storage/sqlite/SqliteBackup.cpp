#include "core/storage/sqlite/SqliteBackup.h"

#include "core/storage/DbError.h"
#include "core/storage/sqlite/SqliteDatabase.h"
#include "core/storage/sqlite/SqliteErrors.h"

#include <sqlite3.h>

namespace velarin {

namespace {

// Pages copied between two progress reports (16 MB of 4 kB pages).
constexpr int kPagesPerStep = 4096;

SqliteDatabase& sqliteBase(Database& db)
{
    auto* sqlite = dynamic_cast<SqliteDatabase*>(&db);
    if (!sqlite)
        throw DbError(DbErr::kGeneric, QStringLiteral("Cette base n'est pas un fichier : sa copie en ligne est impossible."));
    return *sqlite;
}

// A read transaction held on the source for the whole copy: every step reads
// the base as it was at the first one, while other programs go on writing
// (into the log, in write-ahead mode).  Inside a transaction of the program
// the copy reads what that transaction reads.
class ReadHold {
public:
    explicit ReadHold(SqliteConnection& c) : m_c(c), m_own(sqlite3_get_autocommit(c.handle()) != 0)
    {
        if (!m_own)
            return;
        m_c.exec(QStringLiteral("BEGIN"));
        m_c.queryInt(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    }
    ~ReadHold()
    {
        if (m_own)
            sqlite3_exec(m_c.handle(), "COMMIT", nullptr, nullptr, nullptr);
    }
    ReadHold(const ReadHold&) = delete;
    ReadHold& operator=(const ReadHold&) = delete;

private:
    SqliteConnection& m_c;
    bool m_own;
};

void copyPages(sqlite3* source, SqliteConnection& target, const SqliteBackup::Step& step)
{
    sqlite3_backup* backup = sqlite3_backup_init(target.handle(), "main", source, "main");
    if (!backup)
        throw sqliteError(target.handle(), sqlite3_errcode(target.handle()));
    int rc = SQLITE_OK;
    bool stopped = false;
    while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        const int total = sqlite3_backup_pagecount(backup);
        const int done = total - sqlite3_backup_remaining(backup);
        if (rc != SQLITE_DONE && step && !step(total > 0 ? done * 100 / total : 0)) {
            stopped = true;
            break;
        }
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(20);
    }
    sqlite3_backup_finish(backup);
    if (stopped)
        throw DbError(DbErr::kInterrupted, QStringLiteral("La copie de la base a été interrompue."));
    if (rc != SQLITE_DONE)
        throw sqliteError(target.handle(), rc);
}

} // namespace

bool SqliteBackup::isFile(Database& db) { return dynamic_cast<SqliteDatabase*>(&db) != nullptr; }

void SqliteBackup::copyOpenBase(Database& db, const QString& target, const Step& step)
{
    SqliteConnection& source = sqliteBase(db).connection();
    SqliteConnection copy(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The copy is checked and synced as a whole before it counts: no journal
    // of its own is needed while it is written.
    copy.exec(QStringLiteral("PRAGMA journal_mode = OFF"));
    copy.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    {
        const ReadHold hold(source);
        copyPages(source.handle(), copy, step);

    }
    copy.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    // Nobody edits a row of the copy: the locks of the programs at work stay behind.
    if (copy.queryInt(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'MSysLocks'")) > 0)
        copy.exec(QStringLiteral("DELETE FROM MSysLocks"));
}

qint64 SqliteBackup::rowsWritten(Database& db)
{
    auto* sqlite = dynamic_cast<SqliteDatabase*>(&db);
    return sqlite ? sqlite3_total_changes64(sqlite->connection().handle()) : -1;
}

} // namespace velarin
