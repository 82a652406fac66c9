/*
 * Manages the idea shown in the main window through the workspace's row cursor. loadIdea positions
 * the cursor, either by seeking an identifier or by adding a new row, checks the protection level,
 * fills the form and tries to enter edit mode. beginIdeaEdit takes the row lock and, when the row
 * has vanished, reloads the idea and tries again. tellConnectionLost and takeEditLock share
 * m_connectionLost, so a lost server is reported once and the next lock attempt shows a
 * reconnecting status. changeIdea saves before loading. The history keeps the newest identifier
 * first and is consumed by goBack and deleteCurrentIdea.
 */
#include "core/ideas/IdeaEditor.h"

#include "core/ideas/IdeaWorkspace.h"
#include "core/ideas/Protection.h"
#include "core/ideas/ShownRow.h"
#include "core/shell/MainLoop.h"
#include "core/shell/Session.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/ConnectionLoss.h"
#include "core/storage/DbError.h"

#include <optional>
#include <utility>

namespace velarin {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr int kQuestion = int{Msg::YesNo} | Msg::Question; // 36
const QString kChangedMeanwhile = QStringLiteral(
    "Cette idée a été modifiée par un autre utilisateur depuis son affichage : elle est rechargée.");
const QString kKeptText = QStringLiteral(
    "Le texte saisi reste affiché : il sera enregistré à la prochaine sauvegarde, dès que le serveur répondra.");
const QString kReconnecting = QStringLiteral("Reconnexion au serveur de bases…");
} // namespace

void IdeaEditor::tellConnectionLost(const DbError& error)
{
    // std::exchange sets the flag and returns its previous value. Only the first loss is therefore
    // reported; later losses return silently until takeEditLock clears the flag.
    if (std::exchange(m_connectionLost, true))
        return;
    m_ws.session().reporter().reportError(error.description() + kCrLf + kKeptText, true);
}

void IdeaEditor::takeEditLock(TableCursor& rows)
{
    // The guard is built only after a loss. Its destructor runs when this method returns or
    // throws, which ends the reconnecting message on the status line either way.
    std::optional<BusyGuard> reconnecting;
    if (m_connectionLost)
        reconnecting.emplace(m_ws.session().status(), kReconnecting);
    rows.edit();
    // This line is reached only when edit() did not throw. A successful lock therefore ends the
    // lost state, and the next loss is reported again.
    m_connectionLost = false;
}

void IdeaEditor::showEditState(bool inEdit)
{
    m_ws.idea().inEdit = inEdit;
    m_ws.notifyEditState();
}

void IdeaEditor::markModified()
{
    m_ws.idea().modified = true;
    SessionState& s = m_ws.session().state;
    // Both session times restart from the moment of the change.
    s.lastAutoSave = s.lastTitleKey = m_ws.session().now();
}

bool IdeaEditor::editOnTyping(int minUnits)
{
    CurrentIdea& idea = m_ws.idea();
    // No lock is attempted while the idea is already in edit mode or while no identifier is shown.
    if (idea.inEdit || idea.id.isEmpty()) // nothing shown yet
        return false;
    const DayCount now = m_ws.session().now();
    // With minUnits 1, a keystroke tries again only when strictly more than kEditRetryUnit has
    // passed since the last attempt. For example, a key at exactly last + kEditRetryUnit is not
    // greater, so it gets no try. With minUnits 0 this check is skipped.
    if (minUnits > 0 && !(now > idea.lastEditAttempt + minUnits * kEditRetryUnit))
        return false;
    // The time is stored before the attempt, so a failed lock also delays the next keystroke's
    // try.
    idea.lastEditAttempt = now;
    return retakeShownIdea(m_ws.rows());
}

// Found lost, then connected again: two tries more at most.
bool IdeaEditor::retakeShownIdea(TableCursor& rows) { return retake(rows, 2); }

bool IdeaEditor::retake(TableCursor& rows, int retries)
{
    // Snapshot of the row before the lock is taken; changedIn compares the row against it
    // afterwards.
    const ShownRow shown(rows);
    m_ws.idea().inEdit = beginIdeaEdit(rows);
    // Found lost, or connected again: tried again at once, the row compared
    // with the one last read under the lost lock.
    if (std::exchange(m_retryNow, false) && retries > 0)
        return retake(rows, retries - 1);
    // The form is reloaded from the row only when the lock succeeded and the row differs from the
    // snapshot. Otherwise the method returns false and the keystroke goes on.
    if (!m_ws.idea().inEdit || !shown.changedIn(rows))
        return false;
    m_ws.records().recordToForm(rows);
    m_ws.session().reporter().reportError(kChangedMeanwhile, true);
    return true;
}

bool IdeaEditor::beginIdeaEdit(TableCursor& rows)
{
    // On a read-only base no lock is taken and edit mode is shown as off.
    if (m_ws.readOnly()) {
        showEditState(false);
        return false;
    }
    // failures counts lock attempts that ended with a vanished row. The first one reloads
    // silently, the second warns and then reloads, and the third quits.
    for (int failures = 1;; ++failures) {
        try {
            takeEditLock(rows);
            showEditState(true);
            return true;
        } catch (const DbError& e) {
            if (velarin::connectionLost(e)) {
                rows.cancelUpdate(); // the lock went with the lost session
                // m_connectionLost is read before tellConnectionLost sets it. A first loss
                // therefore always allows an immediate retry, while a loss that was already known
                // allows one only when the connection was renewed.
                m_retryNow = !m_connectionLost || connectionRenewed(e);
                tellConnectionLost(e);
            }
            // Any error other than a vanished row ends the attempt. So does a vanished row met
            // during reloadAfterLostRow, whose loadIdea calls back into this method and would
            // otherwise loop.
            if (e.number() != DbErr::kNoCurrentRow || m_reloading) {
                showEditState(false);
                return false;
            }
            if (failures == 2)
                m_ws.session().reporter().reportError(
                    QStringLiteral("Erreur pendant la tentative de prise en édition.") + kCrLf
                        + QStringLiteral(" Dernière tentative. Si le problème ne peut être résolu cette fois-ci, "
                                         "Morvelle se fermera.") + kCrLf + e.description(),
                    true);
            if (failures >= 3) {
                m_ws.links().quitApplication();
                showEditState(false);
                return false;
            }
            // After a successful reload the loop tries to lock the newly loaded row.
            if (!reloadAfterLostRow(rows)) {
                showEditState(false);
                return false;
            }
        }
    }
}

bool IdeaEditor::reloadAfterLostRow(TableCursor& rows)
{
    m_reloading = true;
    const QString shown = m_ws.idea().id.trimmed();
    bool loaded = false;
    // Empty and provisional identifiers are not sought. In that case, and also when the seek
    // leaves no row, a new idea is loaded instead.
    if (!shown.isEmpty() && !IdGenerator::isProvisional(shown))
        loaded = loadIdea(rows, shown) && rows.hasRow();
    if (!loaded)
        loaded = loadIdea(rows, IdGenerator::kNew);
    m_reloading = false;
    return loaded;
}

void IdeaEditor::resetProtectionState()
{
    CurrentIdea& idea = m_ws.idea();
    idea.levelListEnabled = true;
    idea.locked = idea.signedMark = false;
    idea.analysisAllowed = true;
}

bool IdeaEditor::pushHistory()
{
    CurrentIdea& idea = m_ws.idea();
    // Only identifiers of stored ideas enter the history; empty, IdGenerator::kNew and provisional
    // ones are skipped. The return value lets stayOnShownRow undo the push.
    if (idea.id.isEmpty() || idea.id == IdGenerator::kNew || IdGenerator::isProvisional(idea.id))
        return false;
    idea.history.prepend(idea.id);
    m_ws.notifyHistory();
    return true;
}

void IdeaEditor::stayOnShownRow(TableCursor& rows, const Bookmark& shown, bool pushed)
{
    // The cursor goes back to the row still shown. The history entry pushed for it is withdrawn,
    // because the shown idea did not change.
    rows.setBookmark(shown);
    CurrentIdea& idea = m_ws.idea();
    if (pushed) {
        idea.history.removeFirst();
        m_ws.notifyHistory();
    }
}

void IdeaEditor::createNewIdea(TableCursor& rows, bool& result)
{
    // The outcome goes to the caller through result; a read-only base is handled by the caller
    // before this point.
    result = m_ws.records().addRecordWithDefaults(rows, false);
    if (result) {
        m_ws.idea().inEdit = false;
        m_ws.records().recordToForm(rows);
        resetProtectionState();
        m_ws.notifyShown();
    }
    // Edit mode is shown as off and analysis is allowed even when adding the row failed.
    showEditState(false);
    m_ws.idea().analysisAllowed = true;
}

bool IdeaEditor::ideaAccessible(TableCursor& rows)
{
    try {
        // The idea is accessible when its protection level is no higher than the session's access
        // level.
        return Protection::ideaLevel(Protection::readProtection(rows, m_ws.programKey()))
            <= Protection::kSessionAccessLevel;
    } catch (const DbError&) {
        // A protection field that cannot be read does not block the idea; it is treated as
        // accessible.
        return true;
    }
}

void IdeaEditor::refuseInaccessible(TableCursor& rows, bool& result)
{
    CurrentIdea& idea = m_ws.idea();
    m_ws.session().reporter().reportError(QStringLiteral("L'accès à cette idée n'est pas autorisé."), true);
    // With an empty history, a new idea replaces the refused one. Otherwise the previous idea is
    // taken from the history and sought again.
    if (idea.history.isEmpty()) {
        createNewIdea(rows, result);
    } else {
        const QString still = idea.history.takeFirst();
        m_ws.notifyHistory();
        m_ws.records().seekIdea(rows, still);
        if (!m_ws.readOnly())
            idea.inEdit = beginIdeaEdit(rows);
    }
    // result is forced to true whichever branch ran, so loadIdea reports the refusal as handled.
    result = true;
}

bool IdeaEditor::loadIdea(TableCursor& rows, const QString& id)
{
    CurrentIdea& idea = m_ws.idea();
    idea.modified = false;
    bool result = false;
    try {
        if (rows.editing())
            rows.cancelUpdate(); // leaving the row releases its lock
        // This push happens before the seek, so the identifier of the idea being left joins the
        // history.
        const bool pushed = pushHistory();
        if (id == IdGenerator::kNew) {
            if (!m_ws.readOnly())
                createNewIdea(rows, result);
        } else {
            // The bookmark is empty when the cursor has no row; a failed seek then leaves the
            // cursor where the seek put it.
            const Bookmark shown = rows.hasRow() ? rows.bookmark() : Bookmark();
            if (m_ws.records().seekIdea(rows, id)) {
                idea.id = id;
                if (!ideaAccessible(rows)) {
                    refuseInaccessible(rows, result);
                } else {
                    idea.inEdit = beginIdeaEdit(rows);
                    m_ws.records().recordToForm(rows);
                    result = true;
                }
            } else if (!shown.isEmpty()) {
                // Nothing to show: the cursor goes back to the idea still shown.
                stayOnShownRow(rows, shown, pushed);
                // An identifier that is never sought (the provisional one of a
                // new idea shown again) leaves that idea shown, silently.
                if (IdGenerator::isLookupId(id))
                    throw DbError(DbErr::kNoCurrentRow, QStringLiteral("Cette idée n'existe pas dans la base."));
            }
        }
        // The identifier is read again from the row the cursor ends on. After a refusal, a failed
        // seek or a new row, idea.id therefore matches the row really shown, for example the
        // provisional identifier of a new idea.
        idea.id = rows.value(QStringLiteral("Cluq")).toString().trimmed();
        SessionState& s = m_ws.session().state;
        s.lastAutoSave = s.lastTitleKey = m_ws.session().now();
    } catch (const DbError& e) {
        ErrorReporter& errors = m_ws.session().reporter();
        if (id == IdGenerator::kNew)
            errors.reportError(errorText(QStringLiteral("Erreur lors de la création d'une nouvelle idée: "),
                                         e.description()), true);
        else
            errors.reportError(errorText(QStringLiteral("Erreur lors du chargement de l'idée: ") + id
                                             + QStringLiteral(": "), e.description()));
        return false;
    }
    return result;
}

bool IdeaEditor::changeIdea(const QString& id, bool confirmPoorerKeys)
{
    try {
        return changeIdeaOrThrow(id, confirmPoorerKeys);
    } catch (const DbError& e) {
        m_ws.session().reporter().reportError(
            errorText(QStringLiteral("Une erreur est survenue au cours du changement d'idée:"), e.description()), true);
        return false;
    }
}

bool IdeaEditor::changeIdeaOrThrow(const QString& id, bool confirmPoorerKeys)
{
    TableCursor& rows = m_ws.rows();
    bool result = true;
    if (m_ws.saver().saveIdea(rows, confirmPoorerKeys, true, m_ws.idea().analysisAllowed)) {
        result = loadIdea(rows, id);
    } else {
        const int answer = m_ws.session().reporter().showMessage(
            QStringLiteral(" L'idée courante n'a pu être sauvegardée. Voulez-vous poursuivre tout de même? "
                           "(les dernières modifications risquent d'être perdues.)"),
            kQuestion);
        // Only Yes loads the target. On any other answer the current idea stays shown and result
        // stays true.
        if (answer == Msg::AnswerYes)
            result = loadIdea(rows, id);
    }
    // The clip file records the identifier that was requested, even when it is IdGenerator::kNew.
    if (result)
        m_ws.records().writeClipFile(id);
    return result;
}

bool IdeaEditor::saveAndKeepEditing(bool analysisAllowed)
{
    if (m_ws.readOnly())
        return false;
    TableCursor& rows = m_ws.rows();
    if (!m_ws.saver().saveIdea(rows, true, true, analysisAllowed))
        return false;
    // The save has already succeeded, so the method returns true even if the row cannot be locked
    // again.
    m_ws.idea().inEdit = beginIdeaEdit(rows);
    return true;
}

bool IdeaEditor::goBack()
{
    CurrentIdea& idea = m_ws.idea();
    if (idea.history.isEmpty())
        return false;
    const QString head = idea.history.takeFirst();
    m_ws.notifyHistory();
    // A head equal to the idea shown is only dropped from the history; any other head is requested
    // from the main loop with Origin::Back.
    if (head != idea.id)
        m_ws.links().requestIdea(Origin::Back, head);
    return true;
}

void IdeaEditor::deleteCurrentIdea()
{
    CurrentIdea& idea = m_ws.idea();
    try {
        TableCursor& rows = m_ws.rows();
        // A row being edited is written out with update() before it is deleted, and edit mode is
        // shown as off.
        if (idea.inEdit) {
            if (rows.editing())
                rows.update();
            showEditState(false);
        }
        const QString deleted = idea.id;
        if (m_ws.records().deleteIdeaRecord(deleted)) {
            idea.modified = false; // nothing left to save
            // Going back never leads to an idea that no longer exists.
            idea.history.removeAll(deleted);
        }
        // With an empty history a new idea is shown. Its loadIdea pushes the current identifier,
        // which is still the deleted one, so that identifier is removed from the history again
        // afterwards.
        if (!goBack()) {
            changeIdea(IdGenerator::kNew, false);
            idea.history.removeAll(deleted);
            m_ws.notifyHistory();
        }
    } catch (const DbError& e) {
        m_ws.session().reporter().reportError(
            errorText(QStringLiteral("Erreur au cours de la tentative de suppression de l'idée courante:"),
                      e.description()),
            true);
    }
}

} // namespace velarin
