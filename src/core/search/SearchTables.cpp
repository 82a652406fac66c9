/*
 * Starts from the default names and takes the reference table from the base's settings only when
 * that setting is not blank.
 */
#include "core/search/SearchTables.h"

#include "core/storage/base/IdeaBase.h"

namespace velarin {

SearchTables SearchTables::of(const IdeaBase& base)
{
    SearchTables tables;
    if (!base.settings().referenceTable.trimmed().isEmpty())
        tables.references = base.settings().referenceTable.trimmed();
    return tables;
}

} // namespace velarin
