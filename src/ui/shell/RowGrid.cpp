/*
 * Sets a QTableWidget up as a read-only grid that selects one whole row at a time, with titled
 * headers and no row header. The titled widths go to a new GridColumns that follows the grid.
 */
#include "ui/shell/RowGrid.h"

#include "ui/shell/GridColumns.h"

#include <QHeaderView>
#include <QTableWidget>

namespace velarin::ui {

GridColumns* setUpRowGrid(QTableWidget* grid, std::span<const TitledColumn> columns, int reservedTwips,
                          QObject* viewportFilter)
{
    QStringList headers;
    std::vector<GridColumns::Column> widths;
    for (const TitledColumn& c : columns) {
        headers << QString::fromUtf8(c.header);
        // Each column starts with 0 in its first field and takes its twips and cut flag from its
        // title.
        widths.push_back({0, c.widthTwips, c.mayCut});
    }
    grid->setHorizontalHeaderLabels(headers);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
    grid->viewport()->installEventFilter(viewportFilter);
    return new GridColumns(grid, std::move(widths), reservedTwips);
}

} // namespace velarin::ui
