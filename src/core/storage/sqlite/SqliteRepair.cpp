/*
 * Copies whatever can still be read from a damaged SQLite file into a fresh one. The definitions
 * listed in the damaged file's sqlite_master are run on the fresh file first, and then the rows of
 * each table are copied, all inside one transaction. Each table is first read in a single pass in
 * rowid order. When that pass fails partway, the rows after the last one read are looked up one at
 * a time, by rowids taken from the table's own indexes plus a fixed window past the highest known
 * rowid. Rows go in with INSERT OR IGNORE, so a row the fresh file refuses is dropped and does not
 * stop the copy.
 */
#include "core/storage/sqlite/SqliteRepair.h"

#include "core/storage/DbError.h"
#include "core/storage/sqlite/SqliteConnection.h"
#include "core/storage/sqlite/SqliteSchema.h"

#include <sqlite3.h>

#include <QSet>

#include <algorithm>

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
    // The boolean ORDER BY puts indexes (1) after tables, views and triggers (0). Entries whose
    // sql is NULL and names starting with sqlite_ are left out, since the engine makes those
    // objects itself.
    SqliteStatement st = source.prepareOnce(QStringLiteral(
        "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND substr(name, 1, 7) <> 'sqlite_' "
        "ORDER BY type = 'index'"));
    while (st.step())
        entries << SchemaEntry{st.column(0).toString(), st.column(1).toString(), st.column(2).toString()};
    return entries;
}

// Column 0 of `read` is the rowid, so values start at column 1 and column i binds to ?i. For
// example, a three-column table gives columnCount 4 and "VALUES (?1,?2,?3)". The rowid itself is
// not inserted, so the fresh file picks its own unless a column aliases it.
void insertRow(SqliteConnection& target, const QString& quotedTable, const SqliteStatement& read)
{
    QStringList marks;
    QList<FieldValue> values;
    for (int i = 1; i < read.columnCount(); ++i) {
        values << read.column(i);
        marks << QStringLiteral("?%1").arg(i);
    }
    SqliteStatement write = target.prepare(
        QStringLiteral("INSERT OR IGNORE INTO %1 VALUES (%2)").arg(quotedTable, marks.join(QLatin1Char(','))));
    write.bindAll(values);
    write.step();
}

// Rowids that the indexes of a table still name, and the ones after the last row read.
QList<qint64> candidateRowids(SqliteConnection& source, const QString& table, qint64 last)
{
    QSet<qint64> ids;
    const QString q = SqliteSchema::quote(table);
    QStringList indexes;
    // When even the index list cannot be read, only the window after `last` is probed.
    try {
        SqliteStatement list = source.prepareOnce(QStringLiteral("PRAGMA index_list(%1)").arg(q));
        while (list.step())
            indexes << list.column(1).toString();
    } catch (const DbError&) {
    }
    for (const QString& index : std::as_const(indexes)) {
        try {
            SqliteStatement scan = source.prepareOnce(
                QStringLiteral("SELECT _rowid_ FROM %1 INDEXED BY %2").arg(q, SqliteSchema::quote(index)));
            while (scan.step())
                ids.insert(scan.columnInt(0));
        } catch (const DbError&) {
            // What the index gave before its damage is kept.
        }
    }
    qint64 highest = last;
    for (qint64 id : std::as_const(ids))
        highest = std::max(highest, id);
    // With last = 40 and indexes naming rowids up to 120, rowids 41 to 1120 are added. The set
    // drops duplicates, and the result is sorted ascending.
    for (qint64 id = last + 1; id <= highest + 1000; ++id)
        ids.insert(id);
    QList<qint64> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Copies the rows of one table in rowid order; after a damaged stretch the
// rows are read one by one, so that every row still reachable is kept.
void copyTable(SqliteConnection& source, SqliteConnection& target, const QString& table)
{
    const QString q = SqliteSchema::quote(table);
    qint64 last = 0;
    try {
        // `last` keeps the rowid of the last row copied, so the probing below starts right after
        // the point where the scan failed.
        SqliteStatement read = source.prepareOnce(QStringLiteral("SELECT _rowid_, * FROM %1 ORDER BY _rowid_").arg(q));
        while (read.step()) {
            last = read.columnInt(0);
            insertRow(target, q, read);
        }
        // A full scan that ends cleanly needs no probing.
        return;
    } catch (const DbError&) {
    }
    // Rowids at or below `last` were already copied by the scan.
    for (qint64 id : candidateRowids(source, table, last)) {
        if (id <= last)
            continue;
        try {
            SqliteStatement read = source.prepare(QStringLiteral("SELECT _rowid_, * FROM %1 WHERE _rowid_ = ?1").arg(q));
            read.bind(1, id);
            if (read.step())
                insertRow(target, q, read);
        } catch (const DbError&) {
            // This row cannot be read.
        }
    }
}

} // namespace

void SqliteRepair::copyReadableRows(const QString& damaged, const QString& fresh)
{
    // The damaged file is opened read-only.
    SqliteConnection source(damaged, SQLITE_OPEN_READONLY);
    QList<SchemaEntry> schema;
    try {
        schema = readSchema(source);
    } catch (const DbError&) {
        // Without a readable schema there is nothing to rebuild, so the repair stops here.
        throw DbError(DbErr::kDamagedBase, QStringLiteral("La base de données est trop endommagée pour être réparée."));
    }
    SqliteConnection target(fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Every definition and row goes into one transaction.
    target.exec(QStringLiteral("BEGIN"));
    // All definitions, unique indexes included, exist before any row is copied. INSERT OR IGNORE
    // therefore drops a row that would repeat a unique key.
    for (const SchemaEntry& e : schema) {
        try {
            target.exec(e.sql);
        } catch (const DbError&) {
            // A definition that the fresh file refuses is left out.
        }
    }
    // Only tables hold rows; views, indexes and triggers have other types.
    for (const SchemaEntry& e : schema)
        if (e.type == QLatin1String("table"))
            copyTable(source, target, e.name);
    target.exec(QStringLiteral("COMMIT"));
}

} // namespace velarin
