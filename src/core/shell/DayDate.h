#pragma once
// Conversions between day counts and Qt date-times.
#include "core/shell/Clock.h"

#include <QDate>
#include <QDateTime>

namespace velarin {

DayCount toDayCount(const QDateTime& dt);
DayCount toDayCount(const QDate& d);
// The date-time of a day count, in local time, to the nearest millisecond.
QDateTime fromDayCount(DayCount days);

} // namespace velarin
