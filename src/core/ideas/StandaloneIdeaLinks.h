#pragma once
// The workspace of a program without windows (velarin-cli, the benchmarks): no
// main loop takes requests, no outline is open, no idea list shows rows, and
// nothing is quit from inside an idea command.
#include "core/ideas/IdeaWorkspace.h"

namespace velarin {

class StandaloneIdeaLinks final : public IdeaProgramLinks {
public:
    // No loop to show another idea later: the command that runs decides what it reads.
    void requestIdea(qint16, const QString&) override {}
    // A failing edit ends the command by its own error, not by a question.
    bool quitApplication() override { return false; }
    bool outlineHoldsIdea(const QString&) const override { return false; }
    // No reference records are kept for a standalone idea command: the idea's
    // reference is left as stored.
    bool unlinkReference(const QString&, const QString&) override { return true; }
    void removeFromIdeaList(const QString&) override {}
};

} // namespace velarin
