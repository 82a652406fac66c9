#pragma once
// Which database of which server a connection string names, so that two
// strings written differently (a URI and keywords, another user, other
// options) are known to name one base.
#include <QString>

namespace velarin {

// The server (host or address), port and database, with libpq's defaults
// for what the string leaves out; empty when it cannot be read.
QString serverBaseIdentity(const QString& connect);
// Whether two connection strings name the same database of the same server.
bool sameServerBase(const QString& a, const QString& b);

} // namespace velarin
