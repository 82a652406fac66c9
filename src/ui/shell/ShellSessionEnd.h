#pragma once
// The end of a session in the running program (quitting, the close box, the
// choice of another base): the shown idea and the open plan are saved, the
// base and the windows that show its rows are closed.
#include "core/shell/Lifecycle.h"

namespace velarin::ui {

class ProgramShell;

class ShellSessionEnd final : public SessionEndViews {
public:
    explicit ShellSessionEnd(ProgramShell& shell) : m_shell(shell) {}

    bool saveShownIdea() override;
    void saveOpenOutline() override;
    void closeBase() override;
    // The saved-query entries leave the menus with their base.
    void removeQueryMenus() override;
    void endPrintJob() override;

private:
    // The close box closes without a question (the session is "starting" again).
    bool closingWithoutQuestion() const;

    ProgramShell& m_shell;
};

} // namespace velarin::ui
