#include "core/shell/Session.h"

#include "core/keys/KeyAnalyzer.h"
#include "core/shell/FileUtils.h"
#include "core/shell/SessionTracker.h"
#include "core/storage/IdeaBase.h"
#include "core/storage/SqliteEngine.h"

namespace velarin {

Session::Session(Interaction& ui, const Clock& clock, const QString& profilePath)
    : m_ui(ui), m_clock(clock), m_reporter(ui, clock), m_status(ui), m_settings(clock, profilePath)
{
    state.lastAutoSave = clock.now();
    m_settings.setReporter(&m_reporter);
}

void Session::readStartupProfile()
{
    state.trackerOn = m_settings.profileFlag(ProfileKeys::Tracker);
    m_reporter.setAudibleBeep(m_settings.profileInt(ProfileKeys::Sonnerie) == -1);
    state.saveTimeUnits = m_settings.profileInt(ProfileKeys::SaveTime);
    state.wordVersion = m_settings.profileText(ProfileKeys::WordVersion);
}

void Session::setBaseDirectory(const QString& directory)
{
    state.baseDirectory = directory;
    m_settings.setBaseDirectory(directory);
}

Session::~Session() = default; // the base closes before the services it reports through

IdeaBase& Session::ideaBase()
{
    if (!m_base) {
        m_engine = std::make_unique<SqliteEngine>();
        m_base = std::make_unique<IdeaBase>(*m_engine, m_reporter, m_status);
    }
    return *m_base;
}

KeyAnalyzer& Session::keyAnalyzer()
{
    if (!m_analyzer)
        m_analyzer = std::make_unique<KeyAnalyzer>();
    return *m_analyzer;
}

SessionTracker& Session::tracker()
{
    if (!m_tracker)
        m_tracker = std::make_unique<SessionTracker>(*this, windowsDirectory());
    return *m_tracker;
}

} // namespace velarin
