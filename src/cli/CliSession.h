#pragma once
// What a velarin-cli command needs to work on the idea base of a directory:
// the console as interaction, the idea base with its services, and the
// settings of the directory.
#include "cli/ConsoleInteraction.h"
#include "core/shell/AppSettings.h"
#include "core/storage/base/BaseStack.h"

namespace velarin::cli {

class CliSession {
public:
    explicit CliSession(const QString& directory, Interaction* ui = nullptr);

    // The base file of the directory (IDEES.MDB whatever its letter case), or
    // the server's connection string when the directory's settings name one.
    QString fileName() const;
    // The base as people may see it (never a password).
    QString shownName() const;
    bool onServer() const { return !m_stack.base.settings().connect.isEmpty(); }
    bool baseExists() const;
    // Whether the command may connect to the base's server: a file, a server of
    // this computer, or another computer's that the person agreed to (before,
    // or by --allow-server, then remembered).  When not, the refusal is printed.
    bool serverAgreed() const;
    // Opens the existing base of the directory; on failure the message has been printed.
    bool open(OpenMode mode);
    // Builds a new standard base as the base file; on failure the message has been printed.
    bool create() { return serverAgreed() && m_stack.createStandardBase(fileName()); }
    // Builds a new standard base in a server's database named by a connection string.
    static bool createOnServer(const QString& connect);

    Engine& engine() { return *m_stack.engine; }
    IdeaBase& base() { return m_stack.base; }
    const Clock& clock() const { return m_clock; }
    // The profile and the IDEES.ini of the directory.
    const AppSettings& settings() const { return m_settings; }

private:
    ConsoleInteraction m_console;
    Interaction& m_ui;
    SystemClock m_clock;
    BaseStack m_stack;
    AppSettings m_settings;
};

} // namespace velarin::cli
