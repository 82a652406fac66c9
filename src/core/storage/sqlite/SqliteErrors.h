#pragma once
// Translation of SQLite's result codes into the engine's error numbers.
#include "core/storage/DbError.h"

struct sqlite3;

namespace velarin {

// The DbError for a failed SQLite call on db (db may be null).
DbError sqliteError(sqlite3* db, int rc);

} // namespace velarin
