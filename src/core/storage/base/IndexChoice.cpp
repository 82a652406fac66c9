/*
 * Narrows a table list to the plain tables the index chooser offers, and reads one table's index
 * names from the engine's table definition.
 */
#include "core/storage/base/IndexChoice.h"

#include "core/storage/Database.h"

namespace velarin {

QStringList indexChooserTables(const QList<TableEntry>& entries)
{
    QStringList tables;
    for (const TableEntry& e : entries) {
        // Only plain tables pass, and either the engine's system flag or a SYS prefix drops one.
        const bool system = (e.attributes & TableEntry::kSystemObject) != 0;
        if (e.type == TableEntry::Table && !system && !e.name.startsWith(QStringLiteral("SYS"), Qt::CaseInsensitive))
            tables << e.name;
    }
    return tables;
}

QStringList indexNamesOf(Database& db, const QString& table)
{
    QStringList names;
    for (const IndexDef& index : db.tableDef(table).indexes)
        names << index.name;
    return names;
}

} // namespace velarin
