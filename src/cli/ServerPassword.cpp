/*
 * Gets a server argument of velarin-cli ready before connecting. Arguments that do not name a
 * server pass untouched. A server argument that masking changes carries a password and is refused.
 * Otherwise, when the server needs a password, a prompt is written to standard error and the
 * answer, read with echo off, goes into PGPASSWORD for the connection that follows.
 */
#include "cli/ServerPassword.h"

#include "cli/CliCommands.h"
#include "core/config/PasswordMask.h"
#include "core/storage/pg/PgConnection.h"
#include "core/storage/pg/PgEngine.h"

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace velarin::cli {

namespace {

// A line read from standard input, not shown while typed on a terminal.
QString readHidden()
{
    termios saved{};
    // Echo is turned off only when standard input is a terminal whose attributes can be read;
    // piped input is read as it is.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (terminal) {
        // The saved attributes are restored, and a newline is printed because the Enter that was
        // typed was not echoed.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        err() << '\n';
    }
    return line;
}

} // namespace

bool readyServerArgument(const QString& argument)
{
    if (!isServerAddress(argument))
        return true;
    if (maskPasswords(argument) != argument) {
        fail(QStringLiteral("un mot de passe ne se donne pas sur la ligne de commande, où les autres utilisateurs "
                            "de l'ordinateur le lisent : donnez-le par PGPASSWORD, ~/.pgpass ou à l'invite"));
        return false;
    }
    if (serverNeedsPassword(argument)) {
        err() << QStringLiteral("Mot de passe pour %1 : ").arg(describeConnection(argument));
        err().flush();
        qputenv("PGPASSWORD", readHidden().toUtf8());
    }
    return true;
}

} // namespace velarin::cli
