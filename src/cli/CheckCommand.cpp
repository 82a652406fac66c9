// velarin-cli check DIR: the consistency check of the base of DIR.
#include "cli/CliCommands.h"
#include "cli/CliSession.h"

namespace velarin::cli {

namespace {

int runCheck(const QStringList& args)
{
    if (args.size() != 1)
        return fail(QStringLiteral("usage : velarin-cli check RÉPERTOIRE"));
    CliSession session(args[0]);
    if (!session.baseExists())
        return fail(QStringLiteral("aucune base d'idées dans « %1 »").arg(args[0]));
    QString report;
    if (!session.engine().checkDatabase(session.fileName(), &report)) {
        err() << report << '\n';
        return fail(QStringLiteral("la base d'idées %1 est endommagée ; « Réparer la base d'idées » peut "
                                   "récupérer ce qui est lisible").arg(session.fileName()));
    }
    out() << QStringLiteral("La base d'idées %1 est en bon état.").arg(session.fileName()) << '\n';
    return 0;
}

const CommandRegistration reg{"check", "RÉPERTOIRE",
                              "vérifie la base d'idées (code de sortie non nul si elle est endommagée)", &runCheck};

} // namespace

} // namespace velarin::cli
