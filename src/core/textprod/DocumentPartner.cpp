/*
 * Sends one conversation either to the live LibreOffice link or to the document composer. The
 * choice is made at start, and every later call is forwarded to the one chosen.
 */
#include "core/textprod/DocumentPartner.h"

#include "core/textprod/OfficeLockFile.h"

namespace velarin {

DocumentPartner::DocumentPartner(const QString& helperProgram, OfficeStartWait& wait, OfficeLaunch launch)
    : m_helper(helperProgram), m_live(m_helper, std::move(launch), wait)
{
}

bool DocumentPartner::liveFor(const QString& document)
{
    // Live only when the followed options ask for it and the helper is installed. The document
    // must then be open here, by its lock file, or listed by the live link.
    if (!m_options->insertLive || !m_helper.available())
        return false;
    return OfficeLockFile::openHere(document) || m_live.listsDocument(document);
}

bool DocumentPartner::start(const QString& application, const QString& document, QString& error, bool& noAnswer)
{
    // Chosen again at each start; until then, m_active stays on the earlier choice.
    m_active = liveFor(document) ? static_cast<WordLink*>(&m_live) : &m_composer;
    return m_active->start(application, document, error, noAnswer);
}

bool DocumentPartner::bringUp(const QString& document, QString& error)
{
    if (!m_helper.available()) {
        error = QStringLiteral("La liaison avec LibreOffice n'est pas installée.");
        return false;
    }
    return m_live.show(document, error);
}

} // namespace velarin
