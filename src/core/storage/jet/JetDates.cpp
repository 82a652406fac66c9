// Jet's date functions on our own SQLite connections: DateAdd, DateDiff,
// DatePart, DateValue, DateSerial, Weekday, Hour and Minute.  Weeks begin on
// Sunday, as Jet counts them by default; intervals are Jet's letters ("yyyy",
// "q", "m", "y", "d", "w", "ww", "h", "n", "s").
#include "core/shell/DayDate.h"
#include "core/storage/jet/JetSqliteValues.h"

#include <iterator>

namespace velarin {

namespace {

using namespace jetsqlite;

constexpr double kSecondsPerDay = 86400.0;

// Day 1 (31 December 1899) is a Sunday: weeks counted from it begin on Sundays.
qint64 weekNumber(DayCount d) { return static_cast<qint64>(std::floor((std::floor(d) - 1.0) / 7.0)); }
// Qt's dayOfWeek counts Monday 1 to Sunday 7; % 7 + 1 turns Sunday into 1, Monday into 2 and
// Saturday into 7, Jet's numbering from Sunday.
int weekday(DayCount d) { return fromDayCount(d).date().dayOfWeek() % 7 + 1; }
// The count of seconds since day 0, rounded to the nearest second, so a time held as an inexact
// fraction of a day still counts as a whole second.
qint64 wholeSeconds(DayCount d) { return static_cast<qint64>(std::llround(d * kSecondsPerDay)); }

// The day count of a date that keeps the time of day of another.
DayCount withTimeOf(const QDate& date, DayCount time) { return toDayCount(date) + (time - std::floor(time)); }

// The calendar intervals (yyyy, q, m) move the date with Qt's addYears and addMonths and keep the
// time of day. y, d and w add whole days to the count, and h, n and s work in rounded seconds. n
// is truncated toward zero, so DateAdd("d", 1.9, x) adds one day. An unknown interval yields
// nullopt, which giveResult reports as an error.
std::optional<DayCount> dateAdd(const QString& interval, double n, DayCount d)
{
    const QString i = interval.toLower();
    const QDate date = fromDayCount(std::floor(d)).date();
    const int whole = static_cast<int>(std::trunc(n));
    if (i == QLatin1String("yyyy"))
        return withTimeOf(date.addYears(whole), d);
    if (i == QLatin1String("q"))
        return withTimeOf(date.addMonths(3 * whole), d);
    if (i == QLatin1String("m"))
        return withTimeOf(date.addMonths(whole), d);
    if (i == QLatin1String("y") || i == QLatin1String("d") || i == QLatin1String("w"))
        return d + whole;
    if (i == QLatin1String("ww"))
        return d + 7.0 * whole;
    // For example, d = 1.5 (noon of day 1) plus 2 hours is (129600 + 7200) / 86400 = 1.5833….
    if (i == QLatin1String("h"))
        return (wholeSeconds(d) + 3600.0 * whole) / kSecondsPerDay;
    if (i == QLatin1String("n"))
        return (wholeSeconds(d) + 60.0 * whole) / kSecondsPerDay;
    if (i == QLatin1String("s"))
        return (wholeSeconds(d) + 1.0 * whole) / kSecondsPerDay;
    return std::nullopt;
}

std::optional<double> datePart(const QString& interval, DayCount d)
{
    const QString i = interval.toLower();
    // The count is rounded to the nearest second before it is split, so a value a hair under a
    // whole second reads as that second.
    const QDateTime t = fromDayCount(std::round(d * kSecondsPerDay) / kSecondsPerDay);
    if (i == QLatin1String("yyyy"))
        return t.date().year();
    if (i == QLatin1String("q"))
        return (t.date().month() - 1) / 3 + 1;
    if (i == QLatin1String("m"))
        return t.date().month();
    if (i == QLatin1String("y"))
        return t.date().dayOfYear();
    if (i == QLatin1String("d"))
        return t.date().day();
    if (i == QLatin1String("w"))
        return weekday(d);
    if (i == QLatin1String("ww"))
        return weekNumber(d) - weekNumber(toDayCount(QDate(t.date().year(), 1, 1))) + 1;
    if (i == QLatin1String("h"))
        return t.time().hour();
    if (i == QLatin1String("n"))
        return t.time().minute();
    if (i == QLatin1String("s"))
        return t.time().second();
    return std::nullopt;
}

// Counts the interval boundaries crossed going from a to b, and is negative when b comes first.
// yyyy compares only the years, so 31/12/2000 to 01/01/2001 gives 1.
std::optional<double> dateDiff(const QString& interval, DayCount a, DayCount b)
{
    const QString i = interval.toLower();
    const QDate da = fromDayCount(std::floor(a)).date();
    const QDate db = fromDayCount(std::floor(b)).date();
    // Months counted from year 0: March 2001 is 2001 * 12 + 2 = 24014. Quarters are that count
    // divided by 3, so March 2001 (8004) against December 2000 (24011 / 3 = 8003) gives one
    // quarter.
    const auto months = [](const QDate& x) { return x.year() * 12 + x.month() - 1; };
    if (i == QLatin1String("yyyy"))
        return db.year() - da.year();
    if (i == QLatin1String("q"))
        return months(db) / 3 - months(da) / 3;
    if (i == QLatin1String("m"))
        return months(db) - months(da);
    if (i == QLatin1String("y") || i == QLatin1String("d"))
        return std::floor(b) - std::floor(a);
    // w counts whole seven-day spans, truncated toward zero (13 days give 1). ww counts the
    // Sundays crossed, through weekNumber.
    if (i == QLatin1String("w"))
        return std::trunc((std::floor(b) - std::floor(a)) / 7.0);
    if (i == QLatin1String("ww"))
        return weekNumber(b) - weekNumber(a);
    const qint64 sa = wholeSeconds(a);
    const qint64 sb = wholeSeconds(b);
    // Each second count is floored into whole units and the units are subtracted, so 10:59:59 to
    // 11:00:00 crosses one hour boundary even though one second passed.
    const auto boundaries = [&](qint64 unit) {
        return std::floor(static_cast<double>(sb) / unit) - std::floor(static_cast<double>(sa) / unit);
    };
    if (i == QLatin1String("h"))
        return boundaries(3600);
    if (i == QLatin1String("n"))
        return boundaries(60);
    if (i == QLatin1String("s"))
        return static_cast<double>(sb - sa);
    return std::nullopt;
}

// A day count stays a real number, so that it reads as a date; counts are whole numbers.
void giveResult(sqlite3_context* ctx, const std::optional<double>& r, bool dayCount)
{
    // An empty result comes only from an interval letter that none of the functions above knows.
    if (!r)
        sqlite3_result_error(ctx, "Intervalle de date incorrect", -1);
    else if (dayCount)
        sqlite3_result_double(ctx, *r);
    else
        resultNumber(ctx, *r);
}

void fnDateAdd(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    if (const auto d = dateAt(ctx, argv, 2))
        giveResult(ctx, dateAdd(textArg(argv[0]), numberArg(argv[1]), *d), true);
}

void fnDateDiff(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    const auto a = dateAt(ctx, argv, 1);
    // The second date is read only when the first was, so a bad first argument stops here.
    if (const auto b = a ? dateAt(ctx, argv, 2) : std::nullopt)
        giveResult(ctx, dateDiff(textArg(argv[0]), *a, *b), false);
}

void fnDatePart(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    if (const auto d = dateAt(ctx, argv, 1))
        giveResult(ctx, datePart(textArg(argv[0]), *d), false);
}

void fnDateValue(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    if (const auto d = dateAt(ctx, argv, 0))
        sqlite3_result_double(ctx, std::floor(*d));
}

// Months and days beyond their range carry over: DateSerial(2001, 13, 1) is 1 January 2002.
void fnDateSerial(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    int year = static_cast<int>(std::trunc(numberArg(argv[0])));
    // Years 0 to 29 become 2000 to 2029, and 30 to 99 become 1930 to 1999. Larger years are taken
    // as they are.
    if (year >= 0 && year < 100)
        year += year < 30 ? 2000 : 1900;
    const QDate first(year, 1, 1);
    // A year that QDate rejects ends the call with an error before any month or day is applied.
    if (!first.isValid()) {
        sqlite3_result_error(ctx, "Date incorrecte dans DateSerial", -1);
        return;
    }
    // Month and day are offsets from 1 January of the year. DateSerial(2001, 13, 1) adds 12
    // months, giving 1 January 2002. DateSerial(2001, 3, 0) takes 1 March back one day, giving 28
    // February 2001.
    const QDate d = first.addMonths(static_cast<int>(std::trunc(numberArg(argv[1]))) - 1)
                        .addDays(static_cast<qint64>(std::trunc(numberArg(argv[2]))) - 1);
    sqlite3_result_double(ctx, toDayCount(d));
}

// Part picks the hour (0), the minute (1) or the weekday (2).
template <int Part> void fnTimePart(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    const auto d = dateAt(ctx, argv, 0);
    if (!d)
        return;
    const QTime t = fromDayCount(std::round(*d * kSecondsPerDay) / kSecondsPerDay).time();
    // Hour and minute come from the count rounded to the second, while the weekday is taken from
    // the unrounded count.
    sqlite3_result_int(ctx, Part == 0 ? t.hour() : Part == 1 ? t.minute() : weekday(*d));
}

// Hour and Minute are registered as jet_hour and jet_minute; the other functions keep Jet's names
// in lower case.
const Registration kDates[] = {
    {"dateadd", 3, fnDateAdd, true},     {"datediff", 3, fnDateDiff, true},       {"datepart", 2, fnDatePart, true},
    {"datevalue", 1, fnDateValue, true}, {"dateserial", 3, fnDateSerial, true},   {"jet_hour", 1, fnTimePart<0>, true},
    {"jet_minute", 1, fnTimePart<1>, true}, {"weekday", 1, fnTimePart<2>, true},
};

} // namespace

// Registers every entry of kDates on db. registerAll calls it after the other function tables.
void JetFunctions::registerDates(sqlite3* db) { registerEach(db, std::begin(kDates), std::end(kDates)); }

} // namespace velarin
