#include "core/storage/sqlite/SqliteEngine.h"

#include "core/shell/MountedVolume.h"

#include "core/storage/base/BaseConsistency.h"
#include "core/storage/DbError.h"
#include "core/storage/FrenchOrder.h"
#include "core/storage/jet/JetFunctions.h"
#include "core/storage/sqlite/SqlitePlainTextIndex.h"
#include "core/storage/sqlite/RecordLocks.h"
#include "core/storage/sqlite/SqliteDatabase.h"
#include "core/storage/sqlite/SqliteErrors.h"
#include "core/storage/sqlite/SqliteFiles.h"
#include "core/storage/sqlite/SqliteRepair.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace velarin {

namespace {

constexpr int kBusyTimeoutMs = 3000;
// While opening, a file held by another program is reported quickly.
constexpr int kOpenBusyTimeoutMs = 500;

// Every page of the file is read once, so that damage anywhere in it, in the
// rows as well as in the schema, is found while the base is being opened, where
// a repair is offered, and before anything is written into the damaged file.
void requireReadable(SqliteConnection& c)
{
    if (c.queryText(QStringLiteral("PRAGMA quick_check(1)")) != QLatin1String("ok"))
        throw sqliteError(nullptr, SQLITE_CORRUPT);
}

// SQLite's defensive mode and an untrusted schema, for files that come from elsewhere.
void distrustSchema(SqliteConnection& c)
{
    sqlite3_db_config(c.handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    c.exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
}

void configure(SqliteConnection& c, const SqliteOpenState& state)
{
    if (state.foreign)
        distrustSchema(c);
    JetFunctions::registerAll(c.handle());
    FrenchOrder::registerOn(c.handle());
    SqlitePlainTextIndex::registerFunctions(c.handle());
    sqlite3_busy_timeout(c.handle(), kOpenBusyTimeoutMs);
    if (state.exclusive)
        c.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    // Room for the indexes of a large base (64 MB of pages); mapped reads on local disks only.
    c.exec(QStringLiteral("PRAGMA cache_size = -65536"));
    if (!state.network)
        c.exec(QStringLiteral("PRAGMA mmap_size = 268435456"));
    requireReadable(c);
    if (!state.readOnly) {
        // WAL needs shared memory, which network file systems do not offer.
        c.exec(state.network ? QStringLiteral("PRAGMA journal_mode = DELETE")
                             : QStringLiteral("PRAGMA journal_mode = WAL"));
        c.exec(state.network ? QStringLiteral("PRAGMA synchronous = FULL")
                             : QStringLiteral("PRAGMA synchronous = NORMAL"));
        if (!state.network)
            c.keepWalLog();
    }
    if (state.exclusive)
        c.exec(QStringLiteral("BEGIN EXCLUSIVE; COMMIT")); // takes the file for this program now
    sqlite3_busy_timeout(c.handle(), kBusyTimeoutMs);
}

// A program killed inside a write leaves a rollback journal that only a
// read-write connection can play back; read-only uses of the file need it done first.
void recoverHotJournal(const QString& path)
{
    if (!QFileInfo::exists(path + QStringLiteral("-journal")) || !QFileInfo(path).isWritable())
        return;
    try {
        SqliteConnection c(path, SQLITE_OPEN_READWRITE);
        sqlite3_busy_timeout(c.handle(), kOpenBusyTimeoutMs);
        c.queryInt(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const DbError&) {
        // The opening that follows reports what is wrong with the file.
    }
}

std::unique_ptr<Database> openWith(const SqliteOpenState& state, int flags)
{
    auto conn = std::make_unique<SqliteConnection>(state.path, flags);
    try {
        configure(*conn, state);
    } catch (const DbError& e) {
        if (e.number() == DbErr::kFileInUse)
            throw DbError(DbErr::kFileInUse,
                          QStringLiteral("Le fichier « %1 » est déjà utilisé par un autre programme.").arg(state.path));
        throw;
    }
    return std::make_unique<SqliteDatabase>(std::move(conn), state);
}

// What the engine finds damaged in the file; empty when it is sound.
QStringList damage(const QString& path)
{
    QStringList problems;
    recoverHotJournal(path);
    try {
        SqliteConnection c(path, SQLITE_OPEN_READONLY);
        // The check walks every index beside its table: with the room of an
        // open base for its pages it reads each page once.
        c.exec(QStringLiteral("PRAGMA cache_size = -65536"));
        if (isLocalPath(path))
            c.exec(QStringLiteral("PRAGMA mmap_size = 268435456"));
        SqliteStatement st = c.prepareOnce(QStringLiteral("PRAGMA integrity_check"));
        while (st.step())
            problems << st.column(0).toString();
    } catch (const DbError& e) {
        problems = QStringList{e.description()};
    }
    return problems == QStringList{QStringLiteral("ok")} ? QStringList() : problems;
}

} // namespace

std::unique_ptr<Database> SqliteEngine::createDatabase(const QString& path, const QString& locale)
{
    Q_UNUSED(locale) // text order is SQLite's NOCASE, readable by any SQLite program
    if (QFileInfo::exists(path))
        throw DbError(DbErr::kDatabaseExists, QStringLiteral("La base de données « %1 » existe déjà.").arg(path));
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw DbError(DbErr::kFileNotFound, QStringLiteral("Le répertoire de « %1 » n'existe pas.").arg(path));
    SqliteOpenState state{path, false, false, !isLocalPath(path)};
    return openWith(state, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

std::unique_ptr<Database> SqliteEngine::openDatabase(const QString& path, const OpenOptions& options)
{
    if (!options.connect.isEmpty())
        throw DbError(DbErr::kConnectFailed,
                      QStringLiteral("Connexion impossible : aucun serveur de bases n'est disponible pour « %1 ».")
                          .arg(options.connect));
    if (!QFileInfo(path).isFile())
        throw DbError(DbErr::kFileNotFound, QStringLiteral("Le fichier « %1 » est introuvable.").arg(path));
    SqliteOpenState state{path, options.exclusive, options.readOnly, !isLocalPath(path), options.foreign};
    if (options.readOnly)
        recoverHotJournal(path);
    return openWith(state, options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
}

QStringList SqliteEngine::missingParts(const QString& path)
{
    OpenOptions options;
    options.readOnly = true;
    try {
        return BaseConsistency(*openDatabase(path, options)).problems();
    } catch (const DbError& e) {
        return {e.description()};
    }
}

bool SqliteEngine::checkDatabase(const QString& path, QString* report)
{
    const QStringList problems = damage(path);
    if (report)
        *report = problems.isEmpty() ? QStringLiteral("ok") : problems.join(QLatin1Char('\n'));
    return problems.isEmpty();
}

void SqliteEngine::compactDatabase(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target))
        throw DbError(DbErr::kDatabaseExists, QStringLiteral("La base de données « %1 » existe déjà.").arg(target));
    if (!QFileInfo(source).isFile())
        throw DbError(DbErr::kFileNotFound, QStringLiteral("Le fichier « %1 » est introuvable.").arg(source));
    {
        SqliteConnection c(source, SQLITE_OPEN_READWRITE);
        sqlite3_busy_timeout(c.handle(), kOpenBusyTimeoutMs);
        // Leaving WAL needs the file for this program alone: it tells that no
        // other program has the base open, and folds the log into the file.
        const DbError inUse(DbErr::kFileInUse,
                            QStringLiteral("La base d'idées « %1 » est encore ouverte par un autre programme.").arg(source));
        try {
            if (c.queryText(QStringLiteral("PRAGMA journal_mode = DELETE")).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
                throw inUse;
        } catch (const DbError& e) {
            throw e.number() == DbErr::kFileInUse ? inUse : e;
        }
        SqliteStatement st = c.prepareOnce(QStringLiteral("VACUUM INTO ?1"));
        st.bind(1, target);
        st.step();
    }
    {
        SqliteConnection copy(target, SQLITE_OPEN_READWRITE);
        RecordLocks::removeLeftLocks(copy);
    }
    syncFile(target);
}

bool SqliteEngine::repairDatabase(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw DbError(DbErr::kFileNotFound, QStringLiteral("Le fichier « %1 » est introuvable.").arg(path));
    const bool damaged = !damage(path).isEmpty();
    if (damaged) {
        const QString fresh = path + QStringLiteral(".reparation");
        removeDatabaseFiles(fresh);
        SqliteRepair::copyReadableRows(path, fresh);
        syncFile(fresh);
        keepCopy(path, damagedCopyName(path));
        replaceDatabaseFile(fresh, path);
    }
    {
        SqliteConnection c(path, SQLITE_OPEN_READWRITE);
        sqlite3_busy_timeout(c.handle(), kBusyTimeoutMs);
        RecordLocks::removeLeftLocks(c);
    }
    const auto db = openDatabase(path, OpenOptions());
    BaseConsistency check(*db);
    if (check.problems().isEmpty())
        return damaged;
    check.mend();
    return true;
}

QString SqliteEngine::damagedCopyName(const QString& path) { return path + QStringLiteral(".endommagé"); }

} // namespace velarin
