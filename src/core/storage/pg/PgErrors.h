#pragma once
// The errors of the PostgreSQL server as the engine's numbers and French messages.
#include "core/storage/DbError.h"

struct pg_result;

namespace velarin {

DbError pgError(const pg_result* result, const QString& connectionMessage);
DbError pgConnectError(const QString& connect, const QString& message);

} // namespace velarin
