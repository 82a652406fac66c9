#pragma once
// The server's commands on topic "System": one command at a time, never
// inside a modal window or the busy state, every command and its outcome in
// the log.  The answer goes back to the other program at once; a report for
// the person, if any, is shown after it.
#include "core/dde/IdeaFields.h"
#include "core/dde/ServerCommand.h"

#include <QString>

namespace velarin {

class IdeaWorkspace;
class ServerHost;
class ServerLog;

struct ServerAnswer {
    enum Kind { Accepted, Refused, Busy };
    Kind kind = Refused;
    QString message; // French: why the command was refused
    QString report;  // to show the person once the answer is sent; empty when none

    bool accepted() const { return kind == Accepted; }
};

class ServerCommands {
public:
    ServerCommands(IdeaWorkspace& ws, ServerHost& host, ServerLog& log);

    ServerAnswer execute(const QString& text);
    // Whether a command is being carried out.
    bool running() const { return m_running; }

    static inline const QString kBusyMessage =
        QStringLiteral("Velarin est occupé : réessayez quand la fenêtre ouverte sera fermée.");

private:
    ServerAnswer run(const ServerCommand& command);
    ServerAnswer reach(const QString& identifier);
    ServerAnswer copyField(const QString& field);
    ServerAnswer pasteField(const QString& field);
    ServerAnswer send(const ServerCommand& command);
    ServerAnswer failure(int number);

    IdeaWorkspace& m_ws;
    ServerHost& m_host;
    ServerLog& m_log;
    IdeaFields m_fields;
    bool m_running = false;
};

} // namespace velarin
