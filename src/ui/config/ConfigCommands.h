#pragma once
// The main window's commands of the configuration editor and of the
// information window: "Editer la configuration... " and "In&formations techniques...".
#include "ui/mainwindow/MainCommand.h"

namespace velarin::ui {

class ProgramShell;

class ConfigCommands {
public:
    explicit ConfigCommands(ProgramShell& shell) : m_shell(shell) {}

    // Makes the commands available in the main window's menus.
    void offerCommands();
    // Runs one of the commands; false for the others.
    bool runMainCommand(MainCommand command);

private:
    void editConfiguration();
    void showTechnicalInfo();

    ProgramShell& m_shell;
};

} // namespace velarin::ui
