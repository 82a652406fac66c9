#pragma once
// Jet SQL in, SQLite SQL out.  Statements built by the program and typed by
// people are Jet SQL: DELETE * FROM, TOP n [PERCENT], DISTINCTROW, #date#
// literals, True/False, & concatenation, double-quoted strings, [bracketed
// names], Mod, and the PARAMETERS clause, whose names become bound parameters
// ?1, ?2 ... in the order of their declaration.  Jet's functions and Like are
// registered on the connection (JetFunctions).  The server dialect writes
// parameters $1, $2 ..., true and false as such, every known name quoted in
// its stored spelling, since the server folds unquoted names to lower case,
// and the program's functions and Like by their schema (velarin).
#include "core/storage/jet/JetFieldNames.h"

#include <QHash>

namespace velarin {

enum class SqlDialect { Sqlite, Postgres };

struct JetTranslation {
    QString sql;                        // for the engine of the dialect
    QList<QueryParameter> parameters;   // declared by PARAMETERS
    int kind = QueryDef::Select;        // from the statement's first word
};

class JetSqlTranslator {
public:
    // Names of tables and fields that hold letters beyond ASCII, by their
    // case-folded form: SQLite ignores the letter case of ASCII letters only,
    // so "IDÉE" is written with the stored spelling "Idée".
    using NameMap = QHash<QString, QString>;

    // Throws DbError (3075) when the text cannot be read as a statement.
    // forStoring: a #date# holding a [name] is taken for a date, as a stored
    // query may hold one that is filled in before it runs.
    // For the server dialect, names holds every table and field name.
    // fields, the kinds of the base's fields: a date field joined with & or
    // compared with Like reads as a text (JetDateText); texts compare in the
    // French order of our SQLite connections (JetCollation).
    static JetTranslation translate(const QString& jetSql, const NameMap* names = nullptr, bool forStoring = false,
                                    SqlDialect dialect = SqlDialect::Sqlite, const FieldKinds* fields = nullptr);
    // The PARAMETERS clause (with its ";") and the statement after it.
    static void splitParameters(const QString& jetSql, QString* clause, QString* statement);
};

} // namespace velarin
