/*
 * Rebuilds a damaged SQLite file into a fresh one. The schema is read, every definition is
 * replayed on the fresh file, then each table's rows are copied, all inside one transaction. A
 * failure to read the schema aborts the repair, while a refused definition or an unreadable
 * stretch of rows is left out.
 */
#include "core/storage/SqliteRepair.h"

#include "core/storage/DbError.h"
#include "core/storage/SqliteConnection.h"
#include "core/storage/SqliteSchema.h"

#include <sqlite3.h>

#include <limits>

namespace velarin {

namespace {

struct SchemaEntry {
    QString type;
    QString name;
    QString sql;
};

QList<SchemaEntry> readSchema(SqliteConnection& source)
{
    QList<SchemaEntry> entries;
    // Internal sqlite_ objects and entries with no SQL are skipped, and ordering by type = 'index'
    // puts indexes after the tables they need.
    SqliteStatement st = source.prepareOnce(QStringLiteral(
        "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND substr(name, 1, 7) <> 'sqlite_' "
        "ORDER BY type = 'index'"));
    while (st.step())
        entries << SchemaEntry{st.column(0).toString(), st.column(1).toString(), st.column(2).toString()};
    return entries;
}

// Copies the rows of one table in rowid order; an unreadable stretch is passed over.
void copyTable(SqliteConnection& source, SqliteConnection& target, const QString& table)
{
    const QString q = SqliteSchema::quote(table);
    qint64 last = std::numeric_limits<qint64>::min();
    // Each DbError, from reading or from writing, restarts the read past the rows already handled.
    // A failure before any row restarts after rowid 0. A later failure jumps 1000 rowids: a
    // failure after rowid 500 resumes after 1500, leaving rowids 501 to 1500 out. After 64
    // failures the rest of the table is left out.
    for (int attempt = 0; attempt < 64; ++attempt) {
        try {
            SqliteStatement read = source.prepareOnce(
                QStringLiteral("SELECT _rowid_, * FROM %1 WHERE _rowid_ > ?1 ORDER BY _rowid_").arg(q));
            read.bind(1, last);
            while (read.step()) {
                last = read.columnInt(0);
                QStringList marks;
                QList<FieldValue> values;
                for (int i = 1; i < read.columnCount(); ++i) {
                    values << read.column(i);
                    marks << QStringLiteral("?%1").arg(i);
                }
                SqliteStatement write = target.prepare(
                    QStringLiteral("INSERT OR IGNORE INTO %1 VALUES (%2)").arg(q, marks.join(QLatin1Char(','))));
                write.bindAll(values);
                write.step();
            }
            return;
        } catch (const DbError&) {
            last = last == std::numeric_limits<qint64>::min() ? 0 : last + 1000;
        }
    }
}

} // namespace

void SqliteRepair::copyReadableRows(const QString& damaged, const QString& fresh)
{
    SqliteConnection source(damaged, SQLITE_OPEN_READONLY);
    QList<SchemaEntry> schema;
    try {
        schema = readSchema(source);
    } catch (const DbError&) {
        throw DbError(DbErr::kDamagedBase, QStringLiteral("La base de données est trop endommagée pour être réparée."));
    }
    SqliteConnection target(fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    target.exec(QStringLiteral("BEGIN"));
    for (const SchemaEntry& e : schema) {
        try {
            target.exec(e.sql);
        } catch (const DbError&) {
            // A definition that the fresh file refuses is left out.
        }
    }
    for (const SchemaEntry& e : schema)
        if (e.type == QLatin1String("table"))
            copyTable(source, target, e.name);
    target.exec(QStringLiteral("COMMIT"));
}

} // namespace velarin
