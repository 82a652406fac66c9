/*
 * Computes the title and text box rectangles from the window's inside size.
 */
#include "core/mainwindow/MainLayout.h"

#include <algorithm>

namespace velarin {

std::optional<MainLayout::Boxes> MainLayout::boxes(QSize inside, int bottomBarHeight)
{
    if (inside.height() <= kTitleTop + bottomBarHeight)
        return std::nullopt;
    Boxes b;
    b.title = QRect(0, kTitleTop, inside.width() - kRightMargin, kTitleHeight);
    // The text height is clamped at 0: a height of 1000 with a 100 bar gives max(0, -420) = 0.
    b.text = QRect(0, kTextTop, inside.width(), std::max(0, inside.height() - kTextTop - bottomBarHeight));
    return b;
}

} // namespace velarin
