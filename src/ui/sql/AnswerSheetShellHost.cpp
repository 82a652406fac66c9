/*
 * Connects the answer sheet and the query builder to the program shell. The builder window runs
 * modally; when it runs a statement, runStatement hands it to the shell's SQL commands and records
 * the result in m_lastRun, which openBuilder clears before showing the window and returns from
 * once the window is accepted.
 */
#include "ui/sql/AnswerSheetShellHost.h"

#include "core/storage/base/IdeaBase.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/search/ListWindow.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"
#include "ui/shell/WindowUtils.h"
#include "ui/sql/QueryBuilderWindow.h"
#include "ui/sql/SqlCommands.h"

namespace velarin::ui {

AnswerSheetResult AnswerSheetShellHost::showStatement(const QString& statement)
{
    return showAnswerSheet(statement, m_shell.session(), *this, m_shell.mainWindow());
}

int AnswerSheetShellHost::openBuilder()
{
    Database* db = m_shell.session().ideaBase().database();
    if (!db)
        return -1;
    QueryBuilder builder(*db, m_shell.session().reporter());
    QueryBuilderWindow window(builder, *this, m_shell.mainWindow());
    // Cleared first so that a builder accepted without running anything returns the default
    // dialogState -1.
    m_lastRun = {};
    if (showModal(&window) != QDialog::Accepted)
        return -1;
    return m_lastRun.dialogState;
}

void AnswerSheetShellHost::transferToSelection(const QStringList& identifiers)
{
    ListWindow& list = m_shell.windows().listWindow();
    // The identifiers replace the whole selection rather than being added to it.
    list.selectionList().selection() = identifiers;
    list.showSelection();
}

void AnswerSheetShellHost::requestIdea(const QString& identifier)
{
    m_shell.loop().requestIdea(Origin::List, identifier);
}

void AnswerSheetShellHost::runStatement(const QString& statement, bool showSheet)
{
    // The transfer count is zero here; only dialogState carries the run's result back to
    // openBuilder.
    m_lastRun = {0, m_shell.sql().runStatement(statement, showSheet)};
}

} // namespace velarin::ui
