/*
 * Answers the idea commands' requests by forwarding them to the shell's main loop, quit, plan and
 * idea list.
 */
#include "ui/shell/ShellIdeaLinks.h"

#include "core/references/ReferenceLinks.h"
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

bool ShellIdeaLinks::aroundReferenceChange(const QString& reference, const std::function<bool()>& change)
{
    CurrentReference& shown = m_shell.reference();
    // The reference counts as the same when it is not blank and equals the loaded one after
    // trimming, ignoring case, as " ab " does "AB". It is then released before the change and
    // loaded again only when change() succeeds, so a failed change leaves it released.
    const bool same = !reference.trimmed().isEmpty() && shown.loaded()
                      && shown.docRef().compare(reference.trimmed(), Qt::CaseInsensitive) == 0;
    if (same)
        shown.releaseReference();
    if (!change())
        return false;
    if (same)
        shown.load(shown.docRef());
    return true;
}

void ShellIdeaLinks::removeFromIdeaList(const QString& identifier) { m_shell.windows().removeFromList(identifier); }

} // namespace velarin::ui
