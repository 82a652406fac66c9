// velarin-cli show: one idea in the idea clipboard format, on one line.
#include "cli/CliCommands.h"
#include "cli/IdeaCliBase.h"
#include "core/ideas/IdeaClipboardText.h"
#include "core/ideas/Protection.h"
#include "core/storage/DbError.h"

namespace velarin::cli {

namespace {

int runShow(const QStringList& args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage : velarin-cli show RÉPERTOIRE IDENTIFICATEUR"));
    // The identifier is trimmed and upper-cased before any check, so " ab1 " finds "AB1".
    const QString id = args[1].trimmed().toUpper();
    if (!checkIdentifier(id))
        return 1;
    IdeaCliBase base(args[0]);
    if (!base.open(true))
        return 1;
    IdeaWorkspace& ws = base.ideas();
    TableCursor& rows = ws.rows();
    // Seeking positions the rows cursor, which the access test and recordToForm both read. The
    // order seek, then check, then load must therefore stay as it is.
    if (!ws.records().seekIdea(rows, id))
        return fail(QStringLiteral("aucune idée n'a l'identificateur « %1 »").arg(id));
    // A protected idea gets its own message, distinct from a missing one.
    if (!Protection::isIdeaAccessible(rows, ws.programKey()))
        return fail(QStringLiteral("L'accès à cette idée n'est pas autorisé."));
    ws.records().recordToForm(rows);
    // The text is built from the form that recordToForm just filled.
    out() << IdeaClipboardText::build(ws.idea(), ws.idea().id) << '\n';
    return 0;
}

const CommandRegistration registration{"show", "RÉPERTOIRE IDENTIFICATEUR",
                                       "affiche une idée au format du presse-papiers d'idées, sur une ligne",
                                       &runShow};

} // namespace

} // namespace velarin::cli
