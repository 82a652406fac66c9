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

// The row's DteMaj is earlier than `than`, both read to the minute.
bool olderThan(const Recordset& rows, const FieldValue& than);

} // namespace velarin
