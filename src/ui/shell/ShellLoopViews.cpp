/*
 * Fills the main loop's view hooks with the shell's legend, secondary windows, floating button bar
 * and reference window, and inherits the rest from IdeaLoopViews.
 */
#include "ui/shell/ShellLoopViews.h"

#include "core/storage/base/IdeaBase.h"
#include "ui/mainwindow/ButtonBar.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"

namespace velarin::ui {

ShellLoopViews::ShellLoopViews(ProgramShell& shell) : IdeaLoopViews(shell.ideas()), m_shell(shell) {}

void ShellLoopViews::placeLegend() { m_shell.legend().place(); }

void ShellLoopViews::refreshTitleInViews()
{
    m_shell.windows().refreshTitle(m_ws.currentIdentifier(), m_shell.currentTitle());
}

// The target is the result-list entry at the bar's place. QStringList::value gives an empty string
// when the index is out of range, as with place 5 in a list of three, or when the list is hidden
// or unloaded.
QString ShellLoopViews::buttonBarTarget() const { return m_shell.windows().resultList().value(m_shell.barPlace()); }

void ShellLoopViews::syncList(const QString& target) { m_shell.windows().syncList(target); }

void ShellLoopViews::syncButtonBar(const QString& target)
{
    const MainWindow* main = m_shell.mainWindow();
    // The bar follows the idea only while it is visible.
    if (main && main->buttonBar()->isVisible())
        m_shell.showBarPlace(target, true);
}

void ShellLoopViews::syncOutline(const QString& target) { m_shell.windows().syncOutline(target); }

double ShellLoopViews::referenceLastEditTime() const { return m_shell.reference().lastEditTime(); }

void ShellLoopViews::releaseReference()
{
    // The reference is released, and the autosave below runs, only while a base is open.
    if (m_shell.session().ideaBase().isOpen())
        m_shell.reference().periodicRelease();
}

void ShellLoopViews::autoSave(bool keepEditing)
{
    if (m_shell.session().ideaBase().isOpen())
        IdeaLoopViews::autoSave(keepEditing);
}

} // namespace velarin::ui
