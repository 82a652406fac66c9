#pragma once
// The main loop's calls that concern the current idea, answered by the idea
// workspace.  The main window's LoopViews derives from this class and adds the
// calls that concern its other views (legend, list, button bar, outline).
#include "core/ideas/IdeaWorkspace.h"
#include "core/shell/LoopViews.h"

namespace velarin {

class IdeaLoopViews : public LoopViews {
public:
    explicit IdeaLoopViews(IdeaWorkspace& ws) : m_ws(ws) {}

    QString currentIdentifier() const override { return m_ws.currentIdentifier(); }
    bool changeIdea(const QString& target) override { return m_ws.changeIdea(target); }
    void dropHistoryHead() override { m_ws.dropHistoryHead(); }
    bool autoSaveEnabled() const override { return m_ws.autoSaveChecked; }
    void autoSave(bool keepEditing) override { m_ws.autoSave(keepEditing); }

protected:
    IdeaWorkspace& m_ws;
};

} // namespace velarin
