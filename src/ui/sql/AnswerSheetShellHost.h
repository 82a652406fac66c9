#pragma once
// The answer sheet and the query builder in the running program: the sheet's
// rows go to the idea list, its ideas are asked of the main loop, and the
// builder's statement is shown in the sheet.
#include "core/sql/QueryBuilder.h"
#include "ui/sql/AnswerSheetWindow.h"

namespace velarin::ui {

class ProgramShell;

class AnswerSheetShellHost : public AnswerSheetHost, public QueryBuilderHost {
public:
    explicit AnswerSheetShellHost(ProgramShell& shell) : m_shell(shell) {}

    // The answer sheet of a SELECT statement over the open base.
    AnswerSheetResult showStatement(const QString& statement);
    // The query builder (the main window's SQL button); -1 when cancelled.
    int openBuilder();

    void transferToSelection(const QStringList& identifiers) override;
    void requestIdea(const QString& identifier) override;
    // The builder's statement, run as the SQL editor runs its own.
    void runStatement(const QString& statement, bool showSheet) override;

private:
    ProgramShell& m_shell;
    AnswerSheetResult m_lastRun;
};

} // namespace velarin::ui
