#pragma once
// The errors of the PostgreSQL server as the engine's numbers and French messages.
#include "core/storage/DbError.h"

struct pg_result;

namespace velarin {

DbError pgError(const pg_result* result, const QString& connectionMessage);
// The connection that worked is lost (connectionLost()).
DbError pgLostError(const QString& message);
// The lost connection was made again (connectionRenewed()).
DbError pgRenewedError();
DbError pgConnectError(const QString& connect, const QString& message);

} // namespace velarin
