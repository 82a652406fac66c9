#include "ui/config/ConfigCommands.h"

#include "core/storage/IdeaBase.h"
#include "ui/config/ConfigWindow.h"
#include "ui/mainwindow/DesktopClipboard.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/WindowUtils.h"

namespace velarin::ui {

void ConfigCommands::offerCommands()
{
    m_shell.mainWindow()->setCommandAvailable(MainCommand::EditConfiguration, true);
}

bool ConfigCommands::runMainCommand(MainCommand command)
{
    if (command == MainCommand::EditConfiguration)
        editConfiguration();
    else
        return false;
    return true;
}

void ConfigCommands::editConfiguration()
{
    if (!m_shell.session().ideaBase().isOpen())
        return;
    DesktopClipboard clipboard;
    ConfigWindow window(m_shell.session().ideaBase(), m_shell.interaction(), clipboard, m_shell.mainWindow());
    centerForm(&window);
    showModal(&window);
}

} // namespace velarin::ui
