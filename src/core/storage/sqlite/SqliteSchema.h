#pragma once
// How the system's tables, fields and indexes are written as SQLite schema, and
// read back: declared column types that give the right affinity and keep the
// type and size, CHECK constraints refusing empty and over-long texts, and
// index names that keep the table, the index name and the primary flag.
#include "core/storage/SchemaTypes.h"

namespace velarin {

class SqliteConnection;

class SqliteSchema {
public:
    static QString quote(const QString& identifier);
    static QString declaredType(const FieldDef& field);
    static FieldDef fieldFromDeclared(const QString& name, const QString& declared);
    static QString columnSql(const FieldDef& field);
    static QString createTableSql(const TableDef& def);
    static QString indexSqliteName(const QString& table, const IndexDef& index);
    static QString createIndexSql(const QString& table, const IndexDef& index);

    // The stored spelling of a table name, or empty when there is no such table.
    static QString findTable(SqliteConnection& c, const QString& name);
    static TableDef readTable(SqliteConnection& c, const QString& storedName);
};

} // namespace velarin
