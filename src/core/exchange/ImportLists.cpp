/*
 * Inserts an identifier at its sorted place, skipping one already listed, so each list stays
 * sorted and without duplicates.
 */
#include "core/exchange/ImportLists.h"

#include <algorithm>

namespace velarin {

void ImportLists::note(QStringList& list, const QString& id)
{
    const auto at = std::lower_bound(list.begin(), list.end(), id);
    if (at == list.end() || *at != id)
        list.insert(at, id);
}

} // namespace velarin
