// velarin-cli select DIR STATEMENT: the identifiers that a SELECT statement with
// a Cluq or Cluqs field gives, as the list window's SQL search reads them.
#include "cli/CliCommands.h"
#include "cli/CliSession.h"
#include "core/search/SelectionList.h"

namespace velarin::cli {

namespace {

int runSelect(const QStringList& args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage : velarin-cli select RÉPERTOIRE INSTRUCTION"));
    CliSession session(args[0]);
    if (!session.open({false, true}))
        return 1;
    SelectionList list(session.base(), {});
    list.runQuery(args[1]);
    if (list.lastQueryFailed())
        return 1;
    for (const QString& id : list.selection())
        out() << id << '\n';
    return 0;
}

const CommandRegistration reg{"select", "RÉPERTOIRE INSTRUCTION",
                              "exécute une sélection (champ Cluq ou Cluqs) comme la recherche SQL de la liste "
                              "d'idées ; affiche un identificateur d'idée par ligne",
                              &runSelect};

} // namespace

} // namespace velarin::cli
