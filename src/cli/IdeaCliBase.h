#pragma once
// The idea base of a directory opened for velarin-cli's idea commands, with the
// analyser's options and lists and an idea workspace, as the program has them.
#include "cli/CliSession.h"
#include "core/ideas/IdeaWorkspace.h"
#include "core/ideas/StandaloneIdeaLinks.h"
#include "core/keys/KeyAnalyzer.h"
#include "core/shell/Session.h"

namespace velarin::cli {

class IdeaCliBase {
public:
    explicit IdeaCliBase(const QString& directory);

    // Opens the base (read-only or shared); false when that failed (message printed).
    bool open(bool readOnly);
    IdeaWorkspace& ideas() { return m_ws; }

private:
    ConsoleInteraction m_console;
    SystemClock m_clock;
    CliSession m_cli;
    Session m_session;
    KeyAnalyzer m_analyzer;
    StandaloneIdeaLinks m_links;
    IdeaWorkspace m_ws;
};

// Whether an identifier given on the command line can be looked up; prints why not.
bool checkIdentifier(const QString& id);

} // namespace velarin::cli
