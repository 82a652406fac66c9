#pragma once
// The workspace of a program without windows (velarin-cli, the benchmarks): no
// main loop takes requests, no outline is open, no idea list shows rows, and
// nothing is quit from inside an idea command.
#include "core/ideas/IdeaWorkspace.h"

namespace velarin {

class StandaloneIdeaLinks final : public IdeaProgramLinks {
public:
    explicit StandaloneIdeaLinks(IdeaBase&) {}

    // No loop to show another idea later: the command that runs decides what it reads.
    void requestIdea(qint16, const QString&) override {}
    // A failing edit ends the command by its own error, not by a question.
    bool quitApplication() override { return false; }
    bool outlineHoldsIdea(const QString&) const override { return false; }
    // No window shows a reference.
    bool aroundReferenceChange(const QString&, const std::function<bool()>& change) override { return change(); }
    void removeFromIdeaList(const QString&) override {}
};

} // namespace velarin
