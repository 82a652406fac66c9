/*
 * Starts LibreOffice listening on a pipe private to the user, through a replaceable starter, and
 * waits by asking a readiness check every quarter second until it answers or a deadline passes.
 */
#include "core/textprod/OfficeStart.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <unistd.h>

namespace velarin {

OfficeLaunch OfficeLaunch::forThisUser()
{
    OfficeLaunch launch;
    // The user id in the name keeps the pipes of different users on one machine apart.
    launch.pipe = QStringLiteral("velarin-") + QString::number(getuid());
    return launch;
}

QStringList OfficeLaunch::commandArguments() const
{
    return arguments + QStringList{QStringLiteral("--accept=pipe,name=") + pipe + QStringLiteral(";urp;")};
}

bool OfficeLaunch::start() const
{
    if (starter)
        return starter(program, commandArguments());
    return QProcess::startDetached(program, commandArguments());
}

WaitEnd PlainStartWait::waitUntil(const QString&, const std::function<bool()>& ready, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!ready()) {
        if (deadline.hasExpired())
            return WaitEnd::TimedOut;
        QThread::msleep(250);
    }
    return WaitEnd::Ready;
}

} // namespace velarin
