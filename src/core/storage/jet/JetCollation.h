#pragma once
// Texts compare as people expect of the program, in the French order of our
// SQLite connections (the collation FRANCAIS: letter case ignored, accented
// letters included), where the columns of the base file keep SQLite's NOCASE,
// which ignores the case of ASCII letters alone.  Written before the
// translation, for SQLite:
//  - a text field = a value (a text, a parameter) keeps the field's index:
//      a text of ASCII letters: field COLLATE NOCASE = 'x' (the same texts);
//      otherwise (field COLLATE NOCASE BETWEEN francais_min(x) AND francais_max(x)
//                 AND field COLLATE FRANCAIS = x);
//  - other comparisons of a text field or a text (<>, <, >, <=, >=, IN, BETWEEN),
//    and text fields in GROUP BY and the list of a SELECT DISTINCT (as
//    "field COLLATE FRANCAIS AS field"): field COLLATE FRANCAIS;
//  - a text field in ORDER BY: field COLLATE FRANCAIS, field COLLATE BINARY
//    (texts equal but for their case in a fixed order, capitals first).
// Two fields compared with each other (joins of identifiers) and IN (SELECT ...)
// keep the index's own order, as does a field in parentheses, "(Clef)": the
// program writes so where that order gives the same answer (identifiers, keys
// stored in capitals) and lets the index serve.  Bare ? marks are numbered, since a value may be
// written more than once.
#include "core/storage/jet/JetFieldNames.h"

namespace velarin::JetCollation {

void rewrite(QList<JetToken>& tokens, const QList<QueryParameter>& params, const FieldKinds& kinds);

} // namespace velarin::JetCollation
