/*
 * Opens the base of a directory for the reference commands and creates the reference links over
 * its reference table, only once that table opens. The existence checks go through those links, so
 * open must have succeeded before they are called. Each check prints its own message.
 */
#include "cli/RefCliBase.h"

#include "cli/CliCommands.h"
#include "cli/IdeaCliBase.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin::cli {

bool RefCliBase::open(bool readOnly)
{
    if (!m_cli.open({false, readOnly}))
        return false;
    // Comparing fail's return value with zero turns the printed failure into open's bool result.
    if (!base().database() || !base().referenceRows())
        return fail(QStringLiteral("la table des références « %1 » ne peut être ouverte")
                        .arg(base().settings().referenceTable)) == 0;
    // The links are built only here, so links() is only usable after a successful open.
    m_links.emplace(*base().database(), base().settings().referenceTable, base().errors());
    return true;
}

bool RefCliBase::ideaExists(const QString& id)
{
    if (!checkIdentifier(id))
        return false;
    if (m_links->ideaExists(id))
        return true;
    fail(QStringLiteral("aucune idée n'a l'identificateur « %1 »").arg(id));
    return false;
}

bool RefCliBase::referenceExists(const QString& docRef)
{
    // An empty reference is rejected without a lookup.
    if (!docRef.isEmpty() && m_links->referenceExists(docRef))
        return true;
    fail(QStringLiteral("aucune référence n'a l'identificateur « %1 »").arg(docRef));
    return false;
}

} // namespace velarin::cli
