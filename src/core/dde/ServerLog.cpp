/*
 * Keeps the log as one text, cut to its last kKept characters once it has grown past kLimit; the
 * check runs before appending.
 */
#include "core/dde/ServerLog.h"

namespace velarin {

void ServerLog::add(const QString& entry)
{
    if (m_text.size() > kLimit)
        m_text = m_text.right(kKept);
    m_text += u'\n' + entry;
}

} // namespace velarin
