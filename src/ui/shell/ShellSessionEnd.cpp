/*
 * Ends a session against the program shell: the shown idea is saved after the reference window's
 * typed text is released, the open plan is saved with or without a question, and the base is
 * closed. Whether the user is asked follows the session's starting flag.
 */
#include "ui/shell/ShellSessionEnd.h"

#include "core/backup/BaseBackup.h"
#include "core/storage/base/IdeaBase.h"
#include "ui/printing/ShellPrinting.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"

namespace velarin::ui {

bool ShellSessionEnd::closingWithoutQuestion() const { return m_shell.session().state.starting; }

bool ShellSessionEnd::saveShownIdea()
{
    IdeaWorkspace& ideas = m_shell.ideas();
    if (m_shell.session().ideaBase().isOpen())
        m_shell.reference().releaseReference(); // what was typed in the reference window is stored
    // With no open base or no shown idea there is nothing to save, which counts as success.
    if (!m_shell.session().ideaBase().isOpen() || ideas.idea().id.isEmpty())
        return true;
    return ideas.saver().saveIdea(ideas.rows(), !closingWithoutQuestion(), true, ideas.idea().analysisAllowed);
}

void ShellSessionEnd::saveOpenOutline()
{
    if (closingWithoutQuestion())
        m_shell.planFiles().savePlanUnasked();
    else
        m_shell.planFiles().askSavePlan();
}

void ShellSessionEnd::closeBase()
{
    m_shell.windows().unloadBaseWindows();
    m_shell.forgetShownIdea();
    // The backup step runs before closeIdeaBase, while the base is still open.
    BaseBackup(m_shell.session().ideaBase()).atClosing();
    m_shell.session().ideaBase().closeIdeaBase();
}

void ShellSessionEnd::removeQueryMenus() { m_shell.clearQueryMenus(); }

void ShellSessionEnd::endPrintJob() { m_shell.printing().printing().endPrintJob(); }

} // namespace velarin::ui
