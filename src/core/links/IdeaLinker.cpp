/*
 * Holds the link target and creates links from the current idea to it through a temporary
 * LinkStore, after checking canLink and the read-only state. Also tells whether an idea exists and
 * gives its title as plain text.
 */
#include "core/links/IdeaLinker.h"

#include "core/ideas/IdGenerator.h"
#include "core/links/LinkStore.h"
#include "core/richtext/RtfToText.h"
#include "core/shell/ErrorReporter.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin {

const QString IdeaLinker::kReadOnlyRefusal =
    QStringLiteral("La base est ouverte en lecture seule: le lien ne peut pas être créé.");

bool IdeaLinker::canLink(const QString& currentIdea) const
{
    // False without a target, with a blank current idea, or when IdGenerator::isProvisional
    // accepts the current identifier.
    return !m_target.isEmpty() && !currentIdea.trimmed().isEmpty() && !IdGenerator::isProvisional(currentIdea);
}

bool IdeaLinker::ideaExists(const QString& identifier)
{
    const auto rows = m_base.database()->openSnapshot(QStringLiteral("SELECT COUNT(*) FROM Idée WHERE Cluq = ?"),
                                                      {identifier.trimmed()});
    // COUNT(*) returns one row even when no idea matches, so row 0 is always present.
    return rows->rows()[0][0].toInt() > 0;
}

QString IdeaLinker::ideaTitle(const QString& identifier)
{
    if (!m_base.isOpen())
        return {};
    try {
        const auto rows = m_base.database()->openSnapshot(QStringLiteral("SELECT Titre FROM Idée WHERE Cluq = ?"),
                                                          {identifier.trimmed()});
        // A missing idea gives an empty title; the stored title is RTF, and RtfToText turns it
        // into text before it is trimmed.
        return rows->rows().empty() ? QString() : RtfToText(rows->rows()[0][0].toString()).trimmed();
    } catch (const DbError&) {
        return {};
    }
}

bool IdeaLinker::linkTo(const QString& currentIdea, const QString& type, const QString& label)
{
    // Returns false silently here, unlike the read-only case below, which shows a message.
    if (!canLink(currentIdea))
        return false;
    if (m_base.readOnly()) {
        m_base.errors().showMessage(kReadOnlyRefusal, Msg::Exclamation);
        return false;
    }
    try {
        // A fresh LinkStore uses its default identifier generator. It can still return false
        // without a message when its own writable check fails, for example when the database
        // itself is read-only.
        return LinkStore(m_base).createLink(currentIdea, m_target, type, label);
    } catch (const DbError& e) {
        m_base.errors().reportError(errorText(QStringLiteral("Erreur pendant la création du lien."), e.description()));
        return false;
    }
}

} // namespace velarin
