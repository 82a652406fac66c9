#pragma once
// The sessions of the load test, each a program of its own started by the
// benchmark (this executable run again with "--session"): a working session
// saves, searches and corrects keys on the team's base and writes its
// journal; a keeping session takes and leaves an idea's edit lock when told
// on its standard input.
#include <QStringList>

namespace velarin::bench {

struct WorkOrders {
    QString directory;
    int person = 0;
    int operations = 0;
    quint32 seed = 0;
    QString journal;
    QStringList sharedIdeas;

    QStringList arguments() const;
    static WorkOrders fromArguments(const QStringList& args);
};

// Runs the session that the arguments after "--session" describe; the exit code.
int runSession(const QStringList& args);

// The lines of the keeping session: "prends ID" answers "tenu" or "refusé",
// "lâche" answers "lâché", "quitte" ends the program normally.
inline constexpr char kKeepingMode[] = "garde";
inline constexpr char kWorkingMode[] = "travail";

} // namespace velarin::bench
