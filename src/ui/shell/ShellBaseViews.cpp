/*
 * Forwards each step of opening a base to the shell: the query menus, the secondary windows, the
 * caption, the edit commands, the menu set, the import lists and the object menu. The caption and
 * the edit commands are skipped when there is no main window.
 */
#include "ui/shell/ShellBaseViews.h"

#include "ui/exchange/ExchangeCommands.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/objects/ObjectCommands.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"

namespace velarin::ui {

void ShellBaseViews::clearQueryMenus() { m_shell.clearQueryMenus(); }

// The windows' baseChanged() unloads the key windows and empties the idea list for the new base.
void ShellBaseViews::closeSecondaryWindows() { m_shell.windows().baseChanged(); }

void ShellBaseViews::buildQueryMenus(const QueryMenuItems& items) { m_shell.setQueryMenus(items); }

void ShellBaseViews::setMainCaption(const QString& caption)
{
    if (MainWindow* main = m_shell.mainWindow())
        main->setWindowTitle(caption);
}

void ShellBaseViews::showEditCommands(bool readOnly)
{
    if (MainWindow* main = m_shell.mainWindow())
        main->showEditCommands(readOnly);
}

void ShellBaseViews::applyMenuSet(bool complete) { m_shell.applyMenuSet(complete); }

void ShellBaseViews::clearImportLists() { m_shell.exchanges().clearLists(); }

void ShellBaseViews::baseClosed() { m_shell.forgetShownIdea(); }

void ShellBaseViews::showObjectMenu(bool shown) { m_shell.objects().baseOpened(shown); }

} // namespace velarin::ui
