#include "core/shell/DayDate.h"

#include <cmath>

namespace velarin {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

DayCount toDayCount(const QDate& d) { return static_cast<double>(kEpoch.daysTo(d)); }

DayCount toDayCount(const QDateTime& dt)
{
    // Before the epoch the time of day still counts away from zero: -1.25 is
    // 29 December 1899 at 06:00.
    const double day = toDayCount(dt.date());
    const double time = dt.time().msecsSinceStartOfDay() / kMsPerDay;
    return day < 0 ? day - time : day + time;
}

QDateTime fromDayCount(DayCount days)
{
    // Negative counts keep the fraction as a positive time of day after the
    // date part, as the day-count convention does for days before 1899.
    double whole = std::trunc(days);
    double fraction = std::fabs(days - whole);
    auto ms = static_cast<qint64>(std::llround(fraction * kMsPerDay));
    if (ms >= static_cast<qint64>(kMsPerDay)) {
        ms -= static_cast<qint64>(kMsPerDay);
        whole += days < 0 ? -1 : 1;
    }
    const QDate date = kEpoch.addDays(static_cast<qint64>(whole));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

DayCount SystemClock::now() const { return toDayCount(QDateTime::currentDateTime()); }

} // namespace velarin
