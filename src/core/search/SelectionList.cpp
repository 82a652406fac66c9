/*
 * Holds the selection and the grid built from it. runQuery refills the selection through
 * SelectionQuery using the current sort expression and records whether it failed; showSelection
 * then turns the selection into grid rows and tells the windows what to show.
 */
#include "core/search/SelectionList.h"

#include "core/search/SelectionQuery.h"
#include "core/shell/ErrorReporter.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin {

SelectionList::SelectionList(IdeaBase& base, IdeaAccessCheck accessible, PlanMembership inPlan)
    : m_base(base), m_grid(base, std::move(accessible), std::move(inPlan))
{
}

int SelectionList::runQuery(const QString& sql, const QList<FieldValue>& params)
{
    m_lastQueryFailed = false;
    Database* db = m_base.database();
    // Without an open base the selection is emptied and the query counts as not failed.
    if (!db) {
        m_selection.clear();
        return 0;
    }
    SelectionQuery query(*db, m_base.errors(), m_base.status());
    const int added = query.run(sql, m_selection, m_sort.expression(), params);
    m_lastQueryFailed = query.failed();
    return added;
}

ShowOutcome SelectionList::showSelection()
{
    ShowOutcome outcome;
    // The size check comes before the grid is cleared, so a refused selection leaves the grid as
    // it was.
    if (m_selection.size() > kMaxShown) {
        m_base.errors().reportError(kSelectionTooLargeMessage);
        outcome.refused = true;
        return outcome;
    }
    clearGrid();
    m_grid.fill(m_selection);
    if (m_grid.count() > 0)
        outcome.ideaToRequest = m_grid.rows().front().identifier;
    // With exactly one row the idea is requested but the list window stays hidden.
    outcome.showListWindow = m_grid.count() >= 2;
    return outcome;
}

void SelectionList::clearGrid()
{
    m_grid.clear();
    if (onGridCleared)
        onGridCleared();
}

int SelectionList::findInSelection(const QString& identifier) const
{
    const QString wanted = identifier.trimmed();
    for (int i = 0; i < m_selection.size(); ++i) {
        if (m_selection[i].trimmed() == wanted)
            return i;
    }
    return -1;
}

bool SelectionList::removeIdea(const QString& identifier)
{
    const int place = findInSelection(identifier);
    if (place >= 0)
        m_selection.removeAt(place);
    // True when the idea was in either the selection or the grid.
    return m_grid.removeRow(identifier) || place >= 0;
}

void SelectionList::reset()
{
    m_selection.clear();
    m_grid.clear();
    m_sort.reset();
    currentSql.clear();
}

} // namespace velarin
