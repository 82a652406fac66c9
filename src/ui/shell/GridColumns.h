#pragma once
// The column widths of a grid.  Each column takes a fixed width of its own
// plus a share of what the grid's width leaves once a reserved part (the
// fixed columns, the scroll bar) is set aside, so the columns keep their
// proportions when the window is resized; no column is ever narrower than
// its widest cell or header needs, so no text is cut, except in a column of
// long free texts (titles), which may cut them.  The widths follow the
// grid whenever it changes size; the window calls fit() after it rewrote
// the cells.
#include <QObject>

#include <vector>

class QTableView;

namespace velarin::ui {

class GridColumns : public QObject {
public:
    struct Column {
        int fixedTwips = 0;
        int share = 0; // out of the sum of the columns' shares
        bool mayCut = false;
    };

    GridColumns(QTableView* grid, std::vector<Column> columns, int reservedTwips);

    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* m_grid;
    std::vector<Column> m_columns;
    int m_reservedTwips;
};

} // namespace velarin::ui
