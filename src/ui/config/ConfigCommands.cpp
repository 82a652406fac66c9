/*
 * Gives the main window its configuration, information and help commands and runs them. The editor
 * and the information window open as modal dialogs centred with centerForm and parented to the
 * main window. They are built from the shell's session, idea base, plan and text production.
 */
#include "ui/config/ConfigCommands.h"

#include "core/config/TechnicalReport.h"
#include "core/shell/DateFormats.h"
#include "core/storage/base/IdeaBase.h"
#include "core/textprod/TextSender.h"
#include "ui/config/ConfigWindow.h"
#include "ui/config/InfoWindow.h"
#include "ui/mainwindow/DesktopClipboard.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/WindowUtils.h"
#include "ui/textprod/TextProduction.h"

#include <QCoreApplication>

namespace velarin::ui {

void ConfigCommands::offerCommands()
{
    // All four commands are made available unconditionally.
    for (MainCommand c : {MainCommand::EditConfiguration, MainCommand::TechnicalInfo, MainCommand::HelpIndex,
                          MainCommand::HelpSearch})
        m_shell.mainWindow()->setCommandAvailable(c, true);
    m_help.watchF1();
}

bool ConfigCommands::runMainCommand(MainCommand command)
{
    // Any command other than these four returns false, so the caller can route it elsewhere.
    if (command == MainCommand::EditConfiguration)
        editConfiguration();
    else if (command == MainCommand::TechnicalInfo)
        showTechnicalInfo();
    else if (command == MainCommand::HelpIndex)
        m_help.showIndex();
    else if (command == MainCommand::HelpSearch)
        m_help.showSearch();
    else
        return false;
    return true;
}

void ConfigCommands::editConfiguration()
{
    // Without an open idea base there is nothing to edit, and the command silently does nothing.
    if (!m_shell.session().ideaBase().isOpen())
        return;
    // The clipboard lives for the window's modal run; the window only holds a reference to it.
    DesktopClipboard clipboard;
    ConfigWindow window(m_shell.session().ideaBase(), m_shell.interaction(), clipboard, m_shell.mainWindow());
    centerForm(&window);
    showModal(&window);
}

} // namespace velarin::ui

namespace velarin::ui {

void ConfigCommands::showTechnicalInfo()
{
    // The report gathers the plan file's name and line count, the sender's current document, the
    // command line joined by spaces and the program directory.
    ReportSources sources;
    sources.planFile = m_shell.plan().document().name;
    sources.planLines = m_shell.plan().document().count();
    sources.currentDocument = m_shell.textProduction().sender().currentDocument;
    sources.commandLine = QCoreApplication::arguments().join(QLatin1Char(' '));
    sources.programDirectory = QCoreApplication::applicationDirPath();
    // The opening time comes from the session's clock, formatted for display.
    const QString opened = formatDisplayDate(m_shell.session().now());
    InfoWindow window(TechnicalReport::of(m_shell.session(), m_shell.ideas(), sources), opened, m_shell.mainWindow());
    centerForm(&window);
    showModal(&window);
}

} // namespace velarin::ui
