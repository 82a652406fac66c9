/*
 * Owns the session's services: the base stack, built with the interaction and the clock; the
 * settings, which report through the stack's error reporter; and the key analyser and crash
 * tracker, each created on first use.
 */
#include "core/shell/Session.h"

#include "core/keys/KeyAnalyzer.h"
#include "core/shell/FileUtils.h"
#include "core/shell/SessionTracker.h"
#include "core/storage/base/BaseStack.h"

namespace velarin {

Session::Session(Interaction& ui, const Clock& clock, const QString& profilePath)
    : m_ui(ui), m_clock(clock), m_stack(std::make_unique<BaseStack>(ui, clock)), m_settings(clock, profilePath)
{
    // The moment the session is created counts as the last automatic save.
    state.lastAutoSave = clock.now();
    m_settings.setReporter(&reporter());
}

void Session::readStartupProfile()
{
    state.trackerOn = m_settings.profileFlag(ProfileKeys::Tracker);
    // Only -1 turns audible beeps on; any other value, 0 by default, leaves them off.
    reporter().setAudibleBeep(m_settings.profileInt(ProfileKeys::Sonnerie) == -1);
    state.saveTimeUnits = m_settings.profileInt(ProfileKeys::SaveTime);
    state.wordVersion = m_settings.profileText(ProfileKeys::WordVersion);
}

void Session::setBaseDirectory(const QString& directory)
{
    state.baseDirectory = directory;
    m_settings.setBaseDirectory(directory);
}

Session::~Session() = default; // the base closes before the services it reports through

ErrorReporter& Session::reporter() { return m_stack->errors; }
StatusIndicator& Session::status() { return m_stack->status; }
IdeaBase& Session::ideaBase() { return m_stack->base; }

KeyAnalyzer& Session::keyAnalyzer()
{
    if (!m_analyzer)
        m_analyzer = std::make_unique<KeyAnalyzer>();
    return *m_analyzer;
}

SessionTracker& Session::tracker()
{
    // The directory from windowsDirectory() is taken at the first call, when the tracker is built.
    if (!m_tracker)
        m_tracker = std::make_unique<SessionTracker>(*this, windowsDirectory());
    return *m_tracker;
}

} // namespace velarin
