/*
 * Supplies the link types offered when a link is made and builds the label proposed for each: the
 * type's label start followed by the identifier of the idea linked from.
 */
#include "core/links/LinkTypes.h"

#include "core/links/LinkStore.h"

namespace velarin {

const QString LinkTypes::kAllTypes = QStringLiteral("Tous types");
const QString LinkTypes::kOldVersion = QStringLiteral("Ancienne version");

const QList<LinkType>& LinkTypes::offered()
{
    // The list is built once, on the first call, and the same list is returned after that.
    static const QList<LinkType> types{
        {QStringLiteral("Suite"), QStringLiteral("Suite de l'idée # ")},
        {QStringLiteral("Opposée"), QStringLiteral("Opposée à l'idée # ")},
        {QStringLiteral("Détail"), QStringLiteral("Détail de l'idée # ")},
        {QStringLiteral("Corrélat"), QStringLiteral("Corrélée à l'idée # ")},
        {QStringLiteral("Lien"), QStringLiteral("Liée à l'idée # ")},
    };
    return types;
}

QString LinkTypes::proposedLabel(const QString& type, const QString& departure)
{
    for (const LinkType& offer : offered())
        if (offer.name == type)
            return (offer.labelStart + departure.trimmed()).left(LinkStore::kTextWidth);
    return {};
}

} // namespace velarin
