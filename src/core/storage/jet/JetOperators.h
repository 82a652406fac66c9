#pragma once
// Jet operators that SQL engines read otherwise, written as calls before the
// translation: a ^ b, a \ b, a + b and a & b become jet_power(a, b),
// jet_intdiv(a, b), jet_add(a, b) (two texts are joined) and jet_concat(a, b)
// (on the server power(a, b), and jet_concat of its operands as texts).  & binds
// more loosely than arithmetic and more tightly than comparisons, as in Jet:
// 'N° ' & 1 + 2 is "N° 3".  A function name written with a final $ (Mid$,
// Left$ ...) loses it.
#include "core/storage/jet/JetToken.h"

namespace velarin {

enum class SqlDialect;

namespace JetOperators {

// Throws DbError (3075) when an operand is missing.
void rewrite(QList<JetToken>& tokens, SqlDialect dialect);

} // namespace JetOperators

} // namespace velarin
