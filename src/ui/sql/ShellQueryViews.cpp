/*
 * Implements QueryViews over the running program: parameters come from a modal ParameterPrompt
 * parented to what the parent callback returns, answer sheets go through AnswerSheetShellHost,
 * saving the query is delegated to the saveQuery callback, and the shown idea is saved or reloaded
 * through IdeaWorkspace.
 */
#include "ui/sql/ShellQueryViews.h"

#include "core/ideas/IdeaEditor.h"
#include "core/ideas/IdeaSaver.h"
#include "core/ideas/IdeaWorkspace.h"
#include "core/storage/base/IdeaBase.h"
#include "core/sql/QueryRunner.h"
#include "ui/sql/AnswerSheetShellHost.h"
#include "ui/sql/ParameterPrompt.h"

namespace velarin::ui {

bool ShellQueryViews::askParameters(const QString& title, const QList<ParameterQuestion>& questions,
                                    QHash<QString, QString>* answers)
{
    ParameterPrompt prompt(title, questions, m_parent());
    // Cancelling leaves *answers untouched and returns false.
    if (prompt.exec() != QDialog::Accepted)
        return false;
    *answers = prompt.answers();
    return true;
}

AnswerSheetOutcome ShellQueryViews::showAnswerSheet(const QString& statement)
{
    const AnswerSheetResult sheet = m_sheets.showStatement(statement);
    return {sheet.transferred, sheet.dialogState == QueryRunner::kIdeaOpened};
}

bool ShellQueryViews::saveShownIdea()
{
    // With no open base or no current idea there is nothing to save, and that counts as success.
    if (!m_ideas.base().isOpen() || m_ideas.currentIdentifier().isEmpty())
        return true;
    m_ideas.readWindows();
    return m_ideas.saver().saveIdea(m_ideas.rows(), true, true, m_ideas.analyseAuto);
}

void ShellQueryViews::reloadShownIdea()
{
    if (m_ideas.base().isOpen() && !m_ideas.currentIdentifier().isEmpty())
        m_ideas.editor().loadIdea(m_ideas.rows(), m_ideas.currentIdentifier());
}

} // namespace velarin::ui
