/*
 * Exposes a prepared statement as a forward-only row reader and refuses statements that write. It
 * also counts the rows of a selection by wrapping it in SELECT Count(*) FROM (...). During the
 * count, an SQLite progress handler polls a stop callback, and a true answer interrupts the count.
 */
#include "core/storage/sqlite/SqliteRowReader.h"

#include "core/storage/sqlite/SqliteErrors.h"
#include "core/storage/sqlite/SqliteSchema.h"

#include <sqlite3.h>

namespace velarin {

namespace {

// Engine steps between two questions to `stop`: a few milliseconds of work.
constexpr int kStepsBetweenChecks = 20000;

// State shared with the progress handler for one count. `stopped` stays true once set.
struct CountWatch {
    const std::function<bool()>* stop;
    bool stopped = false;
};

// A nonzero return makes SQLite interrupt the running statement. Once stopped, every later call
// keeps returning 1, and `stop` is not asked again.
int askStop(void* data)
{
    auto* watch = static_cast<CountWatch*>(data);
    // An empty std::function is never called.
    if (!watch->stopped && *watch->stop && (*watch->stop)())
        watch->stopped = true;
    return watch->stopped ? 1 : 0;
}

// The statement without the semicolons and spaces that may end it.
QString withoutEnd(QString sql)
{
    // "SELECT a FROM t ; " becomes "SELECT a FROM t". A semicolon left inside the parentheses of
    // the wrapping query would be a syntax error.
    while (!sql.isEmpty() && (sql.back().isSpace() || sql.back() == QLatin1Char(';')))
        sql.chop(1);
    return sql;
}

} // namespace

SqliteRowReader::SqliteRowReader(SqliteStatement statement) : m_statement(std::move(statement))
{
    // Only statements that do not write may be read as a selection.
    if (!m_statement.readOnly())
        throw DbError(DbErr::kSqlSyntax, QStringLiteral("Cette requête modifie la base : elle ne peut être lue comme une sélection."));
}

FieldDef SqliteRowReader::fieldDef(int position) const
{
    const QString declared = m_statement.declaredType(position);
    // Only a column taken straight from a table has a declared type.
    if (!declared.isEmpty())
        return SqliteSchema::fieldFromDeclared(m_statement.columnName(position), declared);
    // A computed column: its type is not known before its values are read.
    return {m_statement.columnName(position), FieldType::Memo, 0};
}

qint64 sqliteCountRows(sqlite3* db, const QString& translatedSql, const std::function<bool()>& stop)
{
    const QByteArray sql = (QStringLiteral("SELECT Count(*) FROM (") + withoutEnd(translatedSql)
                            + QStringLiteral(")")).toUtf8();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &raw, nullptr);
    if (rc != SQLITE_OK)
        throw sqliteError(db, rc);
    // true: the statement is finalized when `statement` goes out of scope.
    SqliteStatement statement(db, raw, true);
    if (!statement.readOnly())
        throw DbError(DbErr::kSqlSyntax, QStringLiteral("Cette requête modifie la base : elle ne peut être comptée."));
    CountWatch watch{&stop};
    sqlite3_progress_handler(db, kStepsBetweenChecks, &askStop, &watch);
    // Removes the handler on every exit, return or throw. `watch` lives on this stack frame, so a
    // handler left installed would point at a dead object.
    struct Detach {
        sqlite3* db;
        ~Detach() { sqlite3_progress_handler(db, 0, nullptr, nullptr); }
    } detach{db};
    try {
        // Count(*) yields one row, so the 0 is used only if no row comes back.
        return statement.step() ? statement.columnInt(0) : 0;
    } catch (const DbError&) {
        // The interrupted step throws; -1 marks that `stop` caused it. Any other error is thrown
        // on.
        if (watch.stopped)
            return -1;
        throw;
    }
}

} // namespace velarin
