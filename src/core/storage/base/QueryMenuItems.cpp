/*
 * Sorts the saved queries of a table list into the five menu lists by the first three letters of
 * their names, then puts each list in French order.
 */
#include "core/storage/base/QueryMenuItems.h"

#include "core/storage/FrenchOrder.h"

namespace velarin {

QueryMenuItems QueryMenuItems::fromTableList(const QList<TableEntry>& tables)
{
    QueryMenuItems items;
    const std::pair<QLatin1String, QStringList*> menus[] = {
        {QLatin1String("SEL"), &items.selection}, {QLatin1String("ACT"), &items.action},
        {QLatin1String("FTL"), &items.filter},    {QLatin1String("IMP"), &items.imports},
        {QLatin1String("EXP"), &items.exports},
    };
    for (const TableEntry& entry : tables) {
        if (entry.type != TableEntry::Query)
            continue;
        // The prefix is compared in capitals, so selVentes goes to selection as Ventes, and a
        // query matching no prefix is left out.
        const QString prefix = entry.name.left(3).toUpper();
        for (const auto& [wanted, list] : menus) {
            if (prefix == wanted)
                list->append(entry.name.mid(3));
        }
    }
    for (const auto& [wanted, list] : menus)
        FrenchOrder::sort(*list);
    return items;
}

} // namespace velarin
