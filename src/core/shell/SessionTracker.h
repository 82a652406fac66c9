#pragma once
// The crash tracker: while an idea is being read from the base, its identifier
// stands in "Idees.TRK" beside the base.  Finding that file when the base is
// opened again means the previous run died reading that idea; the person may then
// record it in "Idees.BAD", shared by every base of the machine, so that the idea
// is never read again.
#include "core/shell/Session.h"

#include <QSet>
#include <QString>

namespace velarin {

class SessionTracker {
public:
    // `badDirectory` holds "Idees.BAD" (the program's state directory).
    SessionTracker(Session& session, QString badDirectory)
        : m_session(session), m_badDirectory(std::move(badDirectory)) {}

    // At the opening of a base (only when the tracker is on): loads the bad list
    // and asks about an idea left in the tracker file.
    void checkCrashTracker();

    // Around each read of an idea.  When the tracker file cannot be written,
    // this is said once and the reads of this base are no longer tracked
    // (until a base is opened again).
    void beginRead(const QString& identifier);
    void endRead();

    bool isBad(const QString& identifier) const { return m_bad.contains(identifier); }
    const QSet<QString>& badList() const { return m_bad; }

    static constexpr int kMaxBadListLength = 125000;

private:
    void loadBadList();
    void askAboutTrackedIdea();
    bool appendToBadFile(const QString& identifier);
    QString trackerPath() const;
    QString badPath() const;

    Session& m_session;
    QString m_badDirectory;
    QSet<QString> m_bad;
    int m_badLength = 0; // length of the list written as words separated by spaces
    bool m_stopped = false;
};

} // namespace velarin
