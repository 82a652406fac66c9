#pragma once
// A number as the program has always written it for people and in its
// conditions: a blank before a number that is not negative (" 12", " 35065.5",
// "-3"), "." as decimal point.
#include <QString>

namespace velarin {

QString spacedNumber(double value);

} // namespace velarin
