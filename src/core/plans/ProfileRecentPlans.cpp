/*
 * Reloads the profile's list on each call and returns its non-blank entries, trimmed, in slot
 * order.
 */
#include "core/plans/ProfileRecentPlans.h"

namespace velarin {

QStringList ProfileRecentPlans::paths() const
{
    m_files.load();
    QStringList out;
    for (int i = 0; i < RecentFiles::kCount; ++i) {
        const QString entry = m_files.entry(i).trimmed();
        if (!entry.isEmpty())
            out << entry;
    }
    return out;
}

} // namespace velarin
