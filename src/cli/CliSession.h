#pragma once
// What a velarin-cli command needs to work on the idea base of a directory:
// the console as interaction, the error reporter, the engine and the IdeaBase.
#include "cli/ConsoleInteraction.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/IdeaBase.h"
#include "core/storage/SqliteEngine.h"

namespace velarin::cli {

class CliSession {
public:
    explicit CliSession(const QString& directory, Interaction* ui = nullptr);

    // The base file of the directory (IDEES.MDB whatever its letter case).
    QString fileName() const { return m_base.ideaBaseFileName(); }
    bool baseExists() const;
    // Opens the existing base of the directory; on failure the message has been printed.
    bool open(OpenMode mode);

    SqliteEngine& engine() { return m_engine; }
    ErrorReporter& errors() { return m_errors; }
    StatusIndicator& status() { return m_status; }
    IdeaBase& base() { return m_base; }

private:
    ConsoleInteraction m_console;
    Interaction& m_ui;
    SystemClock m_clock;
    ErrorReporter m_errors;
    StatusIndicator m_status;
    SqliteEngine m_engine;
    IdeaBase m_base;
};

} // namespace velarin::cli
