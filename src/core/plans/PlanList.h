#pragma once
// The plan list as the plan window shows it: one row per visible line, and the
// selected row.  Rebuilt from the document after each change.
#include "core/plans/PlanDocument.h"

#include <QList>
#include <QStringList>

namespace velarin {

class PlanList {
public:
    // Rebuilds the rows from doc; the selected row is kept when it still exists.
    void rebuild(const PlanDocument& doc);

    int rowCount() const { return static_cast<int>(m_lines.size()); }
    const QStringList& rows() const { return m_rows; }
    // The line shown at row r; -1 when there is no such row.
    int lineAt(int row) const;
    // The row of line i, or of its nearest visible ancestor; -1 for i < 0 or no row.
    int rowOf(int line) const;

    int selectedRow() const { return m_selected; }
    // -1 (or any row out of range) selects nothing.
    void select(int row);
    // The line of the selected row; -1 when no row is selected.
    int selectedLine() const { return lineAt(m_selected); }

private:
    QStringList m_rows;
    QList<int> m_lines;
    int m_selected = -1;
};

} // namespace velarin
