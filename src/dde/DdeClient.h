#pragma once
// One command sent to a program's /System object on the session bus.
#include <QString>

namespace velarin {

struct DdeOutcome {
    enum Status { Accepted = 0, Refused = 1, NoProgram = 2 };
    Status status = NoProgram;
    QString message; // French, for standard error
};

// application: the program's name (org.velarin.<name>) or a bus name; topic:
// the object (System).
DdeOutcome sendDdeCommand(const QString& application, const QString& topic, const QString& command);

} // namespace velarin
