/*
 * Keeps the four captions in memory and in the profile in step: load() rebuilds them from the
 * profile, and add() shifts them down and writes them back.
 */
#include "core/shell/RecentFiles.h"

namespace velarin {

RecentFiles::RecentFiles(const AppSettings& settings, QString kind)
    : m_settings(settings), m_kind(std::move(kind))
{
    for (int i = 0; i < kCount; ++i)
        m_captions.append(caption(i, QString()));
}

QString RecentFiles::caption(int i, const QString& text)
{
    // For i = 0 and "a.pln" this gives "&1 a.pln"; an empty text gives "&1 ", which is three
    // characters.
    return u'&' + QString::number(i + 1) + u' ' + text;
}

QString RecentFiles::key(int i) const { return m_kind + QString::number(i + 1); }

void RecentFiles::load()
{
    for (int i = 0; i < kCount; ++i)
        m_captions[i] = caption(i, m_settings.readProfileString(key(i), QString()).trimmed());
}

QString RecentFiles::entry(int i) const
{
    if (i < 0 || i >= kCount || m_captions[i].size() < 3)
        return QString();
    return m_captions[i].sliced(2);
}

void RecentFiles::add(const QString& path)
{
    // Paths keep their letter case, which names a different file here; the
    // comparison ignores it so that one file is listed once.
    const QString wanted = path.trimmed();
    for (int i = 0; i < kCount; ++i) {
        if (entry(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return;
    }
    // From the last slot upward, each caption takes the entry above it, so the fourth entry is
    // dropped.
    for (int i = kCount - 1; i > 0; --i)
        m_captions[i] = caption(i, entry(i - 1).trimmed());
    m_captions[0] = caption(0, wanted);
    for (int i = 0; i < kCount; ++i) {
        const QString text = entry(i);
        // Entries are written with their leading space; load() trims it off again.
        if (text.size() < kWrittenEntryLimit)
            m_settings.writeProfileValue(key(i), text);
    }
}

} // namespace velarin
