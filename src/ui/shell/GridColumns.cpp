#include "ui/shell/GridColumns.h"

#include "core/mainwindow/MainLayout.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <numeric>

namespace velarin::ui {

namespace {

constexpr int px(int twips) { return MainLayout::pixels(twips); }

// The width the view's delegate asks for a cell, as it lays its text out.
int cellWidth(const QTableView& grid, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.widget = &grid;
    option.font = grid.font();
    option.decorationSize = grid.iconSize().isValid() ? grid.iconSize() : QSize(16, 16);
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    return grid.itemDelegateForIndex(index)->sizeHint(option, index).width();
}

int headerWidth(const QTableView& grid, int column)
{
    return grid.horizontalHeader()->isHidden() ? 0 : grid.horizontalHeader()->sectionSizeHint(column);
}

// The width a column needs to show every cell and its header whole.
int contentWidth(const QTableView& grid, int column)
{
    int width = headerWidth(grid, column);
    const QAbstractItemModel* model = grid.model();
    for (int row = 0; row < model->rowCount(); ++row)
        width = std::max(width, cellWidth(grid, model->index(row, column)));
    return grid.showGrid() ? width + 1 : width; // the grid line takes a pixel of the cell
}

} // namespace

GridColumns::GridColumns(QTableView* grid, std::vector<Column> columns, int reservedTwips)
    : QObject(grid), m_grid(grid), m_columns(std::move(columns)), m_reservedTwips(reservedTwips)
{
    grid->installEventFilter(this);
    fit();
}

// The columns that must show their texts whole take what they need; the
// width they take beyond their share comes out of the columns that may cut.
void GridColumns::fit()
{
    const int shares = std::accumulate(m_columns.begin(), m_columns.end(), 0,
                                       [](int sum, const Column& c) { return sum + c.share; });
    const int free = std::max(m_grid->width() - px(m_reservedTwips), 0);
    std::vector<int> widths;
    int excess = 0;
    for (int c = 0; c < int(m_columns.size()); ++c) {
        const Column& column = m_columns[std::size_t(c)];
        const int proportional = px(column.fixedTwips) + (shares > 0 ? free * column.share / shares : 0);
        const int width = column.mayCut ? proportional : std::max(proportional, contentWidth(*m_grid, c));
        excess += width - proportional;
        widths.push_back(width);
    }
    for (int c = 0; c < int(m_columns.size()); ++c) {
        int& width = widths[std::size_t(c)];
        if (m_columns[std::size_t(c)].mayCut)
            width = std::max(width - excess, headerWidth(*m_grid, c));
        m_grid->setColumnWidth(c, width);
    }
}

bool GridColumns::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::Resize)
        fit();
    return QObject::eventFilter(watched, event);
}

} // namespace velarin::ui
