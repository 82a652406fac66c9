#pragma once
// How the system's tables, fields and indexes are written in the server's
// schema "velarin", and read back.  Every table has a hidden row number
// "_rowid_" that the cursors move by; texts ignore letter case; CHECK rules
// named "<field>:vide" and "<field>:taille" refuse empty and over-long texts.
#include "core/storage/SchemaTypes.h"

namespace velarin {

class PgConnection;

// A name longer than the server keeps (63 bytes) is refused (DbError) by the
// statements that create it.
class PgSchema {
public:
    static const QString kRowId;
    static QString quote(const QString& identifier);
    // A table of the schema, quoted.
    static QString table(const QString& name);
    static QString columnSql(const FieldDef& field);
    // The name of a field's rule ("<field>:vide", "<field>:taille"), the
    // field's name cut and marked with a hash of it when the whole would pass
    // the server's 63 bytes.
    static QString ruleName(const QString& field, const QString& suffix);
    // The field a rule names, as people may read it ("…" for a cut end).
    static QString fieldOfRule(const QString& rule, const QString& suffix);
    static QString createTableSql(const TableDef& def);
    // The server's name of an index of a table (in the program's schema).
    static QString indexName(const QString& table, const IndexDef& index);
    static QString createIndexSql(const QString& table, const IndexDef& index);

    // The stored spelling of a table name, or empty when there is no such table.
    static QString findTable(PgConnection& c, const QString& name);
    static TableDef readTable(PgConnection& c, const QString& storedName);
    // The names of the schema's tables and of their fields.
    static QStringList allNames(PgConnection& c);
    // The fields of every table of the schema.
    static QList<FieldDef> allFields(PgConnection& c);
    // The field a result column comes from, read from the catalog.
    static FieldDef fieldOfColumn(PgConnection& c, unsigned tableOid, int column);
    static FieldDef fieldFromType(const QString& name, const QString& type, int textSize);
};

} // namespace velarin
