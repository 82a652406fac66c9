/*
 * French texts of the transfer window: the caption and the running line for each direction, the
 * counters shown as "ND" until the transfer has started, the line giving the failure report's
 * path, and a one-line summary of the four counters.
 */
#include "core/exchange/ExchangeProgress.h"

namespace velarin::ExchangeTexts {

QString caption(ExchangeDirection direction)
{
    return direction == ExchangeDirection::Import ? QStringLiteral("Importation") : QStringLiteral("Exportation");
}

QString line(ExchangeDirection direction)
{
    return direction == ExchangeDirection::Import ? QStringLiteral("Importation en cours depuis:")
                                                  : QStringLiteral("Exportation en cours vers:");
}

QString counter(const ExchangeCounters& counters, int value)
{
    // Before started, every counter reads "ND", even one that is still zero.
    return counters.started ? QString::number(value) : QStringLiteral("ND");
}

QString reportLine(const QString& path)
{
    return QStringLiteral("Idées non copiées et pourquoi : %1").arg(path);
}

QString summary(const ExchangeCounters& c)
{
    // The eight placeholders alternate label and counter, with two spaces between pairs.
    return QStringLiteral("%1 %2  %3 %4  %5 %6  %7 %8")
        .arg(kAdded, counter(c, c.added), kUpdated, counter(c, c.updated), kKnown, counter(c, c.known), kFailed,
             counter(c, c.failed));
}

} // namespace velarin::ExchangeTexts
