#pragma once
// The main loop's views in the running program: the legend, the idea list, the
// floating button bar and the plan window follow the current idea.
#include "core/ideas/IdeaLoopViews.h"

namespace velarin::ui {

class ProgramShell;

class ShellLoopViews final : public IdeaLoopViews {
public:
    explicit ShellLoopViews(ProgramShell& shell);

    void placeLegend() override;
    void refreshTitleInViews() override;
    QString buttonBarTarget() const override;
    void syncList(const QString& target) override;
    void syncButtonBar(const QString& target) override;
    void syncOutline(const QString& target) override;
    void autoSave(bool keepEditing) override;
    // The reference window's record, released after the save interval.
    double referenceLastEditTime() const override;
    void releaseReference() override;

private:
    ProgramShell& m_shell;
};

} // namespace velarin::ui
