/*
 * Each command notes the current identifier, runs its operation through a BaseMaintenance or
 * BaseBackup over the open base, and then showAgain() reloads that idea. For compaction and
 * repair, the current idea is saved through a callback handed to the operation. A restore saves it
 * directly before running. Repair and restore reopen the base through the shell's opening, with
 * options loaded.
 */
#include "ui/shell/ShellMaintenance.h"

#include "core/backup/BaseBackup.h"
#include "core/ideas/IdGenerator.h"
#include "core/keys/KeyTable.h"
#include "core/storage/base/BaseMaintenance.h"
#include "core/storage/base/IdeaBase.h"
#include "core/shell/ErrorReporter.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/shell/ProgramShell.h"
#include "ui/storage/RestoreWindow.h"

namespace velarin::ui {

void ShellMaintenance::saveCurrentIdea()
{
    IdeaWorkspace& ideas = m_shell.ideas();
    // With no current idea there is nothing to save.
    if (!ideas.currentIdentifier().isEmpty())
        ideas.saver().saveIdea(ideas.rows(), true, true, ideas.idea().analysisAllowed);
}

void ShellMaintenance::compactBase()
{
    IdeaBase& base = m_shell.session().ideaBase();
    BaseMaintenance maintenance(base);
    maintenance.setSaveCurrentIdea([this] { saveCurrentIdea(); });
    KeyTable::connectCompaction(maintenance, base);
    const QString shown = m_shell.ideas().currentIdentifier();
    maintenance.compactBase();
    showAgain(shown);
}

void ShellMaintenance::repairBase()
{
    IdeaBase& base = m_shell.session().ideaBase();
    BaseMaintenance maintenance(base);
    maintenance.setSaveCurrentIdea([this] { saveCurrentIdea(); });
    maintenance.setReopenWithOptions([this] { return m_shell.opening().openBaseAndLoadOptions(true); });
    const QString shown = m_shell.ideas().currentIdentifier();
    maintenance.repairBase(true);
    showAgain(shown);
}

void ShellMaintenance::restoreBackup()
{
    IdeaBase& base = m_shell.session().ideaBase();
    BaseBackup backup(base);
    QList<RestoreWindow::Row> rows;
    for (const BackupEntry& e : backup.backups())
        rows << RestoreWindow::Row{e, backup.ideaCount(e.path)};
    if (rows.isEmpty()) {
        m_shell.session().reporter().reportError(QStringLiteral("Cette base d'idées n'a encore aucune sauvegarde."), true);
        return;
    }
    RestoreWindow window(rows, m_shell.mainWindow());
    // A cancelled dialog or an empty choice leaves the base and the current idea untouched.
    if (window.exec() != QDialog::Accepted || window.chosen().isEmpty())
        return;
    saveCurrentIdea();
    const QString shown = m_shell.ideas().currentIdentifier();
    backup.restore(window.chosen(), [this] { return m_shell.opening().openBaseAndLoadOptions(true); });
    showAgain(shown);
}

void ShellMaintenance::showAgain(const QString& identifier)
{
    // If the operation left the base closed, the shown idea is forgotten instead of reloaded.
    if (!m_shell.session().ideaBase().isOpen()) {
        m_shell.forgetShownIdea();
        return;
    }
    IdeaWorkspace& ideas = m_shell.ideas();
    // The base was closed and opened again: the row is read afresh.
    const bool provisional = identifier.isEmpty() || identifier.startsWith(QLatin1Char('P'));
    if (provisional || !ideas.editor().loadIdea(ideas.rows(), identifier))
        ideas.editor().loadIdea(ideas.rows(), IdGenerator::kNew);
}

} // namespace velarin::ui
