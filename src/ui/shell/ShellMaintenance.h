#pragma once
// The maintenance commands over the open base: "&Compacter la base d'idées"
// and "&Réparer la base d'idées" of the "&Action" menu, "Restaurer une
// sauvegarde..." of the "&Idée" menu.  The current
// idea is saved before either; afterwards the base is open again and shows the
// same idea (a new one when it was provisional, since compaction removes those).
#include <QString>

namespace velarin::ui {

class ProgramShell;

class ShellMaintenance {
public:
    explicit ShellMaintenance(ProgramShell& shell) : m_shell(shell) {}

    void compactBase();
    void repairBase();
    void restoreBackup();

private:
    void saveCurrentIdea();
    void showAgain(const QString& identifier);

    ProgramShell& m_shell;
};

} // namespace velarin::ui
