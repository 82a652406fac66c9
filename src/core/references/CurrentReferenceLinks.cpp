// The commands of the reference window that link it to ideas: "&Lier",
// "&Délier", "&Supprimer", "&Idées liées..." and following the current idea.
#include "core/references/CurrentReference.h"

#include "core/ideas/IdGenerator.h"
#include "core/ideas/IdeaWorkspace.h"
#include "core/references/ReferenceIdList.h"
#include "core/references/ReferenceLinks.h"
#include "core/references/ReferenceNotices.h"
#include "core/shell/Session.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/TransactionGuard.h"

namespace velarin {

using refnotice::withError;

namespace {
// Yes/No with an exclamation icon, used by each confirmation here that changes or deletes links.
constexpr int kYesNo = Msg::YesNo | Msg::Exclamation;
} // namespace

// The questions and refusals of "&Lier", before any transaction.
bool CurrentReference::linkChecks(QString* oldReference)
{
    const QString id = m_ws.idea().id;
    if (id.isEmpty())
        return false;
    // A provisional identifier is not a stored idea yet, so no reference can be recorded for it.
    if (IdGenerator::isProvisional(id)) {
        notice(QStringLiteral("On ne peut affecter une référence à une idée provisoire. Enregistrez d'abord l'idée."));
        return false;
    }
    *oldReference = linksOfBase().ideaReference(id);
    if (!oldReference->isEmpty() && oldReference->compare(m_docRef, Qt::CaseInsensitive) != 0
        && m_session.reporter().showMessage(
               QStringLiteral("L'idée courante est déjà liée à une autre référence. Voulez-vous remplacer la "
                              "référence de l'idée courante ?"),
               kYesNo) != Msg::AnswerYes)
        return false;
    if (!lockReference()) {
        notice(QStringLiteral("Impossible de lier maintenant. La référence est verrouillée."));
        return false;
    }
    return true;
}

// Order matters: the idea is stored, then checked. Then one transaction moves it out of its old
// reference, adds its identifier to this reference's record and records the new reference for the
// idea. Listeners hear of it only after the commit.
bool CurrentReference::linkIdea()
{
    if (!m_loaded)
        return false;
    const BusyGuard busy(m_session.status(), QString());
    // Marking the idea modified makes the save store it now; a failed save stops linking.
    m_ws.editor().markModified();
    if (!m_ws.editor().saveAndKeepEditing(m_ws.idea().analysisAllowed))
        return false;
    try {
        QString old;
        if (!linkChecks(&old))
            return false;
        const QString id = m_ws.idea().id;
        ReferenceLinks links = linksOfBase();
        TransactionGuard transaction(*m_base.database());
        // The old reference is left only when it differs: old "ab12" with m_docRef "AB12" leaves
        // nothing, just as linkChecks did not ask.
        if (!old.isEmpty() && old.compare(m_docRef, Qt::CaseInsensitive) != 0)
            links.leaveReference(id, old);
        if (!writeRecord([&](TableCursor& r) { ReferenceLinks::addIdea(r, id, m_session.reporter()); }))
            return false;
        links.setIdeaReference(id, m_docRef);
        transaction.commit();
    } catch (const DbError& e) {
        // Abandons any pending edit of the reference record before the error is shown.
        dropEdit();
        notice(withError(QStringLiteral("Erreur pendant l'établissement du lien d'une référence."), e.description()));
        return false;
    }
    ideaReferenceChanged(m_docRef);
    return true;
}

bool CurrentReference::unlinkIdea()
{
    if (!canUnlink()) {
        m_session.reporter().beep();
        return false;
    }
    // With m_links at 1 this idea is the last one linked, so removing it leaves the reference
    // without ideas.
    if (m_links == 1
        && m_session.reporter().showMessage(
               QStringLiteral("La référence n'est liée qu'à cette idée. Voulez-vous continuer?"), kYesNo)
               != Msg::AnswerYes)
        return false;
    const BusyGuard busy(m_session.status(), QString());
    if (!lockReference()) {
        notice(QStringLiteral("Impossible de supprimer le lien maintenant. La référence est verrouillée."));
        return false;
    }
    const QString id = m_ws.idea().id;
    try {
        TransactionGuard transaction(*m_base.database());
        // The identifier leaves the reference record and the idea's reference is cleared in one
        // transaction, so neither is stored without the other.
        if (!writeRecord([&](TableCursor& r) { ReferenceLinks::removeIdea(r, id); }))
            return false;
        linksOfBase().setIdeaReference(id, QString());
        transaction.commit();
    } catch (const DbError& e) {
        dropEdit();
        notice(QStringLiteral("Erreur pendant la suppression d'un lien: ") + e.description());
        return false;
    }
    ideaReferenceChanged(QString());
    return true;
}

// Locking comes before the question, whose text gives m_links; forgetReference and the row
// deletion share one transaction.
bool CurrentReference::deleteReference()
{
    if (!lockReference()) {
        notice(QStringLiteral("La référence est verrouillée et ne peut être supprimée maintenant"));
        return false;
    }
    if (m_session.reporter().showMessage(
            QStringLiteral("Cette opération va supprimer définitivement la référence, qui est liée à  %1 idée(s). "
                           "Est-ce bien ce que vous voulez ?")
                .arg(m_links),
            kYesNo) != Msg::AnswerYes)
        return false;
    // Kept for the comparison with the current idea's reference once the row is deleted.
    const QString gone = m_docRef;
    try {
        TransactionGuard transaction(*m_base.database());
        ReferenceLinks::forgetReference(*m_base.database(), gone);
        rows().deleteRow();
        transaction.commit();
    } catch (const DbError& e) {
        dropEdit();
        notice(withError(QStringLiteral("Erreur pendant l'effacement d'une référence."), e.description()));
        return false;
    }
    m_editing = false;
    m_loaded = false;
    // Clears the idea's own link only if it named the deleted reference, compared trimmed and
    // without case.
    if (!gone.isEmpty() && gone.compare(m_ws.idea().reference.trimmed(), Qt::CaseInsensitive) == 0)
        ideaReferenceChanged(QString());
    load(kNew);
    return true;
}

QStringList CurrentReference::linkedIdeas()
{
    if (m_docRef.isEmpty() || IdGenerator::isProvisional(m_docRef))
        return {};
    const QString errorSentence =
        QStringLiteral("Erreur pendant la construction de la liste des idées liées à la référence courante:");
    QStringList ids;
    try {
        // After a DbError ids stays empty, so the message about no linked ideas follows the error
        // message.
        ids = linksOfBase().linkedIdeas(m_docRef);
    } catch (const DbError& e) {
        notice(withError(errorSentence, e.description()), false);
    }
    if (ids.isEmpty()) {
        notice(QStringLiteral("Pas d'autres idées liées à la référence courante."), false);
        return ids;
    }
    if (!lockReference())
        return ids;
    try {
        QString list;
        // Rebuilds Cluqs as each id preceded by a blank. An id that would pass kMaxLength is
        // skipped, while later shorter ones may still fit: at 4080 characters a 3-character id
        // needs 4084 and is left out.
        for (const QString& id : ids)
            if (list.size() + id.size() + 1 <= ReferenceIdList::kMaxLength)
                list += QLatin1Char(' ') + id;
        if (!writeRecord([&](TableCursor& r) {
                r.setValue(QStringLiteral("Cluqs"), list);
                // Liens counts all ids found, even those left out of Cluqs.
                r.setValue(QStringLiteral("Liens"), static_cast<qint64>(ids.size()));
            }))
            dropEdit();
    } catch (const DbError& e) {
        dropEdit();
        notice(withError(errorSentence, e.description()), false);
    }
    return ids;
}

bool CurrentReference::followIdea(bool followed)
{
    const QString docRef = m_ws.idea().reference.trimmed();
    bool shown = false;
    if (followed && !docRef.isEmpty()) {
        ReferenceLoad loaded = ReferenceLoad::Loaded;
        // Reloads only when nothing is loaded or another reference is shown; a cancelled save of
        // the shown one stops the switch.
        if (!m_loaded || docRef.compare(m_docRef, Qt::CaseInsensitive) != 0) {
            const BusyGuard busy(m_session.status(), QString());
            loaded = save() == Saved::Cancelled ? ReferenceLoad::Failed : load(docRef);
        }
        shown = loaded == ReferenceLoad::Loaded;
        // A reference missing from the table lets the person clear the idea's dangling link.
        if (loaded == ReferenceLoad::NotFound
            && m_session.reporter().showMessage(
                   QStringLiteral("La référence n'a pas été trouvée. Voulez-vous supprimer le lien?"),
                   Msg::YesNo | Msg::Question) == Msg::AnswerYes)
            ideaReferenceChanged(QString());
    }
    notifyCaption();
    return shown;
}

} // namespace velarin
