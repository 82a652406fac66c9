#pragma once
// The main window's commands of the configuration editor, of the information
// window and of the help: "Editer la configuration... " and the menu "&?".
#include "ui/help/HelpDesk.h"
#include "ui/mainwindow/MainCommand.h"

namespace velarin::ui {

class ProgramShell;

class ConfigCommands {
public:
    explicit ConfigCommands(ProgramShell& shell) : m_shell(shell) {}

    // Makes the commands available in the main window's menus, and F1 in every window.
    void offerCommands();
    HelpDesk& help() { return m_help; }
    // Runs one of the commands; false for the others.
    bool runMainCommand(MainCommand command);

private:
    void editConfiguration();
    void showTechnicalInfo();

    ProgramShell& m_shell;
    HelpDesk m_help;
};

} // namespace velarin::ui
