#pragma once
// What the current idea's commands ask of the running program: the main loop's
// requests, quitting, the plan and the idea list.
#include "core/ideas/IdeaWorkspace.h"

namespace velarin::ui {

class ProgramShell;

class ShellIdeaLinks final : public IdeaProgramLinks {
public:
    explicit ShellIdeaLinks(ProgramShell& shell) : m_shell(shell) {}

    void requestIdea(qint16 origin, const QString& identifier) override;
    bool quitApplication() override;
    bool outlineHoldsIdea(const QString& identifier) const override;
    // The reference window, when it shows that reference, stores what was
    // typed first and shows the new list after.
    bool aroundReferenceChange(const QString& reference, const std::function<bool()>& change) override;
    void removeFromIdeaList(const QString& identifier) override;

private:
    ProgramShell& m_shell;
};

} // namespace velarin::ui
