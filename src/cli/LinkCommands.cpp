// velarin-cli link and unlink: an idea joins a reference (leaving its previous
// one) or leaves its reference.
#include "cli/CliCommands.h"
#include "cli/RefCliBase.h"
#include "core/storage/DbError.h"

namespace velarin::cli {

namespace {

int runLink(const QStringList& args)
{
    if (args.size() != 3)
        return fail(QStringLiteral("usage : velarin-cli link RÉPERTOIRE IDENTIFICATEUR RÉFÉRENCE"));
    RefCliBase refs(args[0]);
    // The idea identifier is upper-cased, but the reference is only trimmed, so references are
    // matched with their case as given.
    const QString id = args[1].trimmed().toUpper();
    const QString docRef = args[2].trimmed();
    // The existence checks run only once the base is open, and each one prints its own message.
    // The base is opened for writing because the link is stored.
    if (!refs.open(false) || !refs.ideaExists(id) || !refs.referenceExists(docRef))
        return 1;
    try {
        refs.links().link(id, docRef);
    } catch (const DbError& e) {
        // The database's description is prefixed by what could not be done.
        return fail(QStringLiteral("le lien n'a pu être établi : ") + e.description());
    }
    return 0;
}

int runUnlink(const QStringList& args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage : velarin-cli unlink RÉPERTOIRE IDENTIFICATEUR"));
    RefCliBase refs(args[0]);
    const QString id = args[1].trimmed().toUpper();
    if (!refs.open(false) || !refs.ideaExists(id))
        return 1;
    try {
        // An idea with an empty reference is reported as a failure instead of being unlinked.
        if (refs.links().ideaReference(id).isEmpty())
            return fail(QStringLiteral("l'idée « %1 » n'est liée à aucune référence").arg(id));
        refs.links().unlink(id);
    } catch (const DbError& e) {
        return fail(QStringLiteral("le lien n'a pu être supprimé : ") + e.description());
    }
    return 0;
}

const CommandRegistration linkRegistration{"link", "RÉPERTOIRE IDENTIFICATEUR RÉFÉRENCE",
                                           "lie une idée à une référence documentaire", &runLink};
const CommandRegistration unlinkRegistration{"unlink", "RÉPERTOIRE IDENTIFICATEUR",
                                             "délie une idée de sa référence documentaire", &runUnlink};

} // namespace

} // namespace velarin::cli
