#pragma once
// Jet's actions through a join, written as SQL engines take them, before the
// translation:
//   UPDATE A INNER JOIN B ON c SET A.x = e [WHERE w]
//     becomes UPDATE A SET x = e FROM B WHERE (c) [AND (w)];
//   DELETE A.* FROM A INNER JOIN B ON c [WHERE w]
//     becomes DELETE FROM A WHERE rowid IN (SELECT A.rowid FROM A INNER JOIN B ON c [WHERE w])
//     (the row's ctid on the server).
#include "core/storage/jet/JetToken.h"

namespace velarin {

enum class SqlDialect;

namespace JetJoinedActions {

void rewrite(QList<JetToken>& tokens, SqlDialect dialect);

} // namespace JetJoinedActions

} // namespace velarin
