#pragma once
// The timed work of the main loop: legend, title refresh, deferred requests for
// another idea, automatic save, release of the reference being edited.  The
// window system's event loop calls tick() on every pass.
#include "core/shell/LoopViews.h"
#include "core/shell/Session.h"

namespace velarin {

// Who asks for another idea.
namespace Origin {
enum : qint16 { Outline = 2, List = 3, ButtonBar = 5, Links = 7, Back = 9 };
constexpr qint16 kSaveMark = 64;
} // namespace Origin

class MainLoop {
public:
    MainLoop(Session& session, LoopViews& views) : m_session(session), m_views(views) {}

    // Asks the loop to show `identifier` at its next pass.
    void requestIdea(qint16 origin, const QString& identifier);
    // Called after each successful save of an idea.
    void noteIdeaSaved();
    // Called when the title box of the shown idea is typed in.
    void noteTitleTyped();

    void tick();

    // Time between automatic saves for a number of units (single precision, as
    // the interval has always been computed).
    static DayCount saveInterval(qint16 units);
    static constexpr DayCount kTitleRefreshDelay = 0.0000012;

private:
    void refreshTitle();
    void runDeferredRequest();
    void carryOut(const QString& target, int code);
    void autoSave();
    void releaseReference();

    Session& m_session;
    LoopViews& m_views;
    bool m_running = false;
};

} // namespace velarin
