// velarin-cli copy FROM TO: a whole base copied from one engine to another (a
// base file to a server's database and back).  FROM and TO are each a
// directory (its base file, or the server that its Connect names) or a
// connection string.  The counts are checked; TO is written only when whole.
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "cli/ServerPassword.h"
#include "core/storage/base/BaseCopy.h"
#include "core/storage/DbError.h"
#include "core/storage/pg/PgEngine.h"

#include <QDir>

namespace velarin::cli {

namespace {

// The base that an argument names; empty when the person did not agree to
// the server of another computer that a directory names (said on stderr).
QString locationOf(const QString& argument)
{
    if (isServerAddress(argument))
        return argument;
    const CliSession session(argument);
    return session.serverAgreed() ? session.fileName() : QString();
}

int runCopy(const QStringList& args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage : velarin-cli copy DEPUIS VERS (répertoires ou adresses de serveur)"));
    if (!readyServerArgument(args[0]) || !readyServerArgument(args[1]))
        return 1;
    const QString from = locationOf(args[0]);
    if (from.isEmpty())
        return 1;
    if (!isServerAddress(args[1]) && !QDir(args[1]).exists())
        return fail(QStringLiteral("le répertoire « %1 » n'existe pas").arg(args[1]));
    const QString to = locationOf(args[1]);
    if (to.isEmpty())
        return 1;
    const auto engine = makeEngine();
    try {
        const CopyReport report = BaseCopy::copy(*engine, from, to);
        for (const CopiedTable& t : report.tables)
            out() << t.name << '\t' << t.rows << '\n';
        out() << QStringLiteral("Requêtes\t") << report.queries << '\n';
    } catch (const DbError& e) {
        return fail(QStringLiteral("la copie de %1 vers %2 a échoué, rien n'est écrit : %3")
                        .arg(shownLocation(from), shownLocation(to), e.description()));
    }
    return 0;
}

const CommandRegistration reg{"copy", "DEPUIS VERS",
                              "copie toute une base d'idées (tables, lignes, requêtes) d'un fichier vers un serveur "
                              "de bases ou l'inverse ; vérifie les nombres de lignes et n'écrit rien si la copie "
                              "n'est pas entière",
                              &runCopy};

} // namespace

} // namespace velarin::cli
