/*
 * Gives a non-negative number a leading blank where a minus sign would stand.
 */
#include "core/search/SpacedNumber.h"

#include "core/shell/LeadingNumber.h"

namespace velarin {

QString spacedNumber(double value)
{
    const QString text = numberText(value);
    return value < 0 ? text : QLatin1Char(' ') + text;
}

} // namespace velarin
