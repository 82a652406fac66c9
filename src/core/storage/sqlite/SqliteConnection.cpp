/*
 * Wraps one SQLite handle. It opens the handle with extended result codes and with unknown
 * double-quoted names treated as errors, and it compiles one statement per text. Compiled
 * statements are kept by their SQL text, so prepare compiles each text once, while prepareOnce
 * compiles without caching, for text used a single time. The cache and the write-ahead log keeper
 * both depend on the handle, so the destructor lets them go before closing it.
 */
#include "core/storage/sqlite/SqliteConnection.h"

#include "core/storage/sqlite/SqliteErrors.h"
#include "core/storage/sqlite/SqliteFiles.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace velarin {

SqliteConnection::SqliteConnection(const QString& path, int flags) : m_path(path)
{
    QString name = path;
    if ((flags & SQLITE_OPEN_READONLY) != 0) {
        // A read-only opening uses the URI from unchangingFileUri where readsWithoutCompanions
        // allows it, which needs SQLITE_OPEN_URI; otherwise the log SQLite may create is noted for
        // removal at closing.
        if (readsWithoutCompanions(path, QFileInfo(QFileInfo(path).absolutePath()).isWritable())) {
            name = unchangingFileUri(path);
            flags |= SQLITE_OPEN_URI;
        } else {
            m_removesLog = true;
        }
    }
    const int rc = sqlite3_open_v2(name.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The error is read from the handle before closing it: SQLite may hand back a handle even
        // when opening fails, and that handle must still be closed.
        DbError e = sqliteError(m_db, rc);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw e;
    }
    // Extended codes give sqliteError the finer reason, such as which kind of busy or constraint
    // failure.
    sqlite3_extended_result_codes(m_db, 1);
    // A name in double quotes that names nothing is an error, never a text.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

SqliteConnection::~SqliteConnection()
{
    // The keeper goes first and the cached statements are finalized next, as both use the handle
    // that sqlite3_close_v2 then closes.
    m_walKeeper.reset();
    clearCache();
    sqlite3_close_v2(m_db);
    if (m_removesLog)
        removeUnusedLog(m_path);
}

void SqliteConnection::clearCache()
{
    for (sqlite3_stmt* s : std::as_const(m_cache))
        sqlite3_finalize(s);
    m_cache.clear();
}

void SqliteConnection::keepWalLog()
{
    if (!m_walKeeper)
        m_walKeeper = std::make_unique<SqliteWalKeeper>(m_db);
}

sqlite3_stmt* SqliteConnection::compile(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, &tail);
    if (rc != SQLITE_OK)
        throw sqliteError(m_db, rc);
    // A text holding only blanks or comments compiles to no statement.
    if (!stmt)
        throw DbError(DbErr::kSqlSyntax, QStringLiteral("L'instruction SQL est vide."));
    // Only one statement per text: anything but blanks after it, as in "SELECT 1; SELECT 2", is
    // refused and the compiled statement finalized.
    if (tail && QByteArray(tail).trimmed().size() > 0) {
        sqlite3_finalize(stmt);
        throw DbError(DbErr::kSqlSyntax,
                      QStringLiteral("Caractères trouvés après la fin de l'instruction SQL."));
    }
    return stmt;
}

SqliteStatement SqliteConnection::prepare(const QString& sql)
{
    // The exact SQL text is the key: two texts differing only by spaces are compiled and kept
    // twice.
    auto it = m_cache.constFind(sql);
    if (it != m_cache.cend())
        return SqliteStatement(m_db, *it, false);
    sqlite3_stmt* stmt = compile(sql);
    m_cache.insert(sql, stmt);
    return SqliteStatement(m_db, stmt, false);
}

SqliteStatement SqliteConnection::prepareOnce(const QString& sql)
{
    return SqliteStatement(m_db, compile(sql), true);
}

void SqliteConnection::exec(const QString& sql)
{
    char* message = nullptr;
    // sqlite3_exec runs every statement of the text in turn; its message is freed unread, since
    // sqliteError takes the reason from the handle.
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        throw sqliteError(m_db, rc);
}

qint64 SqliteConnection::queryInt(const QString& sql, const QList<FieldValue>& params)
{
    SqliteStatement st = prepare(sql);
    st.bindAll(params);
    // A query returning no row gives 0, the same as a row holding 0.
    return st.step() ? st.columnInt(0) : 0;
}

QString SqliteConnection::queryText(const QString& sql)
{
    SqliteStatement st = prepareOnce(sql);
    return st.step() ? st.column(0).toString() : QString();
}

// The rows changed by the last insert, update or delete finished on this handle.
qint64 SqliteConnection::changes() const { return sqlite3_changes64(m_db); }

qint64 SqliteConnection::lastInsertRowid() const { return sqlite3_last_insert_rowid(m_db); }

} // namespace velarin
