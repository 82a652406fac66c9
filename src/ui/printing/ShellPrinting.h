#pragma once
// The printing commands of the main window's "&Idée" menu in the running
// program: "Im&primer ...", "&Configurer l'imprimante ..." and the tick
// "Attendre pour &Imprimer".
#include "ui/mainwindow/MainCommand.h"
#include "ui/printing/IdeaPrinting.h"

namespace velarin::ui {

class ProgramShell;

class ShellPrinting {
public:
    explicit ShellPrinting(ProgramShell& shell);

    // Carries out a printing command; false for the other commands.
    bool runMainCommand(MainCommand command);
    // The shown idea as the main window shows it, with its footer.
    void printCurrentIdea();
    IdeaPrinting& printing() { return m_printing; }

private:
    void toggleCollecting();

    ProgramShell& m_shell;
    IdeaPrinting m_printing;
};

} // namespace velarin::ui
