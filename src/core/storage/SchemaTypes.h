#pragma once
// Descriptions of the schema as the engine reports and creates it: field types,
// fields, indexes, tables, entries of the table list and query definitions.
#include <QList>
#include <QString>
#include <QStringList>

namespace velarin {

// Field types, with the engine's traditional numbers.
enum class FieldType : int {
    YesNo = 1, Integer = 3, Long = 4, Single = 6, Double = 7, Date = 8, Text = 10, Memo = 12
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // defined size of a Text field (characters); 0 for the others
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool unique = false;
    bool primary = false;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;

    int fieldIndex(const QString& fieldName) const;
};

// One entry of the engine's table list.
struct TableEntry {
    enum Kind : int { Table = 1, Query = 5 };
    QString name;
    int type = Table;
    int attributes = 0; // kSystemObject for the engine's own tables
    static constexpr int kSystemObject = -2147483646; // 0x80000002
};

struct QueryParameter {
    QString name;
    QString type; // as declared, e.g. "DateTime", "Text"
};

struct QueryDef {
    // Kinds of query, with the engine's traditional numbers.
    enum Kind : int { Select = 0, Delete = 32, Update = 48, Append = 64, MakeTable = 80, Ddl = 96,
                      Action = 240 };
    QString name;
    QString sql;
    int type = Select;
    QList<QueryParameter> parameters;
};

// Whether two names of tables or fields designate the same object (letter case ignored).
bool sameName(const QString& a, const QString& b);

} // namespace velarin
