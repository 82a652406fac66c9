#pragma once
#include "core/search/SearchTables.h"
#include "core/storage/FieldValue.h"
#include "core/storage/SchemaTypes.h"

#include <QList>
#include <optional>

namespace velarin {

// One criterion of the key search: the key table, or an indexed field of the
// idea table or of the reference table.
struct Criterion {
    enum class Table { Keys, Ideas, References };
    QString label;  // the index name ("Analyse" for the key criterion)
    QString field;  // the first field of the index, without brackets
    Table table = Table::Keys;
    FieldType type = FieldType::Text;
};

// A statement and the values bound to its "?" parameters.
struct BoundQuery {
    QString sql;
    QList<FieldValue> params;
};

// The statements and conditions that find the ideas whose criterion field
// holds a key.  A key holding "?", "#", "*" or "[" is a pattern for Like;
// otherwise the field equals the key, read as a value of the field's type
// (whole days for a date field).
class CriterionQuery {
public:
    static bool isPattern(const QString& key);
    // 'L''AN': between single quotes, each single quote inside doubled.
    static QString quoted(const QString& key);
    // The key as a literal of the field's type: Val("12"), CVDate("12/03/96"),
    // 'texte'...; nothing for a type that cannot be compared.
    static std::optional<QString> typedLiteral(const QString& key, FieldType type);
    static bool comparable(FieldType type);

    // The row search's statement, selecting Cluq, with the key bound as a
    // parameter; nothing for a field that cannot be compared.
    static std::optional<BoundQuery> rowQuery(const Criterion& criterion, const QString& key,
                                              const SearchTables& tables);
    // The condition that the key sets on a field (as written in a statement),
    // the key bound as a parameter; nothing for a field that cannot be compared.
    static std::optional<BoundQuery> fieldCondition(const QString& fieldSql, FieldType type, const QString& key);
    // The row's condition in the combined query shown to people (values quoted).
    static std::optional<QString> condition(const Criterion& criterion, const QString& key,
                                            const SearchTables& tables);
    // A field or table name as written in a statement: in brackets unless it is
    // one word of letters, digits and "_".
    static QString sqlName(const QString& name);
    // "table.field", each name written as sqlName does.
    static QString qualifiedName(const QString& table, const QString& field);
};

inline QString unknownTypeMessage(const QString& field)
{
    return QStringLiteral("Le champ '") + field
           + QStringLiteral("' est de type inconnu et ne peut faire l'objet de comparaison.");
}

} // namespace velarin
