#pragma once
// The kinds of saved queries, told by the first three letters of their name,
// and the kinds of statements, told by their first word.
#include <QList>
#include <QString>

namespace velarin {

// The types of the save dialog, top to bottom.
enum class QueryType { Normal, Selection, Action, Filter, Import, Export };

// "SEL", "ACT", "FTL", "IMP", "EXP"; empty for Normal.
QString queryPrefix(QueryType type);
// The type that a name's prefix gives (letter case ignored); Normal for the
// others, "SYS" included.
QueryType typeOfName(const QString& name);
// The name without a type prefix or "SYS".
QString stripQueryPrefix(const QString& name);
// Whether a label begins with a type prefix or "SYS" (letter case ignored):
// a plain query must not look like a typed one.
bool hasReservedPrefix(const QString& label);
// What the list of saved queries shows of an engine query kind.
QString attributesText(int attributes);

enum class StatementKind { Selection, Action, Schema, Parameters, Unknown };

// The kind of a Jet statement by its first word: SELECT or "(" a selection,
// INSERT, UPDATE or DELETE an action, CREATE, ALTER or DROP a change of the
// schema, PARAMETERS a parameterised text.  With
// skipParameters, a PARAMETERS clause is passed over and the statement after it
// decides.  A text that cannot be read is Unknown.
StatementKind statementKind(const QString& jetSql, bool skipParameters = false);
// The table an action statement changes (UPDATE t, DELETE ... FROM t,
// INSERT INTO t); empty when none is found.
QString actionTable(const QString& jetSql);
// The types a statement can be saved under; empty when it cannot be saved.
QList<QueryType> typesOffered(const QString& jetSql);

inline const QString kUnknownStatementMessage = QStringLiteral("Instruction non reconnue.");

} // namespace velarin

namespace velarin {

// The stored name of a query saved under a type and a label: the type's
// prefix and the trimmed label.  Empty when the label is empty, or when a plain
// query's label begins with a reserved prefix (it would change kind).
QString composeQueryName(QueryType type, const QString& label);
// Whether a statement may be saved under a type.
bool typeAllowed(QueryType type, const QString& jetSql);

} // namespace velarin
