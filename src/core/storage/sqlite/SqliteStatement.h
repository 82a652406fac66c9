#pragma once
// One prepared SQLite statement, borrowed from the connection's cache: binds
// values, steps through rows and is reset when the borrower is done.
#include "core/storage/FieldValue.h"

#include <QList>

struct sqlite3;
struct sqlite3_stmt;

namespace velarin {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* stmt, bool owned);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;

    void bind(int index, const FieldValue& value); // 1-based
    void bindAll(const QList<FieldValue>& values);
    int parameterCount() const;
    // Steps once; true when a row is available.  Throws DbError on failure.
    bool step();
    int columnCount() const;
    QString columnName(int i) const;
    QString declaredType(int i) const;
    FieldValue column(int i) const;
    qint64 columnInt(int i) const;
    // Whether the statement writes nothing (sqlite3_stmt_readonly).
    bool readOnly() const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
    bool m_owned;
};

} // namespace velarin
