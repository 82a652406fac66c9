#pragma once
// The text work of the filters: the WHERE condition of a saved filter query,
// and the insertion of the current filter clause into a search's statement.
#include "core/search/SearchTables.h"

#include <QString>

namespace velarin {

class ErrorReporter;

class FilterSql {
public:
    // The condition after "WHERE", up to "ORDER", "GROUP", else the first ";",
    // else the end; trailing blanks removed.  Keywords are words of the
    // statement in capitals, never found in quoted text nor in parentheses.  A text without "WHERE" is
    // reported and gives an empty condition.
    static QString extractWhereCondition(const QString& sql, ErrorReporter& errors);

    // The query with the clause (" AND (...)") at the end of its WHERE
    // condition, before its GROUP BY, and with every table that the clause names
    // (a word directly followed by ".") added to its FROM list, with the joins
    // of the idea table to the key table and to the reference table when those
    // are in the list.  A query without FROM and WHERE in that order, or an
    // empty clause, is returned unchanged.
    static QString insertFilter(const QString& query, const QString& clause, const SearchTables& tables);
};

inline const QString kNoWhereClauseMessage = QStringLiteral("L'expresion SQL ne contient pas de clause WHERE.");

} // namespace velarin
