#pragma once
// A session of the load test running as a program of its own: this
// executable started again with "--session" and the session's arguments.
#include <QProcess>
#include <QStringList>

namespace velarin::bench {

class SessionProcess {
public:
    explicit SessionProcess(const QStringList& sessionArguments);
    ~SessionProcess();
    SessionProcess(const SessionProcess&) = delete;
    SessionProcess& operator=(const SessionProcess&) = delete;

    // Sends a line and waits for the session's answer; empty after timeoutMs.
    QString ask(const QString& line, int timeoutMs = 20000);
    QString readLine(int timeoutMs = 20000);
    // Waits until the session ended by itself; false when it still runs.
    bool waitEnd(int timeoutMs);
    bool endedNormally() const;
    // Kills the session at once (SIGKILL): it frees nothing itself.
    void killHard();

private:
    QProcess m_process;
};

} // namespace velarin::bench
