/*
 * Names of tables and fields compare without letter case; fieldIndex returns the first match's
 * position, or -1 when none matches.
 */
#include "core/storage/SchemaTypes.h"

namespace velarin {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int TableDef::fieldIndex(const QString& fieldName) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (sameName(fields[i].name, fieldName))
            return i;
    return -1;
}

} // namespace velarin
