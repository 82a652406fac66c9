#include "core/ideas/IdeaSaver.h"

#include "core/ideas/IdeaWorkspace.h"
#include "core/shell/MainLoop.h"
#include "core/shell/Session.h"
#include "core/storage/ConnectionLoss.h"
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
    // The analysis may ask whether a poorer key list replaces the old one: it
    // runs before the transaction, so that the base is never held while a
    // person reads (an automatic save may even run meanwhile).
    if (idea.modified && m_ws.analyseAuto && analysisAllowed)
        m_ws.analysis().analyseIdea(confirmPoorerKeys);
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
    // Read after the question: a save made meanwhile may have made the identifier permanent.
    const bool existed = !IdGenerator::isProvisional(idea.id);
    try {
        for (int attempt = 1;; ++attempt) {
            if (!existed)
                idea.id = idea.id.mid(1);
            const Outcome outcome = saveReconnecting(rows, updateDate, existed);
            if (outcome == Outcome::Saved)
                return finish(true);
            // Stay provisional, so that the next save makes the identifier permanent again.
            if (!existed)
                idea.id = QStringLiteral("P") + idea.id;
            if (outcome == Outcome::EditRefused)
                return false;
            if (attempt == kIdentifierAttempts)
                throw DbError(DbErr::kDuplicateKey, QStringLiteral("L'identificateur existe déjà."));
            // Two ideas drew the same digits: draw again.
            idea.id = m_ws.ids().provisionalId();
        }
    } catch (const DbError& e) {
        if (!existed && !IdGenerator::isProvisional(idea.id))
            idea.id = QStringLiteral("P") + idea.id;
        if (connectionLost(e)) {
            m_ws.editor().tellConnectionLost(e);
            return false;
        }
        m_ws.session().reporter().reportError(
            errorText(QStringLiteral("Erreur pendant la sauvegarde d'une idée: "), e.description()), true);
        return false;
    }
}

IdeaSaver::Outcome IdeaSaver::saveReconnecting(TableCursor& rows, bool updateDate, bool existed)
{
    try {
        return saveOnce(rows, updateDate, existed);
    } catch (const DbError& e) {
        if (!connectionLost(e) || m_ws.editor().connectionLost())
            throw;
        m_ws.editor().tellConnectionLost(e);
    }
    return saveOnce(rows, updateDate, existed);
}

IdeaSaver::Outcome IdeaSaver::saveOnce(TableCursor& rows, bool updateDate, bool existed)
{
    CurrentIdea& idea = m_ws.idea();
    // Taking the row may report a lost row: before the transaction too.  A row
    // shown without its lock and saved meanwhile by another program is shown
    // again rather than written over with the old text.
    if (m_ws.editor().retakeShownIdea(rows)) {
        idea.modified = false;
        return Outcome::EditRefused;
    }
    if (!idea.inEdit)
        return Outcome::EditRefused;
    try {
        Database& db = m_ws.database();
        TransactionGuard transaction(db);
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
    if (updateDate)
        m_ws.records().noteUpdateDay();
    return Outcome::Saved;
}

} // namespace velarin
