/*
 * Wraps one sqlite3_stmt, turns FieldValues into SQLite bindings and back, and reports engine
 * errors as DbError. An owned statement is finalized on destruction. A borrowed one is only reset
 * and has its bindings cleared, so the same prepared statement can serve again. A failed step
 * resets the statement before the error is thrown.
 */
#include "core/storage/sqlite/SqliteStatement.h"

#include "core/storage/sqlite/SqliteErrors.h"

#include <sqlite3.h>

namespace velarin {

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* stmt, bool owned)
    : m_db(db), m_stmt(stmt), m_owned(owned)
{
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_owned(other.m_owned)
{
    // The moved-from object holds no statement, so its destructor does nothing.
    other.m_stmt = nullptr;
}

SqliteStatement::~SqliteStatement()
{
    if (!m_stmt)
        return;
    if (m_owned) {
        sqlite3_finalize(m_stmt);
    } else {
        // A borrowed statement is handed back with no pending row and no bound values, ready for
        // its next use.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
}

void SqliteStatement::bind(int index, const FieldValue& value)
{
    int rc = SQLITE_OK;
    // The checks run in this order: null, integer, real. Any other value is bound as UTF-8 text.
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else if (value.isInteger()) {
        rc = sqlite3_bind_int64(m_stmt, index, value.toInt());
    } else if (value.isReal()) {
        rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
    } else {
        const QByteArray utf8 = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `utf8` is
        // destroyed at the end of this block.
        rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                               SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK)
        throw sqliteError(m_db, rc);
}

void SqliteStatement::bindAll(const QList<FieldValue>& values)
{
    // Extra values are ignored, and parameters beyond the list keep their current binding. For
    // example, 3 parameters with 5 values binds 3.
    const int n = std::min(parameterCount(), static_cast<int>(values.size()));
    for (int i = 0; i < n; ++i)
        bind(i + 1, values[i]);
}

int SqliteStatement::parameterCount() const { return sqlite3_bind_parameter_count(m_stmt); }

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The error is read from the connection before the reset. The reset lets the statement be
    // stepped again.
    DbError e = sqliteError(m_db, rc);
    sqlite3_reset(m_stmt);
    throw e;
}

int SqliteStatement::columnCount() const { return sqlite3_column_count(m_stmt); }

QString SqliteStatement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

QString SqliteStatement::declaredType(int i) const
{
    const char* t = sqlite3_column_decltype(m_stmt, i);
    return t ? QString::fromUtf8(t) : QString();
}

FieldValue SqliteStatement::column(int i) const
{
    // The kind follows each value's storage class, so one column can give different kinds from row
    // to row. BLOBs fall to the default and are read as text.
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return FieldValue(static_cast<qint64>(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT: return FieldValue(sqlite3_column_double(m_stmt, i));
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
        // The byte count is passed, so the text is not cut at an embedded NUL.
        return FieldValue(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, i)));
    }
    }
}

// SQLite converts here: NULL gives 0 and text is read as a number.
qint64 SqliteStatement::columnInt(int i) const { return sqlite3_column_int64(m_stmt, i); }

bool SqliteStatement::readOnly() const { return sqlite3_stmt_readonly(m_stmt) != 0; }

} // namespace velarin
