#pragma once
// The main loop over a workspace alone: the tests that use it show no legend,
// idea list, button bar, outline or reference window.
#include "core/ideas/IdeaLoopViews.h"

namespace velarin::test {

struct WorkspaceLoopViews final : IdeaLoopViews {
    using IdeaLoopViews::IdeaLoopViews;
    void placeLegend() override {}
    void refreshTitleInViews() override {}
    QString buttonBarTarget() const override { return {}; }
    void syncList(const QString&) override {}
    void syncButtonBar(const QString&) override {}
    void syncOutline(const QString&) override {}
    double referenceLastEditTime() const override { return 0; }
    void releaseReference() override {}
};

} // namespace velarin::test
