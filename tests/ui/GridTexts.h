#pragma once
// What a grid cuts: the texts of a column that do not fit in its width, as
// a view draws them (every character counts, trailing spaces too; a margin
// each side, and the grid line at the right of the cell).
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QTableView>

namespace velarin::test {

inline QStringList cutTexts(const QTableView& grid, int column)
{
    const QFontMetrics metrics(grid.font());
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    const int room = grid.columnWidth(column) - (grid.showGrid() ? 1 : 0) - margins;
    QStringList cut;
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        const QString text = grid.model()->index(row, column).data().toString();
        if (metrics.horizontalAdvance(text) > room)
            cut << text;
    }
    return cut;
}

} // namespace velarin::test
