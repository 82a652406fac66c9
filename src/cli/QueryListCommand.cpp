// velarin-cli queries DIR: the saved queries of a base, with their kind and text.
#include "cli/CliCells.h"
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "core/sql/QueryKind.h"
#include "core/sql/SavedQueries.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin::cli {

namespace {

QString kindText(const QString& name)
{
    // The kind is derived from the query's name. An empty prefix means no special kind, and that
    // is printed as "Normale".
    const QString prefix = queryPrefix(typeOfName(name));
    return prefix.isEmpty() ? QStringLiteral("Normale") : prefix;
}

int runQueries(const QStringList& args)
{
    if (args.size() != 1)
        return fail(QStringLiteral("usage : velarin-cli queries RÉPERTOIRE"));
    CliSession session(args[0]);
    // The base is opened read-only because queries are only listed.
    if (!session.open({false, true}))
        return 1;
    try {
        // A DbError from listing or from reading a query's text ends the command with its
        // description, and lines already printed stay printed.
        SavedQueries queries(*session.base().database());
        for (const SavedQueryEntry& q : queries.list())
            out() << cell(q.name) << '\t' << kindText(q.name) << '\t' << cell(queries.sqlOf(q.name)) << '\n';
    } catch (const DbError& e) {
        return fail(e.description());
    }
    return 0;
}

const CommandRegistration reg{"queries", "RÉPERTOIRE",
                              "liste les requêtes enregistrées : nom, type (SEL, ACT, FTL, IMP, EXP ou Normale) "
                              "et instruction, séparés par des tabulations",
                              &runQueries};

} // namespace

} // namespace velarin::cli
