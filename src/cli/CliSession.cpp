/*
 * Binds a command to the idea base of one directory. The constructor points the base and the
 * settings at the absolute directory and loads the base's settings from them, and the other
 * methods tell from those settings whether the base is a file or a server. serverAgreed() must
 * pass before any connection, and open() checks it and the base's existence before opening in the
 * given mode.
 */
#include "cli/CliSession.h"

#include "cli/CliCommands.h"

#include "core/storage/pg/PgEngine.h"
#include "core/storage/pg/ServerConsent.h"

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
    // Uses its own console, clock and stack, so it needs no directory and reads no directory
    // settings.
    ConsoleInteraction console;
    SystemClock clock;
    BaseStack stack(console, clock);
    return stack.createStandardBase(serverLocation(connect));
}

bool CliSession::serverAgreed() const
{
    const QString& connect = m_stack.base.settings().connect;
    const QString& directory = m_stack.base.baseDirectory();
    if (!onServer() || velarin::serverAgreed(directory, connect, m_settings))
        return true;
    if (!serversAllowed()) {
        fail(QStringLiteral("la base de « %1 » se trouve sur le serveur %2, un autre ordinateur : velarin-cli ne "
                            "s'y connecte qu'avec votre accord. Donnez-le en ouvrant cette base une fois dans "
                            "Velarin, ou par « velarin-cli %3 COMMANDE … » (gardé pour cette base).")
                 .arg(directory, remoteServers(connect), kAllowServerOption));
        return false;
    }
    // With --allow-server the agreement is stored in the settings, so later commands on this base
    // pass without the option.
    keepServerAgreement(directory, connect, m_settings);
    return true;
}

bool CliSession::open(OpenMode mode)
{
    if (!serverAgreed())
        return false;
    if (!baseExists()) {
        fail(QStringLiteral("aucune base d'idées dans « %1 » (%2 introuvable)").arg(base().baseDirectory(), fileName()));
        return false;
    }
    base().setMode(mode);
    return base().openIdeaBase();
}

} // namespace velarin::cli
