// velarin-cli links and link-ideas: the typed links between ideas, listed from
// and to one idea, and made from one idea to another.
#include "cli/CliCommands.h"
#include "cli/IdeaCliBase.h"
#include "core/ideas/Protection.h"
#include "core/links/IdeaLinker.h"
#include "core/links/LinkTypes.h"
#include "core/links/LinkedIdeas.h"
#include "core/storage/DbError.h"

namespace velarin::cli {

namespace {

// Checks an identifier given on the command line and that its idea is stored.
bool knownIdea(IdeaLinker& linker, const QString& id)
{
    // Both failures print their own message. Callers wrap this in a DbError handler, so a lookup
    // that fails in the database is reported as well.
    if (!checkIdentifier(id))
        return false;
    if (linker.ideaExists(id))
        return true;
    fail(QStringLiteral("aucune idée n'a l'identificateur « %1 »").arg(id));
    return false;
}

// One line per link: type, direction ("vers" the other idea, or "depuis" it),
// the other idea and its title.
bool printLinks(LinkedIdeas& grid, LinkDirection direction, const QString& id)
{
    // A negative count means the listing failed. Zero links prints nothing and still succeeds.
    if (grid.listLinks(direction, id) < 0)
        return false;
    // Links listed From the idea point towards the other idea, shown as "vers". Links To it come
    // from the other idea, shown as "depuis".
    const QString way = direction == LinkDirection::From ? QStringLiteral("vers") : QStringLiteral("depuis");
    // Rows are walked from last to first, the reverse of the order grid.rows() holds them in.
    for (auto row = grid.rows().rbegin(); row != grid.rows().rend(); ++row)
        out() << row->type << '\t' << way << '\t' << row->ideaId() << '\t' << row->titleCell << '\n';
    return true;
}

int runLinks(const QStringList& args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage : velarin-cli links RÉPERTOIRE IDENTIFICATEUR"));
    // The identifier is trimmed and upper-cased, so " ab12 " is looked up as "AB12".
    const QString id = args[1].trimmed().toUpper();
    IdeaCliBase base(args[0]);
    if (!base.open(true))
        return 1;
    IdeaWorkspace& ws = base.ideas();
    IdeaLinker linker(ws.base());
    // The filter keeps only rows whose idea the workspace's program key makes accessible.
    LinkedIdeas grid(ws.base(), [&ws](const Recordset& row) {
        return Protection::isIdeaAccessible(row, ws.programKey());
    });
    try {
        if (!knownIdea(linker, id))
            return 1;
    } catch (const DbError& e) {
        return fail(e.description());
    }
    // Types are loaded before either listing. Links from the idea print before links to it, and
    // the first failure stops the output.
    if (!grid.loadTypes() || !printLinks(grid, LinkDirection::From, id) || !printLinks(grid, LinkDirection::To, id))
        return 1;
    return 0;
}

int runLinkIdeas(const QStringList& args)
{
    if (args.size() != 4)
        return fail(QStringLiteral("usage : velarin-cli link-ideas RÉPERTOIRE DÉPART DESTINATION TYPE"));
    const QString from = args[1].trimmed().toUpper();
    const QString to = args[2].trimmed().toUpper();
    // The type is only trimmed, unlike the identifiers, and keeps its case.
    const QString type = args[3].trimmed();
    if (type.isEmpty())
        return fail(QStringLiteral("le type du lien est vide"));
    IdeaCliBase base(args[0]);
    // The base is opened for writing because the new link is stored.
    if (!base.open(false))
        return 1;
    IdeaLinker linker(base.ideas().base());
    try {
        if (!knownIdea(linker, from) || !knownIdea(linker, to))
            return 1;
    } catch (const DbError& e) {
        return fail(e.description());
    }
    // The target must be set before linkTo, which links `from` to it with a label proposed from
    // the type and the starting idea.
    linker.setTarget(to);
    return linker.linkTo(from, type, LinkTypes::proposedLabel(type, from)) ? 0 : 1;
}

const CommandRegistration linksRegistration{
    "links", "RÉPERTOIRE IDENTIFICATEUR",
    "liste les liens d'une idée : type, sens (vers ou depuis), autre idée et son titre", &runLinks};
const CommandRegistration linkIdeasRegistration{
    "link-ideas", "RÉPERTOIRE DÉPART DESTINATION TYPE",
    "lie une idée à une autre par un lien typé (Suite, Opposée, Détail, Corrélat, Lien ou autre)", &runLinkIdeas};

} // namespace

} // namespace velarin::cli
