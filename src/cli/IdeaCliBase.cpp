/*
 * Builds the idea base of a directory for the idea commands and opens it, loading the analyser's
 * lists once the base is open. checkIdentifier rejects command-line identifiers that cannot be
 * looked up and prints why.
 */
#include "cli/IdeaCliBase.h"

#include "cli/CliCommands.h"
#include "core/keys/AnalysisLists.h"

namespace velarin::cli {

IdeaCliBase::IdeaCliBase(const QString& directory)
    : m_cli(directory, &m_console), m_session(m_console, m_clock), m_links(m_cli.base()), m_ws(m_session, m_cli.base(), m_analyzer, m_links)
{
    m_session.setBaseDirectory(m_cli.base().baseDirectory());
}

bool IdeaCliBase::open(bool readOnly)
{
    m_session.state.readOnlyMode = readOnly;
    if (!m_cli.open({false, readOnly}))
        return false;
    AnalysisLists::load(m_analyzer, m_cli.base(), m_session.settings());
    return true;
}

bool checkIdentifier(const QString& id)
{
    if (IdGenerator::isLookupId(id))
        return true;
    fail(QStringLiteral("identificateur d'idée non valide : « %1 »").arg(id));
    return false;
}

} // namespace velarin::cli
