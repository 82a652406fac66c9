/*
 * Copies an idea base into a new file or server schema so that the target holds either everything
 * or nothing. copy opens the source for reading, creates the target (a file under a temporary
 * name) and runs copyInto in one transaction. copyInto recreates saved queries from their text,
 * creates each table, pushes its rows in multi-row INSERTs and checks the row counts. On a DbError
 * the partial target is removed and the error rethrown; a file takes its final name only after
 * being synced.
 */
#include "core/storage/BaseCopy.h"

#include "core/storage/BaseSchema.h"
#include "core/storage/DbError.h"
#include "core/storage/SqliteFiles.h"
#include "core/storage/TransactionGuard.h"
#include "core/storage/pg/PgEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace velarin {

namespace {

OpenOptions readingOptions(const QString& location)
{
    // The connection string is set only for a server address, which is what makes
    // ChoosingEngine::openDatabase pick the server engine.
    return {false, true, isServerAddress(location) ? location : QString()};
}

// The engine's own tables and the word index, which the program builds again
// from the ideas, are not copied.
bool derived(const QString& table)
{
    return table.startsWith(QLatin1String("msys"), Qt::CaseInsensitive)
           || table.startsWith(QLatin1String("systexte"), Qt::CaseInsensitive);
}

qint64 rowCount(Database& db, const QString& table)
{
    return db.openSnapshot(QStringLiteral("SELECT Count(*) FROM [%1]").arg(table))->value(0).toInt();
}

// Rows go in statements of many rows each, with their values as parameters.
constexpr int kParametersPerStatement = 20000;

qint64 copyRows(Database& source, Database& target, const TableDef& def)
{
    auto rows = source.openReader(QStringLiteral("SELECT * FROM [%1]").arg(def.name));
    const int fields = rows->fieldCount();
    QStringList names;
    for (int i = 0; i < fields; ++i)
        names << QStringLiteral("[%1]").arg(rows->fieldName(i));
    const QString head = QStringLiteral("INSERT INTO [%1] (%2) VALUES ").arg(def.name, names.join(QLatin1Char(',')));
    const QString row = QLatin1Char('(') + QStringList(fields, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    // Rows per statement keep the parameter count near kParametersPerStatement: 7 fields give
    // 20000/7 = 2857 rows, or 19999 parameters. A table with no fields is counted as having one.
    const int perStatement = std::max(1, kParametersPerStatement / std::max(1, fields));
    QList<FieldValue> values;
    int pending = 0;
    qint64 copied = 0;
    // Sends the pending rows as one INSERT with one (?,…) group per row, and adds the changed-row
    // count that execute returns.
    auto flush = [&] {
        if (pending > 0)
            copied += target.execute(head + QStringList(pending, row).join(QLatin1Char(',')), values);
        values.clear();
        pending = 0;
    };
    while (rows->next()) {
        for (int i = 0; i < fields; ++i)
            values << rows->value(i);
        if (++pending == perStatement)
            flush();
    }
    // Sends the last, partial batch; with no rows at all nothing is sent.
    flush();
    return copied;
}

DbError countsDiffer(const QString& what, qint64 source, qint64 target)
{
    return DbError(DbErr::kGeneric, QStringLiteral("La copie de « %1 » compte %2 lignes au lieu de %3 : rien n'est écrit.")
                                        .arg(what)
                                        .arg(target)
                                        .arg(source));
}

// A server's database given back as it was: without the schema the copy began.
void dropServerSchema(Engine& engine, const QString& to)
{
    try {
        auto db = engine.openDatabase(to, {false, false, to});
        db->execute(QStringLiteral("DROP SCHEMA velarin CASCADE"));
    } catch (const DbError&) {
        // The server is unreachable: it holds nothing of the copy but its schema.
    }
}

} // namespace

CopyReport BaseCopy::copyInto(Database& source, Database& target)
{
    CopyReport report;
    for (const TableEntry& e : source.tableList()) {
        if (derived(e.name))
            continue;
        if (e.type == TableEntry::Query) {
            target.createQueryDef(e.name, source.queryDef(e.name).sql);
            ++report.queries;
            continue;
        }
        const TableDef def = source.tableDef(e.name);
        target.createTable(def);
        const qint64 expected = rowCount(source, def.name);
        const qint64 copied = copyRows(source, target, def);
        // Both the count returned by the INSERTs and a fresh count in the target must equal the
        // source's; a mismatch throws, which undoes the whole copy in copy().
        if (copied != expected || rowCount(target, def.name) != expected)
            throw countsDiffer(def.name, expected, copied);
        report.tables << CopiedTable{def.name, copied};
    }
    return report;
}

CopyReport BaseCopy::copy(Engine& engine, const QString& from, const QString& to)
{
    const bool toServer = isServerAddress(to);
    // Only a file target is refused here; a server address goes on to createDatabase.
    if (!toServer && QFileInfo::exists(to))
        throw DbError(DbErr::kDatabaseExists, QStringLiteral("La base de données « %1 » existe déjà.").arg(to));
    auto source = engine.openDatabase(from, readingOptions(from));
    // A file is written under another name and takes its own at the end only.
    const QString written = toServer ? to : to + QStringLiteral(".copie");
    // Any files already under the temporary name are removed first, so createDatabase finds the
    // place empty.
    if (!toServer)
        removeDatabaseFiles(written);
    CopyReport report;
    auto target = engine.createDatabase(written, BaseSchema::kLocale); // refuses a place that holds a base
    try {
        TransactionGuard transaction(*target);
        report = copyInto(*source, *target);
        transaction.commit();
        target->close();
    } catch (const DbError&) {
        // The target is destroyed first, so its connection is gone before its files are deleted or
        // its schema is dropped.
        target.reset();
        if (toServer)
            dropServerSchema(engine, to);
        else
            removeDatabaseFiles(written);
        throw;
    }
    if (!toServer) {
        syncFile(written);
        // QFile::rename does not overwrite, so a file that appeared at the destination in the
        // meantime makes the rename fail.
        if (!QFile::rename(written, to))
            throw DbError(DbErr::kGeneric, QStringLiteral("Impossible de nommer la copie « %1 ».").arg(to));
    }
    return report;
}

} // namespace velarin
