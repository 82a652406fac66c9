#pragma once
// What happened to one idea of a transfer, and how it counts.
#include "core/exchange/ExchangeProgress.h"
#include "core/storage/FieldValue.h"

#include <memory>

namespace velarin {

class Database;
class Recordset;
class TableCursor;

enum class ExchangeOutcome { Added, Updated, Known, Failed };

void count(ExchangeCounters& counters, ExchangeOutcome outcome);

// Stands the cursor (index SYSCluqIdx) on the idea id; false when absent.
bool seekIdea(TableCursor& rows, const QString& id);

// A cursor on the table, none when the base has no such table.
std::unique_ptr<TableCursor> openIfPresent(Database& db, const QString& table);

// Whether the version updated at `mine` is older than the one updated at
// `other`.  The stored dates are compared whole, so that an edit made seconds
// after a transfer travels at the next one; a date without seconds, written
// by a base that keeps only minutes, is compared to the minute.
bool earlierVersion(double mine, double other);
// The row's DteMaj is the date of an older version than `than` (earlierVersion).
bool olderThan(const Recordset& rows, const FieldValue& than);

} // namespace velarin
