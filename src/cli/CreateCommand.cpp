// velarin-cli create DIR: a new standard idea base in DIR, or in the server's
// database that DIR's settings name (Connect); velarin-cli create --connect
// ADDRESS: a new standard idea base in that server's database.
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "cli/ServerPassword.h"
#include "core/storage/pg/PgEngine.h"

#include <QDir>

namespace velarin::cli {

namespace {

int runCreateOnServer(const QString& connect)
{
    if (!readyServerArgument(connect) || !CliSession::createOnServer(connect))
        return 1;
    out() << shownLocation(serverLocation(connect)) << '\n';
    return 0;
}

int runCreate(const QStringList& args)
{
    if (args.size() == 2 && args[0] == QLatin1String("--connect"))
        return runCreateOnServer(args[1]);
    if (args.size() != 1)
        return fail(QStringLiteral("usage : velarin-cli create RÉPERTOIRE | --connect ADRESSE"));
    if (!QDir().mkpath(args[0]))
        return fail(QStringLiteral("impossible de créer le répertoire « %1 »").arg(args[0]));
    CliSession session(args[0]);
    if (!session.onServer() && session.baseExists())
        return fail(QStringLiteral("une base d'idées existe déjà : %1").arg(session.fileName()));
    if (!session.create())
        return 1;
    out() << session.shownName() << '\n';
    return 0;
}

const CommandRegistration reg{"create", "RÉPERTOIRE | --connect ADRESSE",
                              "crée une base d'idées standard (IDEES.MDB) dans le répertoire, ou sur le serveur de "
                              "bases que nomme son Connect ou ADRESSE, et affiche où",
                              &runCreate};

} // namespace

} // namespace velarin::cli
