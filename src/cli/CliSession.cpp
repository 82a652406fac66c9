#include "cli/CliSession.h"

#include "cli/CliCommands.h"
#include "core/shell/AppSettings.h"

#include <QFileInfo>

namespace velarin::cli {

CliSession::CliSession(const QString& directory, Interaction* ui)
    : m_ui(ui ? *ui : m_console), m_errors(m_ui, m_clock), m_status(m_ui), m_base(m_engine, m_errors, m_status)
{
    const QString absolute = QFileInfo(directory).absoluteFilePath();
    m_base.setBaseDirectory(absolute);
    AppSettings settings(m_clock);
    settings.setBaseDirectory(absolute);
    m_base.setSettings(readIdeaBaseSettings(settings));
}

bool CliSession::baseExists() const { return QFileInfo(fileName()).isFile(); }

bool CliSession::open(OpenMode mode)
{
    if (!baseExists()) {
        fail(QStringLiteral("aucune base d'idées dans « %1 » (%2 introuvable)").arg(m_base.baseDirectory(), fileName()));
        return false;
    }
    m_base.setMode(mode);
    return m_base.openIdeaBase();
}

} // namespace velarin::cli
