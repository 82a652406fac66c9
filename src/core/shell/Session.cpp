#include "core/shell/Session.h"

namespace velarin {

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

} // namespace velarin
