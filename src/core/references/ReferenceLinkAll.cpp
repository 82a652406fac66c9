/*
 * Gives a new idea to each reference whose idea list is blank, after the person agrees.
 * unlinkedReferences collects bookmarks of those references on the reference table, and question
 * puts their count into the confirmation text. linkOne then handles one bookmark at a time, each
 * in its own transaction: it creates the idea and writes the identifiers into both rows. When one
 * reference fails, the person chooses whether to go on with the others; a failure outside that
 * loop ends the command with a report.
 */
#include "core/references/ReferenceLinkAll.h"

#include "core/ideas/IdeaWorkspace.h"
#include "core/references/ReferenceLinks.h"
#include "core/references/ReferenceNotices.h"
#include "core/shell/Session.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/TransactionGuard.h"

namespace velarin {

namespace {
const QString kFailed = QStringLiteral("Erreur pendant le lien d'une référence: ");
const QString kCrLf = refnotice::kLineBreak;

// The references whose list of ideas is empty: blank or Null (the base keeps
// an empty text as a blank).
QList<Bookmark> unlinkedReferences(TableCursor& rows)
{
    QList<Bookmark> found;
    // Bookmarks are gathered before any write, so linkOne can later move this same cursor to each
    // one in turn.
    rows.setIndex(QString());
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        if (rows.value(QStringLiteral("Cluqs")).toString().trimmed().isEmpty())
            found << rows.bookmark();
    return found;
}

QString question(qsizetype count)
{
    // The count goes into %1, so 3 unlinked references read "il y a  3 références".
    return QStringLiteral("Vous avez demandé la liaison de toutes les références. Cette opération peut durer "
                          "longtemps (il y a  %1 références à lier).")
               .arg(count)
           + kCrLf + kCrLf
           + QStringLiteral("Si vous utilisez Morvelle en réseau, vous devez vous assurer qu'aucun utilisateur ne "
                            "travaille en ce moment avec Morvelle.")
           + kCrLf + kCrLf + QStringLiteral("Une idée nouvelle va être créée pour chaque référence non liée.") + kCrLf
           + kCrLf + QStringLiteral("Voulez-vous lier?");
}

// One reference and its new idea, in one transaction.
void linkOne(IdeaWorkspace& ws, TableCursor& refs, TableCursor& ideas, const Bookmark& at)
{
    TransactionGuard transaction(ws.database());
    refs.setBookmark(at);
    refs.edit();
    // The reference row is already in edit when the idea is added, so both rows are pending
    // together until their updates.
    if (!ws.records().addRecordWithDefaults(ideas, true))
        throw DbError(DbErr::kGeneric, QStringLiteral("L'idée n'a pu être créée."));
    QString docRef = refs.value(QStringLiteral("DocRef")).toString().trimmed();
    // A reference without identifier gets a random one, written back into the reference row
    // further down.
    if (docRef.isEmpty())
        docRef = ws.ids().randomHexId();
    const QString id = ws.ids().randomHexId();
    ideas.setValue(QStringLiteral("Cluq"), id);
    ideas.setValue(QStringLiteral("DocRef"), docRef);
    ideas.setValue(QStringLiteral("Titre"), QStringLiteral("Idée pour référence: ") + docRef);
    ideas.update();
    refs.setValue(QStringLiteral("DocRef"), docRef);
    refs.setValue(QStringLiteral("Cluqs"), id);
    // The list was blank, so Cluqs is replaced outright by the single new idea and Liens becomes
    // exactly 1.
    refs.setValue(QStringLiteral("Liens"), 1);
    refs.update();
    // Commit comes only after both updates; a DbError thrown earlier leaves the transaction
    // uncommitted.
    transaction.commit();
}
} // namespace

void linkAllReferences(IdeaWorkspace& ws)
{
    // A read-only base gives no message at all.
    if (ws.readOnly())
        return;
    ErrorReporter& errors = ws.session().reporter();
    Interaction& ui = ws.session().ui();
    try {
        const auto refs = ws.database().openTable(ws.base().settings().referenceTable);
        const auto ideas = ws.database().openTable(QStringLiteral("Idée"));
        const QList<Bookmark> todo = unlinkedReferences(*refs);
        if (todo.isEmpty()) {
            errors.reportError(QStringLiteral("Il n'y a pas de référence non liée."), true);
            return;
        }
        // Any answer other than Yes ends the command before anything is written.
        if (errors.showMessage(question(todo.size()), Msg::YesNo | Msg::Question) != Msg::AnswerYes)
            return;
        const BusyGuard busy(ws.session().status(), QString());
        ui.showProgress(QStringLiteral("Création de liens"));
        for (const Bookmark& at : todo) {
            // Cancellation is checked only between references, so the one under way always
            // completes or fails as a whole.
            if (ui.progressCancelled())
                break;
            try {
                linkOne(ws, *refs, *ideas, at);
            } catch (const DbError& e) {
                // The edits linkOne left pending when it threw are dropped, so the next
                // setBookmark and edit start from stored rows.
                refs->cancelUpdate();
                ideas->cancelUpdate();
                if (errors.showMessage(kFailed + e.description() + kCrLf + QStringLiteral("Voulez-vous continuer?"),
                                       Msg::YesNo | Msg::Exclamation) != Msg::AnswerYes)
                    break;
            }
        }
        ui.hideProgress();
    } catch (const DbError& e) {
        // Reached when opening a table or reading the unlinked references fails, as well as from
        // the loop; the progress window is hidden in either case.
        ui.hideProgress();
        errors.reportError(kFailed + e.description(), true);
    }
}

} // namespace velarin
