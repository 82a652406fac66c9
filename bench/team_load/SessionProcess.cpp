/*
 * Runs one session as a child copy of this executable, started with "--session" followed by the
 * session's arguments, and talks to it one line at a time in UTF-8 over its standard input and
 * output. ask writes a line and then reads one answer through readLine. The destructor kills a
 * child that is still running.
 */
#include "team_load/SessionProcess.h"

#include <QCoreApplication>

namespace velarin::bench {

SessionProcess::SessionProcess(const QStringList& sessionArguments)
{
    // Only the error channel goes to this program's stderr, so the pipe on standard output carries
    // nothing but the session's answers.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--session")} + sessionArguments);
    m_process.waitForStarted();
}

SessionProcess::~SessionProcess()
{
    if (m_process.state() != QProcess::NotRunning)
        killHard();
}

QString SessionProcess::readLine(int timeoutMs)
{
    // Each wait gets the whole timeout again, so a line arriving in pieces can take longer than
    // timeoutMs in total; an empty result also stands for a closed pipe.
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(timeoutMs))
            return {};
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

QString SessionProcess::ask(const QString& line, int timeoutMs)
{
    m_process.write((line + QLatin1Char('\n')).toUtf8());
    m_process.waitForBytesWritten(timeoutMs);
    return readLine(timeoutMs);
}

bool SessionProcess::waitEnd(int timeoutMs)
{
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
}

bool SessionProcess::endedNormally() const
{
    return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit
           && m_process.exitCode() == 0;
}

void SessionProcess::killHard()
{
    m_process.kill();
    // Waits for the killed child, so state() reads NotRunning afterwards.
    m_process.waitForFinished(5000);
}

} // namespace velarin::bench
