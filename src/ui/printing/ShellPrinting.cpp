/*
 * Carries out the three printing commands of the main window through one IdeaPrinting object.
 * printCurrentIdea builds a PrintedIdea from the workspace's idea and, when a main window exists,
 * replaces its title and text with what that window's boxes hold. It then prints with the
 * session's current date as display text. Toggling the collecting mode also sets the tick of the
 * WaitToPrint menu entry to the new state. Any command that is not a printing command returns
 * false, so the caller can pass it on.
 */
#include "ui/printing/ShellPrinting.h"

#include "core/shell/DateFormats.h"
#include "core/shell/StatusIndicator.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/richtext/RichTextBox.h"
#include "ui/shell/ProgramShell.h"

#include <QAction>

namespace velarin::ui {

ShellPrinting::ShellPrinting(ProgramShell& shell)
    : m_shell(shell), m_printing(shell.session().reporter())
{
}

bool ShellPrinting::runMainCommand(MainCommand command)
{
    switch (command) {
    case MainCommand::Print:
        printCurrentIdea();
        return true;
    case MainCommand::PrinterSetup:
        m_printing.setUpPrinter(m_shell.mainWindow());
        return true;
    case MainCommand::WaitToPrint:
        toggleCollecting();
        return true;
    default:
        return false;
    }
}

void ShellPrinting::printCurrentIdea()
{
    Session& session = m_shell.session();
    // The busy status lasts for the whole print, including opening the job and composing the
    // pages.
    BusyGuard busy(session.status(), QStringLiteral("Impression en cours"));
    PrintedIdea idea = printedIdea(m_shell.ideas().idea());
    // What the person sees, typed changes included.
    if (const MainWindow* main = m_shell.mainWindow()) {
        idea.title = main->titleBox()->text();
        idea.text = main->textBox()->text();
    }
    // A failure is already reported by IdeaPrinting::print, so its result is not used here.
    m_printing.print(idea, formatDisplayDate(session.now()));
}

void ShellPrinting::toggleCollecting()
{
    m_printing.setCollecting(!m_printing.collecting());
    if (const MainWindow* main = m_shell.mainWindow())
        main->action(MainCommand::WaitToPrint)->setChecked(m_printing.collecting());
}

} // namespace velarin::ui
