/*
 * Runs the plan window's commands against the PlanEditor. Most commands pass a PlanEditor member
 * pointer to onSelection, which supplies the selected line. The plan list is refreshed only when
 * the editor reports a change. remove and paste also refresh the plan marks, because ideas leave
 * or enter the plan. The insert commands first ask the host to make the idea current, then insert
 * it after the selected row's visible block.
 */
#include "core/plans/PlanCommands.h"

#include "core/ideas/IdGenerator.h"

namespace velarin {

bool PlanCommands::refreshed(bool changed)
{
    if (changed)
        m_model.refreshPlanList();
    return changed;
}

int PlanCommands::selectedLine(const QString& noticeWithout)
{
    const int s = m_model.selectedLine();
    if (s < 0)
        notice(noticeWithout);
    return s;
}

bool PlanCommands::onSelection(Edit edit)
{
    const int s = selectedLine(kSelectFirst);
    // The && stops at s < 0, so the edit never runs without a selection.
    return s >= 0 && refreshed((m_editor.*edit)(s));
}

bool PlanCommands::expand() { return onSelection(&PlanEditor::expand); }
bool PlanCommands::compress() { return onSelection(&PlanEditor::compress); }
bool PlanCommands::toggle() { return onSelection(&PlanEditor::toggle); }
bool PlanCommands::expandAll() { return refreshed(m_editor.expandAll()); }
bool PlanCommands::compressAll() { return refreshed(m_editor.compressAll()); }
bool PlanCommands::expandToLevel(int k) { return refreshed(m_editor.expandToLevel(k)); }
bool PlanCommands::moveLeft() { return onSelection(&PlanEditor::moveLeft); }
bool PlanCommands::moveRight() { return onSelection(&PlanEditor::moveRight); }
bool PlanCommands::moveUp() { return onSelection(&PlanEditor::moveUp); }
bool PlanCommands::moveDown() { return onSelection(&PlanEditor::moveDown); }

bool PlanCommands::copy()
{
    const int s = selectedLine(kSelectFirst);
    if (s < 0)
        return false;
    // Copying changes no row, so there is no refresh; a selection alone makes it succeed.
    m_editor.copy(s);
    return true;
}

bool PlanCommands::remove()
{
    const bool changed = onSelection(&PlanEditor::remove);
    if (changed)
        m_model.host().refreshPlanMarks();
    return changed;
}

bool PlanCommands::paste()
{
    const bool changed = onSelection(&PlanEditor::paste);
    if (changed)
        m_model.host().refreshPlanMarks();
    return changed;
}

bool PlanCommands::insertNewIdea()
{
    const int s = selectedLine(kSelectFirst);
    if (s < 0)
        return false;
    PlanDocument& doc = m_model.document();
    // When the selected line is compressed, the new line goes after its hidden sub-lines.
    const int at = doc.nextVisibleLine(s);
    const qint16 level = doc.lines[s].level;
    PlanHost& host = m_model.host();
    // A declined save of the previous idea keeps it shown: no new idea, nothing inserted.
    if (!host.changeIdea(QStringLiteral("NEW")) || !IdGenerator::isProvisional(host.currentIdentifier().trimmed()))
        return false;
    const QString identifier = m_model.currentIdeaForPlan();
    return refreshed(m_editor.insert(at, PlanLine{identifier, QString(), level, true}));
}

bool PlanCommands::insertCurrentIdea(int level, bool expanded)
{
    PlanHost& host = m_model.host();
    const QString shown = host.currentIdentifier().trimmed();
    if (shown.isEmpty())
        return false;
    // An idea already in the plan is refused before the selection is checked.
    if (m_model.findIdeaLine(shown) >= 0) {
        notice(kAlreadyInPlan);
        return false;
    }
    const int s = selectedLine(kNoSelection);
    if (s < 0)
        return false;
    PlanDocument& doc = m_model.document();
    const int at = doc.nextVisibleLine(s);
    // For example, level -1 with the selected line at level 2 inserts at level 2; level 0 always
    // inserts at the top.
    const auto lineLevel = static_cast<qint16>(level == -1 ? doc.lines[s].level : level);
    const QString identifier = m_model.currentIdeaForPlan();
    if (!refreshed(m_editor.insert(at, PlanLine{identifier, host.currentTitle(), lineLevel, expanded})))
        return false;
    // Only the inserted idea's mark is refreshed.
    host.refreshPlanMark(identifier);
    return true;
}

void PlanCommands::insertList()
{
    PlanHost& host = m_model.host();
    const QStringList entries = host.resultList();
    if (entries.isEmpty()) {
        m_model.session().reporter().reportError(kEmptyList);
        return;
    }
    // Each entry is selected in the list and made current; an entry whose change is declined is
    // skipped, and insertCurrentIdea gives its own notices for duplicates or a missing selection.
    for (int i = 0; i < entries.size(); ++i) {
        host.selectResult(i);
        if (host.changeIdea(entries[i]))
            insertCurrentIdea();
    }
}

} // namespace velarin
