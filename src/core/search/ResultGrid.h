#pragma once
// The rows of the idea list's grid, one per readable idea of the selection,
// each as one text with its four cells separated by tabs: identifier, plan mark
// and length of the text, title, date of last update.  The list window shows
// these rows; it keeps no rule of its own.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace velarin {

class IdeaBase;
class Recordset;

// Whether the person may read the idea on which the row is positioned (all the
// fields of Idée are there).
using IdeaAccessCheck = std::function<bool(const Recordset& idea)>;
// Whether the identifier is a line of the current plan.
using PlanMembership = std::function<bool(const QString& identifier)>;

struct GridRow {
    QString identifier;
    QString text;
};

class ResultGrid {
public:
    static constexpr int kIdentifierWidth = 12;
    static constexpr int kLengthWidth = 7;
    static constexpr int kTitleWidth = 128;

    ResultGrid(IdeaBase& base, IdeaAccessCheck accessible, PlanMembership inPlan = {});

    // The row of one idea; empty when the idea does not exist, cannot be read
    // or may not be read by the person.
    QString gridRowText(const QString& identifier);
    // The row text of the idea on which `idea` is positioned.
    static QString formatRow(const Recordset& idea, bool inPlan);

    // Empties the grid (no row, no highlight).
    void clear();
    // Rebuilds the rows from the selection, in its order, skipping the ideas
    // that give no row; the first row is highlighted.  Returns the row count.
    int fill(const QStringList& selection);

    const std::vector<GridRow>& rows() const { return m_rows; }
    int count() const { return static_cast<int>(m_rows.size()); }
    // " 1 idée", " 12 idées": the count panel.
    QString countText() const;

    // The highlighted row (0 is the first idea), -1 when none.
    int highlighted() const { return m_highlighted; }
    // Highlights an existing row; any other number removes the highlight.
    void highlight(int row);
    // The row of an idea, -1 when it has none.
    int rowOf(const QString& identifier) const;
    // Removes the row of an idea; false when the grid has none.
    bool removeRow(const QString& identifier);
    // The title typed for a shown idea goes into its row, which is highlighted;
    // returns the row, -1 when the idea has none.
    int retitle(const QString& identifier, const QString& plainTitle);
    // Reads the rows again from the base (their plan marks follow the plan);
    // an idea that gives no row any more keeps its old one.  Only one idea's
    // row when an identifier is given.
    void refreshRows(const QString& identifier = {});
    // The identifier of the highlighted row, read from its first cell.
    QString selectedIdea() const;
    // A first cell read as a hexadecimal number and written back in capitals
    // without leading zeros; empty when the cell is empty or zero.
    static QString identifierOfCell(const QString& cell);

private:
    IdeaBase& m_base;
    IdeaAccessCheck m_accessible;
    PlanMembership m_inPlan;
    std::vector<GridRow> m_rows;
    int m_highlighted = -1;
};

} // namespace velarin
