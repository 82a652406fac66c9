/*
 * Helpers shared by the import and export steps. They count outcomes, seek an idea by identifier,
 * open a table that may be absent, and decide whether one update date marks an older version than
 * another. Dates are day counts held as doubles.
 */
#include "core/exchange/ExchangeOutcome.h"

#include "core/ideas/IdeaRecord.h"
#include "core/shell/DateFormats.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"

#include <cmath>

namespace velarin {

void count(ExchangeCounters& counters, ExchangeOutcome outcome)
{
    // started turns the window's "ND" into numbers from the first counted idea on.
    counters.started = true;
    switch (outcome) {
    case ExchangeOutcome::Added: ++counters.added; break;
    case ExchangeOutcome::Updated: ++counters.updated; break;
    case ExchangeOutcome::Known: ++counters.known; break;
    case ExchangeOutcome::Failed: ++counters.failed; break;
    }
}

bool seekIdea(TableCursor& rows, const QString& id)
{
    rows.setIndex(IdeaRecord::kIdIndex);
    rows.seek({id});
    // noMatch after the seek tells whether the identifier was found on the index.
    return !rows.noMatch();
}

std::unique_ptr<TableCursor> openIfPresent(Database& db, const QString& table)
{
    try {
        return db.openTable(table);
    } catch (const DbError& e) {
        if (e.number() != DbErr::kObjectNotFound)
            throw;
        return nullptr;
    }
}

namespace {
constexpr double kMinutesPerDay = 1440.0;
// Less than a second: dates that copies between engines rounded alike.
constexpr double kSameInstant = 0.5 / 86400.0;

// A date without seconds comes from a base that keeps only minutes.
bool wholeMinute(double days)
{
    const double minutes = days * kMinutesPerDay;
    // The distance to the nearest whole minute, converted back to days, must be under half a
    // second: 0.5 days is exactly 720 minutes, but 0.5 + 20/86400 days is 20 seconds off and not a
    // whole minute.
    return std::abs(minutes - std::round(minutes)) * (1.0 / kMinutesPerDay) < kSameInstant;
}
} // namespace

bool earlierVersion(double mine, double other)
{
    // If either date lacks seconds, both are compared only to the minute.
    if (wholeMinute(mine) || wholeMinute(other))
        return earlierToTheMinute(mine, other);
    // mine must be more than half a second before other: 10 seconds earlier is older, while 0.3
    // seconds earlier is the same version.
    return mine < other - kSameInstant;
}

bool olderThan(const Recordset& rows, const FieldValue& than)
{
    return earlierVersion(rows.value(QStringLiteral("DteMaj")).toDouble(), than.toDouble());
}

} // namespace velarin
