#pragma once
// The plan in the running program: it follows the current idea, asks the main
// loop for ideas and reads and marks the idea list.
#include "core/plans/PlanHost.h"

namespace velarin::ui {

class ProgramShell;

class ShellPlanHost final : public PlanHost {
public:
    explicit ShellPlanHost(ProgramShell& shell) : m_shell(shell) {}

    QString currentIdentifier() const override;
    QString currentTitle() const override;
    void renameCurrentIdea(const QString& identifier) override;
    void requestIdea(const QString& identifier) override;
    bool changeIdea(const QString& identifier) override;
    QStringList resultList() const override;
    void selectResult(int index) override;
    void refreshPlanMarks() override;
    void refreshPlanMark(const QString& identifier) override;
    void planLoaded() override;

private:
    ProgramShell& m_shell;
};

} // namespace velarin::ui
