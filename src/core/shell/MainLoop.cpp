#include "core/shell/MainLoop.h"

#include "core/shell/EventYield.h"

#include <QScopeGuard>

#include <utility>

namespace velarin {

namespace {

enum RunningCode : int { RunOutline = 18, RunList = 19, RunButtonBar = 21, RunLinks = 23,
                         RunBack = 25 };

int runningCode(int pending)
{
    switch (pending) {
    case Origin::Outline: return RunOutline;
    case Origin::List: return RunList;
    case Origin::ButtonBar: return RunButtonBar;
    case Origin::Links: return RunLinks;
    case Origin::Back: return RunBack;
    case Origin::kSaveMark: return 0;
    default: return pending;
    }
}

bool isProvisional(const QString& id) { return id.startsWith(QLatin1Char('P')); }

} // namespace

void MainLoop::requestIdea(qint16 origin, const QString& identifier)
{
    SessionState& s = m_session.state;
    if (s.pendingRequest > 15 || identifier == m_views.currentIdentifier())
        return;
    s.requestTarget = identifier;
    s.pendingRequest = origin;
}

void MainLoop::noteIdeaSaved()
{
    m_session.state.pendingRequest = static_cast<qint16>(m_session.state.pendingRequest +
                                                         Origin::kSaveMark);
}

void MainLoop::noteTitleTyped()
{
    m_session.state.titleSyncPending = true;
    m_session.state.lastTitleKey = m_session.now();
}

DayCount MainLoop::saveInterval(qint16 units)
{
    return static_cast<double>(static_cast<float>(units) * 0.0000116f);
}

void MainLoop::tick()
{
    // A box shown by the timed work lets events through, the loop's timer
    // among them: that pass does nothing, so that no box stacks upon another.
    if (m_running)
        return;
    // While the program starts or closes (the close box), the base may be
    // closed under the loop's feet: the timed work waits for the running program.
    if (m_session.state.starting)
        return;
    // Events let through from inside a running statement (to reach its
    // "Annuler") do no timed work: the base is busy with that statement.
    if (yieldingEvents())
        return;
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });
    m_views.placeLegend();
    refreshTitle();
    runDeferredRequest();
    autoSave();
    releaseReference();
}

void MainLoop::refreshTitle()
{
    SessionState& s = m_session.state;
    if (!s.titleSyncPending || !(m_session.now() > s.lastTitleKey + kTitleRefreshDelay))
        return;
    m_views.refreshTitleInViews();
    s.titleSyncPending = false;
    s.lastTitleKey = m_session.now();
}

void MainLoop::runDeferredRequest()
{
    SessionState& s = m_session.state;
    if (s.pendingRequest == 0)
        return;
    const int code = runningCode(s.pendingRequest);
    if (code == RunButtonBar)
        s.requestTarget = m_views.buttonBarTarget();
    // The request is consumed before it is carried out: one that fails (with
    // its message) is not tried again.  Until the end of the pass the running
    // code refuses new requests.
    const QString target = std::exchange(s.requestTarget, QString());
    s.pendingRequest = static_cast<qint16>(code);
    const auto done = qScopeGuard([&s] { s.pendingRequest = 0; });
    if (!target.isEmpty() && code > 16 && !isProvisional(target))
        carryOut(target, code);
}

void MainLoop::carryOut(const QString& target, int code)
{
    if (!m_views.changeIdea(target))
        return;
    if (code >= Origin::kSaveMark)
        code -= Origin::kSaveMark;
    if (code == RunBack)
        m_views.dropHistoryHead();
    if (code != RunList)
        m_views.syncList(target);
    if (code != RunButtonBar)
        m_views.syncButtonBar(target);
    if (code != RunOutline)
        m_views.syncOutline(target);
    m_session.state.lastAutoSave = m_session.now();
}

void MainLoop::autoSave()
{
    SessionState& s = m_session.state;
    const QString id = m_views.currentIdentifier();
    if (id.isEmpty() || isProvisional(id) || !m_views.autoSaveEnabled())
        return;
    if (s.saveTimeUnits == 0)
        s.saveTimeUnits = 100;
    if (!(m_session.now() > s.lastAutoSave + saveInterval(s.saveTimeUnits)))
        return;
    m_views.autoSave(s.exclusiveMode);
    s.lastAutoSave = m_session.now();
}

void MainLoop::releaseReference()
{
    SessionState& s = m_session.state;
    if (s.exclusiveMode)
        return;
    if (!(m_session.now() > m_views.referenceLastEditTime() + saveInterval(s.saveTimeUnits)))
        return;
    m_views.releaseReference();
}

} // namespace velarin
