#include "core/plans/PlanList.h"

#include <algorithm>

namespace velarin {

void PlanList::rebuild(const PlanDocument& doc)
{
    m_lines = doc.visibleLines();
    m_rows.clear();
    m_rows.reserve(m_lines.size());
    for (int line : m_lines)
        m_rows.append(doc.rowText(line));
    select(m_selected);
}

int PlanList::lineAt(int row) const
{
    return row >= 0 && row < rowCount() ? m_lines[row] : -1;
}

int PlanList::rowOf(int line) const
{
    if (line < 0 || m_lines.isEmpty())
        return -1;
    // The visible lines are in ascending order: the row is the last one at or before line.
    const auto after = std::upper_bound(m_lines.cbegin(), m_lines.cend(), line);
    return static_cast<int>(after - m_lines.cbegin()) - 1;
}

void PlanList::select(int row)
{
    m_selected = row >= 0 && row < rowCount() ? row : -1;
}

} // namespace velarin
