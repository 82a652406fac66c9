// velarin-cli create DIR: a new standard idea base in DIR.
#include "cli/CliCommands.h"
#include "cli/CliSession.h"

#include <QDir>

namespace velarin::cli {

namespace {

int runCreate(const QStringList& args)
{
    if (args.size() != 1)
        return fail(QStringLiteral("usage : velarin-cli create RÉPERTOIRE"));
    if (!QDir().mkpath(args[0]))
        return fail(QStringLiteral("impossible de créer le répertoire « %1 »").arg(args[0]));
    CliSession session(args[0]);
    if (session.baseExists())
        return fail(QStringLiteral("une base d'idées existe déjà : %1").arg(session.fileName()));
    if (!session.create())
        return 1;
    out() << session.fileName() << '\n';
    return 0;
}

const CommandRegistration reg{"create", "RÉPERTOIRE",
                              "crée une base d'idées standard (IDEES.MDB) dans le répertoire et affiche son chemin",
                              &runCreate};

} // namespace

} // namespace velarin::cli
