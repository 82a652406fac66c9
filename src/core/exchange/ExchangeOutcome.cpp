#include "core/exchange/ExchangeOutcome.h"

#include "core/ideas/IdeaRecord.h"
#include "core/shell/DateFormats.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"

namespace velarin {

void count(ExchangeCounters& counters, ExchangeOutcome outcome)
{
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

bool olderThan(const Recordset& rows, const FieldValue& than)
{
    return earlierToTheMinute(rows.value(QStringLiteral("DteMaj")).toDouble(), than.toDouble());
}

} // namespace velarin
