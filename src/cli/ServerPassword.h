#pragma once
// The password of a server named on velarin-cli's command line: never in the
// arguments, where every user of the computer reads it (ps, /proc), but from
// PGPASSWORD, ~/.pgpass or, when the server asks for one, typed at a prompt.
#include <QString>

namespace velarin::cli {

// The argument, when it names a server: refused (message printed, false)
// when it holds a password; otherwise, when the server asks for a password
// that PGPASSWORD and ~/.pgpass do not give, asks for it on the terminal.
bool readyServerArgument(const QString& argument);

} // namespace velarin::cli
