#include "core/ideas/IdeaSaver.h"

#include "core/ideas/IdeaWorkspace.h"
#include "core/shell/MainLoop.h"
#include "core/shell/Session.h"
#include "core/storage/DbError.h"
#include "core/storage/TransactionGuard.h"

namespace velarin {

bool IdeaSaver::finish(bool result)
{
    SessionState& s = m_ws.session().state;
    s.pendingRequest = static_cast<qint16>(s.pendingRequest + Origin::kSaveMark);
    return result;
}

bool IdeaSaver::saveIdea(TableCursor& rows, bool confirmPoorerKeys, bool updateDate, bool analysisAllowed)
{
    CurrentIdea& idea = m_ws.idea();
    if (m_ws.readOnly() || idea.id.isEmpty())
        return finish(true);
    if (!idea.modified) {
        try {
            if (rows.editing())
                rows.update();
        } catch (const DbError&) {
            rows.cancelUpdate();
        }
        m_ws.editor().showEditState(false);
        return finish(true);
    }
    const bool existed = !IdGenerator::isProvisional(idea.id);
    bool analyse = m_ws.analyseAuto && analysisAllowed;
    try {
        for (int attempt = 1;; ++attempt) {
            if (!existed)
                idea.id = idea.id.mid(1);
            const Outcome outcome = saveOnce(rows, confirmPoorerKeys, updateDate, analyse, existed);
            if (outcome == Outcome::Saved)
                return finish(true);
            // Stay provisional, so that the next save makes the identifier permanent again.
            if (!existed)
                idea.id = QStringLiteral("P") + idea.id;
            if (outcome == Outcome::EditRefused)
                return false;
            if (attempt == kIdentifierAttempts)
                throw DbError(DbErr::kDuplicateKey, QStringLiteral("L'identificateur existe déjà."));
            // Two ideas drew the same digits: draw again.  The key list is
            // already analysed, so the question about a poorer list is not repeated.
            idea.id = m_ws.ids().provisionalId();
            analyse = false;
        }
    } catch (const DbError& e) {
        if (!existed && !IdGenerator::isProvisional(idea.id))
            idea.id = QStringLiteral("P") + idea.id;
        m_ws.session().reporter().reportError(
            errorText(QStringLiteral("Erreur pendant la sauvegarde d'une idée: "), e.description()), true);
        return false;
    }
}

IdeaSaver::Outcome IdeaSaver::saveOnce(TableCursor& rows, bool confirmPoorerKeys, bool updateDate, bool analyse,
                                       bool existed)
{
    Database& db = m_ws.database();
    CurrentIdea& idea = m_ws.idea();
    try {
        TransactionGuard transaction(db);
        if (!m_ws.editor().beginIdeaEdit(rows))
            return Outcome::EditRefused;
        if (analyse)
            m_ws.analysis().analyseIdea(confirmPoorerKeys);
        m_ws.records().formToRecord(rows, updateDate);
        if (m_ws.writeIdeaKeys)
            m_ws.writeIdeaKeys(db, idea.id, rows.value(QStringLiteral("Analyse")).toString());
        rows.update();
        transaction.commit();
    } catch (const DbError& e) {
        rows.cancelUpdate();
        m_ws.editor().showEditState(false);
        if (e.number() == DbErr::kDuplicateKey && !existed)
            return Outcome::DuplicateId;
        throw;
    }
    idea.modified = false;
    m_ws.editor().showEditState(false);
    return Outcome::Saved;
}

} // namespace velarin
