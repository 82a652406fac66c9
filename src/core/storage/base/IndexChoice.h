#pragma once
// What the index chooser offers: the tables whose indexes can be named, and
// the index names of one table.
#include "core/storage/SchemaTypes.h"

#include <QStringList>

namespace velarin {

class Database;

// The tables of `entries` apart from those whose name begins with "SYS" (in
// any case) and the engine's own (marked as system objects).
QStringList indexChooserTables(const QList<TableEntry>& entries);
// The names of the indexes of `table`.  Engine errors are thrown.
QStringList indexNamesOf(Database& db, const QString& table);

} // namespace velarin
