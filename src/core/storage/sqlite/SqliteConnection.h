#pragma once
// An SQLite connection with its cache of prepared statements.
#include "core/storage/sqlite/SqliteStatement.h"
#include "core/storage/sqlite/SqliteWalKeeper.h"

#include <QHash>
#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace velarin {

class SqliteConnection {
public:
    // Opens path (flags as for sqlite3_open_v2); throws DbError.  A connection
    // that only reads writes nothing beside the base: in a folder that may not
    // be written it reads the base as unchanging, elsewhere it removes at its
    // closing the empty log that SQLite made.
    SqliteConnection(const QString& path, int flags);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* handle() const { return m_db; }

    // A cached prepared statement (native SQLite SQL).
    SqliteStatement prepare(const QString& sql);
    // A statement prepared for one use only (text typed by people).
    SqliteStatement prepareOnce(const QString& sql);
    // Runs native statements that take no parameters and return no rows.
    void exec(const QString& sql);
    qint64 queryInt(const QString& sql, const QList<FieldValue>& params = {});
    QString queryText(const QString& sql);
    qint64 changes() const;
    qint64 lastInsertRowid() const;
    // Drops the cached statements (after a change of schema).
    void clearCache();
    // Keeps the write-ahead log by SqliteWalKeeper's rule (for a base in WAL mode).
    void keepWalLog();

private:
    sqlite3_stmt* compile(const QString& sql);

    sqlite3* m_db = nullptr;
    QString m_path;
    bool m_removesLog = false;
    QHash<QString, sqlite3_stmt*> m_cache;
    std::unique_ptr<SqliteWalKeeper> m_walKeeper;
};

} // namespace velarin
