#pragma once
// A lost connection to the server of a base is a case of its own: the server
// went away under a working connection (restarted, network cut).  Nothing was
// refused, and the work goes on once the server is reached again.
#include "core/storage/DbError.h"

namespace velarin {

namespace DbErr {
constexpr int kConnectionLost = 3146;    // the server stopped answering a connection that worked
constexpr int kConnectionRenewed = 3147; // connected again: the locks and transaction of the lost session are gone
} // namespace DbErr

inline bool connectionLost(const DbError& error)
{
    return error.number() == DbErr::kConnectionLost || error.number() == DbErr::kConnectionRenewed;
}
// The server answers again: the work that failed may be done again at once.
inline bool connectionRenewed(const DbError& error) { return error.number() == DbErr::kConnectionRenewed; }

} // namespace velarin
