// velarin-cli delete: deletes one idea and its key rows; it leaves its reference in the same transaction (its
// links to other ideas stay).
#include "cli/CliCommands.h"
#include "cli/IdeaCliBase.h"

namespace velarin::cli {

namespace {

int runDelete(const QStringList& args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage : velarin-cli delete RÉPERTOIRE IDENTIFICATEUR"));
    const QString id = args[1].trimmed().toUpper();
    if (!checkIdentifier(id))
        return 1;
    IdeaCliBase base(args[0]);
    if (!base.open(false))
        return 1;
    IdeaWorkspace& ws = base.ideas();
    if (!ws.records().seekIdea(ws.rows(), id))
        return fail(QStringLiteral("aucune idée n'a l'identificateur « %1 »").arg(id));
    // The engine's message has been printed when the deletion failed.
    return ws.records().deleteIdeaRecord(id) ? 0 : 1;
}

const CommandRegistration registration{"delete", "RÉPERTOIRE IDENTIFICATEUR",
                                       "supprime une idée et ses clefs d'analyse, après l'avoir déliée de sa référence", &runDelete};

} // namespace

} // namespace velarin::cli
