#pragma once
// The selection, the ordered list of identifiers that every search fills, with
// what the idea list window shows of it: the grid rows, the count panel, the
// sort order and the current SQL query.  The window `Liste` is a view of it.
#include "core/search/ResultGrid.h"
#include "core/search/SortOrder.h"
#include "core/storage/FieldValue.h"

#include <QStringList>
#include <functional>

namespace velarin {

class IdeaBase;

// What showing the selection asks of the windows.
struct ShowOutcome {
    bool refused = false;      // over the limit: grid and window left as they were
    QString ideaToRequest;     // the first idea of the grid, to show in the main window
    bool showListWindow = false; // two ideas or more
};

class SelectionList {
public:
    // A selection is shown only when it holds at most this many identifiers.
    static constexpr int kMaxShown = 512;

    SelectionList(IdeaBase& base, IdeaAccessCheck accessible, PlanMembership inPlan = {});

    QStringList& selection() { return m_selection; }
    const QStringList& selection() const { return m_selection; }
    SortOrder& sortOrder() { return m_sort; }
    const SortOrder& sortOrder() const { return m_sort; }
    ResultGrid& grid() { return m_grid; }
    const ResultGrid& grid() const { return m_grid; }
    // The text of the last query built or edited for the list.
    QString currentSql;

    // The selection becomes the identifiers of a SELECT statement (see
    // SelectionQuery); returns how many were added.
    int runQuery(const QString& sql, const QList<FieldValue>& params = {});
    bool lastQueryFailed() const { return m_lastQueryFailed; }

    // Fills the grid from the selection, unless it is over kMaxShown (then the
    // refusal is reported).
    ShowOutcome showSelection();
    // Empties the grid; a word search in progress is told through onGridCleared.
    void clearGrid();
    std::function<void()> onGridCleared;

    // Position of an identifier in the selection (compared trimmed), -1 when absent.
    int findInSelection(const QString& identifier) const;

    // Back to the state of a freshly opened base.
    void reset();
    // A deleted idea leaves the selection and the grid; true when it was there.
    bool removeIdea(const QString& identifier);

private:
    IdeaBase& m_base;
    QStringList m_selection;
    SortOrder m_sort;
    ResultGrid m_grid;
    bool m_lastQueryFailed = false;
};

inline const QString kSelectionTooLargeMessage = QStringLiteral(
    "La liste résultat de recherche est beaucoup trop importante. Essayez une requête plus restrictive.");

} // namespace velarin
