/*
 * Turns a field name into its position for the by-name accessors.
 */
#include "core/storage/Recordset.h"

#include "core/storage/DbError.h"

namespace velarin {

int Recordset::requirePosition(const QString& name) const
{
    const int pos = fieldPosition(name);
    // -1 from fieldPosition becomes DbError 3265.
    if (pos < 0)
        throw DbError(DbErr::kFieldNotFound, QStringLiteral("Élément non trouvé dans cette collection : %1.").arg(name));
    return pos;
}

} // namespace velarin
