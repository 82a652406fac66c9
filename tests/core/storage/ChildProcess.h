#pragma once
// A second program working on the same base: this test program started again
// with only its disabled test "ChildProcess.DISABLED_Run", which does what the
// environment tells it (see ChildProcess.cpp) and talks through its standard
// input and output, one line at a time.
#include <QProcess>
#include <QString>
#include <memory>

namespace velarin::test {

class ChildProcess {
public:
    // mode: "hold-lock" (edits the first row of Personne, updates it on the
    // line "update") or "save-loop" (adds rows in transactions, printing the
    // number committed after each; "idea-loop" adds ideas so) or "compact-loop" (compacts the base of
    // that file again and again, printing "compacted n" after each) or
    // "read-as-another" (as another user than root, opens the idea base of that
    // file read-only and prints its number of ideas or the message shown).
    ChildProcess(const QString& mode, const QString& basePath);
    ~ChildProcess();

    // Waits for the next line of the child (without its end of line).
    QString readLine(int timeoutMs = 20000);
    void send(const QString& line);
    void kill();
    // Whether "read-as-another" runs as a user whom file permissions bind.
    static bool canReadAsAnother();
    bool finish(int timeoutMs = 20000);

private:
    std::unique_ptr<QProcess> m_process;
};

} // namespace velarin::test
