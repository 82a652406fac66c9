#include "ui/shell/ShellIdeaLinks.h"

#include "core/shell/MainLoop.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"

namespace velarin::ui {

void ShellIdeaLinks::requestIdea(qint16 origin, const QString& identifier)
{
    m_shell.loop().requestIdea(origin, identifier);
}

bool ShellIdeaLinks::quitApplication() { return m_shell.quit(); }

bool ShellIdeaLinks::outlineHoldsIdea(const QString& identifier) const
{
    return m_shell.plan().findIdeaLine(identifier) >= 0;
}

void ShellIdeaLinks::removeFromIdeaList(const QString& identifier) { m_shell.windows().removeFromList(identifier); }

} // namespace velarin::ui
