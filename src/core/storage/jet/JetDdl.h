#pragma once
// The statements of the old dialect that change the schema, as far as an idea
// base lets people change it: a new table (CREATE TABLE), a new field (ALTER
// TABLE ... ADD [COLUMN]), a new index (CREATE [UNIQUE] INDEX ... ON ...
// [WITH PRIMARY]) and the removal of an index they added (DROP INDEX ... ON ...).
// People's statements run through here (the engine's execute takes the
// program's own statements as they are); each is read into the engine's own
// schema operations, so that each
// engine declares the types, sizes and rules of its other tables; new names
// keep their spelling as written, names of existing tables and fields the
// spelling the base has.  Anything else is refused with a French message.
#include "core/storage/FieldValue.h"
#include "core/storage/SchemaTypes.h"

namespace velarin {

class Database;

struct JetDdlStatement {
    enum Kind { CreateTable, AddField, CreateIndex, DropIndex };
    Kind kind = CreateTable;
    TableDef table; // the new table; the table changed, with the new field or index
};

class JetDdl {
public:
    // Whether the statement's first word is CREATE, ALTER or DROP.
    static bool isSchemaStatement(const QString& jetSql);
    // Reads a statement; throws DbError (3075) when it cannot be read or is
    // not allowed.  Names of existing objects are left as written.
    static JetDdlStatement read(const QString& jetSql);
    // When the statement changes the schema, runs it on db through its schema
    // operations and returns true; false for any other statement.
    static bool runSchemaStatement(Database& db, const QString& jetSql, const QList<FieldValue>& params);
};

} // namespace velarin
