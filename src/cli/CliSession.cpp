#include "cli/CliSession.h"

#include "cli/CliCommands.h"

#include "core/storage/pg/PgEngine.h"

#include <QFileInfo>

namespace velarin::cli {

CliSession::CliSession(const QString& directory, Interaction* ui)
    : m_ui(ui ? *ui : m_console), m_stack(m_ui, m_clock), m_settings(m_clock)
{
    const QString absolute = QFileInfo(directory).absoluteFilePath();
    m_stack.base.setBaseDirectory(absolute);
    m_settings.setBaseDirectory(absolute);
    m_stack.base.setSettings(readIdeaBaseSettings(m_settings));
    // Only "create" makes a base: a command that finds none says so.
    m_stack.base.setCreationOffered(false);
}

QString CliSession::fileName() const
{
    return onServer() ? serverLocation(m_stack.base.settings().connect) : m_stack.base.ideaBaseFileName();
}

QString CliSession::shownName() const { return shownLocation(fileName()); }

// A base on a server is looked for by opening it, which says what is wrong.
bool CliSession::baseExists() const { return onServer() || QFileInfo(fileName()).isFile(); }

bool CliSession::createOnServer(const QString& connect)
{
    ConsoleInteraction console;
    SystemClock clock;
    BaseStack stack(console, clock);
    return stack.createStandardBase(serverLocation(connect));
}

bool CliSession::open(OpenMode mode)
{
    if (!baseExists()) {
        fail(QStringLiteral("aucune base d'idées dans « %1 » (%2 introuvable)").arg(base().baseDirectory(), fileName()));
        return false;
    }
    base().setMode(mode);
    return base().openIdeaBase();
}

} // namespace velarin::cli
