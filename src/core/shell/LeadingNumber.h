#pragma once
// Numbers kept as text (settings, options): the leading-number rule.
#include <QString>
#include <QStringView>

namespace velarin {

// Leading spaces and tabs are skipped, then the longest leading decimal number
// (an optional sign, digits, "." as decimal point) is taken; text that does not
// begin with such a number gives 0.  " 7 mots" -> 7, "-1" -> -1, "abc" -> 0.
double leadingNumber(QStringView text);

// A number as it is written to a settings file: "." as decimal point, no
// exponent for the values kept there (day counts, sizes, flags).
QString numberText(double value);

} // namespace velarin
