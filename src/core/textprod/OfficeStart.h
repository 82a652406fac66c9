#pragma once
// How the live link reaches this person's LibreOffice: a private pipe named
// after the user, and the command that starts LibreOffice listening on it (a
// LibreOffice already running receives the option from the second start and
// begins to listen).  While it starts the person waits, with a way out.
#include <QString>
#include <QStringList>

#include <functional>

namespace velarin {

struct OfficeLaunch {
    QString pipe;                              // "velarin-<uid>"
    QString program = QStringLiteral("soffice");
    QStringList arguments;                     // given before the listening option
    int timeoutMs = 120000;                    // the longest wait for LibreOffice to listen
    // Starts the program; by default detached, so that LibreOffice outlives the program.
    std::function<bool(const QString& program, const QStringList& arguments)> starter;

    static OfficeLaunch forThisUser();
    QStringList commandArguments() const;
    bool start() const;
};

enum class WaitEnd { Ready, Cancelled, TimedOut };

class OfficeStartWait {
public:
    virtual ~OfficeStartWait() = default;
    // Asks ready() now and then until it answers true, the person cancels or
    // timeoutMs have passed.  The windows show "Patience..." meanwhile.
    virtual WaitEnd waitUntil(const QString& program, const std::function<bool()>& ready, int timeoutMs) = 0;
};

// The wait of the command-line program and of the tests: no window, no way out.
class PlainStartWait : public OfficeStartWait {
public:
    WaitEnd waitUntil(const QString& program, const std::function<bool()>& ready, int timeoutMs) override;
};

} // namespace velarin
