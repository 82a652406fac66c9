#pragma once
// The search for idea bases below a folder: every directory below it (never the
// folder itself) that holds an idea base file "IDEES.MDB", whatever its letter
// case.  A directory comes before the directories inside it, and sisters in name
// order.  Symbolic links are not followed and other mounted volumes are not
// entered, as a search of one drive stays on that drive.  The search shows the
// folder it reads in the "Opération en cours" window, whose "Annuler" stops it.
#include <QString>
#include <QStringList>

namespace velarin {

class StatusIndicator;

class BaseSearch {
public:
    explicit BaseSearch(StatusIndicator& status) : m_status(status) {}

    // The directories holding a base, paths without trailing "/".  When the
    // person cancels, the bases found until then.
    QStringList findBases(const QString& folder);
    bool cancelled() const { return m_cancelled; }

    // Whether directory holds a file "IDEES.MDB" (any letter case).
    static bool holdsBase(const QString& directory);

    static inline const QString kBaseFileName = QStringLiteral("IDEES.MDB");
    // The progress text and the cancel button are looked at every so many folders.
    static constexpr int kPollEvery = 16;

private:
    bool pollCancel(int visited, const QString& directory);

    StatusIndicator& m_status;
    bool m_cancelled = false;
};

} // namespace velarin
