#pragma once
// A read-only grid of ideas, one row each, selected whole: the idea list's and
// the linked-ideas window's.  Its columns keep the proportions of their widths
// in twips as the grid follows the window.
#include <span>

class QObject;
class QTableWidget;

namespace velarin::ui {

class GridColumns;

struct TitledColumn {
    const char* header;
    int widthTwips;
    bool mayCut; // a long free text may be cut at the column's edge
};

// Gives the grid its headers and behaviour, sends its mouse events to
// viewportFilter and returns the widths that follow it.  Columns beyond the
// titled ones keep an empty header and the width they have.
GridColumns* setUpRowGrid(QTableWidget* grid, std::span<const TitledColumn> columns, int reservedTwips,
                          QObject* viewportFilter);

} // namespace velarin::ui
