/*
 * Handles the main window's commands on the current idea: new, save, reach by identifier, delete,
 * lock, protection level, and typing in the title or text boxes. Each command goes through the
 * workspace's editor, saver or links and reads the same CurrentIdea flags (inEdit, locked) and the
 * read-only state to decide whether it may act. Changes made here mostly raise the modified flag
 * or ask the editor to save.
 */
#include "core/ideas/IdeaCommands.h"

#include "core/ideas/IdeaWorkspace.h"
#include "core/ideas/Protection.h"
#include "core/shell/Session.h"
#include "core/shell/UpperCase.h"

namespace velarin {

namespace {
constexpr int kQuestion = int{Msg::YesNo} | Msg::Question; // 36

bool isNonZeroHex(const QString& text)
{
    // The trimmed text is read as an unsigned base-16 number; non-hex text or a value too large
    // for 64 bits fails, and 0 is refused.
    bool ok = false;
    const qulonglong value = text.trimmed().toULongLong(&ok, 16);
    return ok && value != 0;
}
} // namespace

bool IdeaCommands::newIdea()
{
    m_ws.editor().editOnTyping(1);
    return m_ws.editor().changeIdea(IdGenerator::kNew, true);
}

bool IdeaCommands::save()
{
    // Setting the flag first means the save is asked for even when nothing was typed.
    m_ws.idea().modified = true;
    return m_ws.saver().saveIdea(m_ws.rows(), true, true, m_ws.idea().analysisAllowed);
}

bool IdeaCommands::acceptReachText(const QString& typed)
{
    if (isNonZeroHex(typed))
        return true;
    m_ws.session().reporter().beep();
    return false;
}

bool IdeaCommands::reach(const QString& typed, bool cancelled)
{
    CurrentIdea& idea = m_ws.idea();
    // Cancelling the dialog reaches the current idea again.
    idea.reachTarget = cancelled ? idea.id : typed.trimmed().toUpper();
    return m_ws.editor().changeIdea(idea.reachTarget, true);
}

bool IdeaCommands::canDelete() const
{
    const CurrentIdea& idea = m_ws.idea();
    return !idea.id.isEmpty() && !IdGenerator::isProvisional(idea.id) && !m_ws.readOnly() && idea.inEdit
        && !idea.locked;
}

void IdeaCommands::deleteIdea()
{
    CurrentIdea& idea = m_ws.idea();
    ErrorReporter& errors = m_ws.session().reporter();
    IdeaProgramLinks& links = m_ws.links();
    // An idea in the current outline cannot be deleted, and this check comes before the
    // confirmation.
    if (links.outlineHoldsIdea(idea.id)) {
        errors.reportError(QStringLiteral("Il est interdit de supprimer une idée figurant dans le plan courant. "
                                          "La supprimer d'abord du plan."));
        return;
    }
    if (errors.showMessage(QStringLiteral("Supprimer définitivement l'idée n° ") + idea.id + QStringLiteral(" ?"),
                           kQuestion) != Msg::AnswerYes)
        return;
    // The idea's entry in the idea list is removed before the row itself.
    links.removeFromIdeaList(idea.id);
    m_ws.editor().deleteCurrentIdea();
}

void IdeaCommands::readOnlyPanelClicked() { m_ws.editor().retakeShownIdea(m_ws.rows()); }

bool IdeaCommands::lockChanged(bool checked)
{
    CurrentIdea& idea = m_ws.idea();
    ErrorReporter& errors = m_ws.session().reporter();
    IdeaEditor& editor = m_ws.editor();
    if (checked) {
        editor.markModified();
        // The content is saved first; only when that succeeds is the lock set and saved by a
        // second call.
        if (editor.saveAndKeepEditing(false)) {
            idea.locked = true;
            editor.markModified();
            editor.saveAndKeepEditing(false);
        } else {
            errors.reportError(QStringLiteral("L'idée n'a pu être sauvegardée. Elle ne peut donc pas être "
                                              "verrouillée maintenant."),
                               true);
            idea.locked = false;
        }
        // The value returned is the state the lock box should show.
        return idea.locked;
    }
    // When the box is unticked, a signed idea and a read-only base both keep the lock.
    if (idea.signedMark) {
        errors.reportError(QStringLiteral("Une idée signée reste verrouillée. La signature ne peut être retirée que "
                                          "par le rédacteur de l'idée."),
                           true);
        return idea.locked = true;
    }
    if (m_ws.readOnly()) {
        errors.reportError(QStringLiteral("Interdiction de déverrouiller en mode Lecture seule."), true);
        return idea.locked = true;
    }
    editor.markModified();
    // The unlock only marks the idea modified; no save is made here.
    return idea.locked = false;
}

int IdeaCommands::chooseProtectionLevel(int index)
{
    CurrentIdea& idea = m_ws.idea();
    // While a request is pending, the choice is ignored and the current entry is returned.
    if (m_ws.session().state.pendingRequest != 0)
        return idea.protectionIndex;
    // A level above the session's access level is clamped to it: with access level 2, choosing 3
    // gives 2.
    if (index > Protection::kSessionAccessLevel) {
        m_ws.session().reporter().reportError(
            QStringLiteral("Impossible d'utiliser une mention de protection supérieure à votre niveau d'accès."),
            true);
        index = Protection::kSessionAccessLevel;
    }
    idea.protectionIndex = index;
    m_ws.editor().markModified();
    return index;
}

// A keystroke passes 1 and an insertion passes 0 as minUnits to editOnTyping.
bool IdeaCommands::keystroke(bool titleBox) { return changeBox(titleBox, 1); }

bool IdeaCommands::insertion(bool titleBox) { return changeBox(titleBox, 0); }

bool IdeaCommands::changeBox(bool titleBox, int minUnits)
{
    if (m_ws.editor().editOnTyping(minUnits))
        return false; // shown again from its row: the warning beeped, the key goes no further
    const CurrentIdea& idea = m_ws.idea();
    if (idea.locked || !idea.inEdit || m_ws.readOnly()) {
        m_ws.session().reporter().beep();
        return false;
    }
    m_ws.editor().markModified();
    if (titleBox)
        m_ws.session().state.titleSyncPending = true;
    return true;
}

void IdeaCommands::contentChanged() { m_ws.editor().editOnTyping(0); }

void IdeaCommands::keyListFocusLost(const QString& recorded)
{
    CurrentIdea& idea = m_ws.idea();
    // The comparison ignores letter case and surrounding spaces, so text that was only re-cased is
    // not a hand edit.
    if (upperCase(idea.keyList.trimmed()) == upperCase(recorded.trimmed()))
        return;
    idea.analysisAllowed = false; // hand-edited: shown by the stop picture
    m_ws.notifyKeyList();
}

bool IdeaCommands::canAnalyseNow() const
{
    const CurrentIdea& idea = m_ws.idea();
    return !m_ws.readOnly() && idea.inEdit && !idea.locked;
}

} // namespace velarin
