#pragma once
// The server window's log of commands and link events.  It keeps its tail:
// past 250,000 characters it is cut to its last 125,000 before the next entry.
#include <QString>

namespace velarin {

class ServerLog {
public:
    static constexpr qsizetype kLimit = 250000;
    static constexpr qsizetype kKept = 125000;

    // Appends a line break and the entry.
    void add(const QString& entry);
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace velarin
