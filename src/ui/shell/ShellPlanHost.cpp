/*
 * Gives the plan window the shell's current idea, main loop and idea list by forwarding each call.
 */
#include "ui/shell/ShellPlanHost.h"

#include "core/shell/MainLoop.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"

namespace velarin::ui {

QString ShellPlanHost::currentIdentifier() const { return m_shell.ideas().currentIdentifier(); }

QString ShellPlanHost::currentTitle() const { return m_shell.currentTitle(); }

void ShellPlanHost::renameCurrentIdea(const QString& identifier)
{
    // The current idea's id is changed in place and the idea is marked modified. Nothing is saved
    // here.
    m_shell.ideas().idea().id = identifier;
    m_shell.ideas().editor().markModified();
}

void ShellPlanHost::requestIdea(const QString& identifier) { m_shell.loop().requestIdea(Origin::Outline, identifier); }

bool ShellPlanHost::changeIdea(const QString& identifier) { return m_shell.ideas().changeIdea(identifier); }

QStringList ShellPlanHost::resultList() const { return m_shell.windows().resultList(); }

void ShellPlanHost::selectResult(int index) { m_shell.windows().selectResult(index); }

// No identifier passes the default empty argument to refreshPlanMarks.
void ShellPlanHost::refreshPlanMarks() { m_shell.windows().refreshPlanMarks(); }

void ShellPlanHost::refreshPlanMark(const QString& identifier) { m_shell.windows().refreshPlanMarks(identifier); }

void ShellPlanHost::planLoaded()
{
    // While the program is starting, a loaded plan does not bring up its window.
    if (!m_shell.session().state.starting)
        m_shell.windows().showPlan();
}

} // namespace velarin::ui
