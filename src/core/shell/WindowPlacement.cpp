#include "core/shell/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace velarin {

namespace {
// Keeps a coordinate between low and high, low winning when the range is empty.
int keepWithin(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}
} // namespace

QPoint centeredPosition(const QRect& screen, const QSize& window)
{
    const auto top = static_cast<int>(std::lround(screen.height() * 0.85 / 2.0 - window.height() / 2.0));
    const auto left = static_cast<int>(std::lround(screen.width() / 2.0 - window.width() / 2.0));
    return screen.topLeft() + QPoint(std::max(left, 0), std::max(top, 0));
}

QPoint buttonBarPosition(const QRect& screen, const QRect& window, const QPoint& offset,
                         const QSize& bar)
{
    const QPoint wanted = window.topLeft() + offset;
    return {keepWithin(wanted.x(), screen.left(), screen.left() + screen.width() - bar.width()),
            keepWithin(wanted.y(), screen.top(), screen.top() + screen.height() - bar.height())};
}

QRect bevelFrame(const QRect& control)
{
    // The frame starts 20 twips (one pixel) left of and above the control and is 18
    // twips (one pixel) wider and higher: its right and bottom lines lie just past it.
    return QRect(control.topLeft() - QPoint(1, 1), control.bottomRight() + QPoint(1, 1));
}

} // namespace velarin
