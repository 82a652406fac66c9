#pragma once
// The four recent files of one kind ("Plan": the outline files), most recent
// first, kept in the profile under the keys kind & "1" ... kind & "4" and shown
// as four menu items whose captions are "&1 " + entry ... "&4 " + entry.
// A window shows captions() in its menu after load() and add().
#include "core/shell/AppSettings.h"

#include <QString>
#include <QStringList>

namespace velarin {

class RecentFiles {
public:
    static constexpr int kCount = 4;
    // An entry this long or longer (with its leading space) is shown but not
    // written to the profile.
    static constexpr int kWrittenEntryLimit = 80;

    explicit RecentFiles(const AppSettings& settings, QString kind = QStringLiteral("Plan"));

    // Captions from the profile: "&" i+1, a space, the trimmed value.
    void load();
    // Puts `path` (trimmed) first unless it is already in the list, in any
    // letter case, then writes the four entries to the profile.
    void add(const QString& path);
    // Caption i without its first two characters (so with a leading space),
    // or empty when that caption is shorter than 3 characters or i is not 0-3.
    QString entry(int i) const;

    const QStringList& captions() const { return m_captions; }

private:
    static QString caption(int i, const QString& text);
    QString key(int i) const;

    const AppSettings& m_settings;
    QString m_kind;
    QStringList m_captions;
};

} // namespace velarin
