#pragma once
// Where windows go on the screen: the arithmetic of centring a window, of placing
// the floating button bar near a button, and of the bevel around a control.  The
// windows apply it (ui/shell/WindowUtils.h).
#include <QPoint>
#include <QRect>
#include <QSize>

namespace velarin {

// The top-left corner of a window of size window centred on screen, a little above
// the middle: top = screen height x 0.85 / 2 - window height / 2, left = screen
// width / 2 - window width / 2, neither above nor left of the screen.
QPoint centeredPosition(const QRect& screen, const QSize& window);

// The top-left corner of the floating button bar shown near a button at offset
// inside window: window's corner + offset, kept on the screen (the bar's top-left
// corner stays visible when the bar is larger than the screen).
QPoint buttonBarPosition(const QRect& screen, const QRect& window, const QPoint& offset,
                         const QSize& bar);

// The frame drawn around control: its lines run one pixel outside the control on
// every side.
QRect bevelFrame(const QRect& control);

} // namespace velarin
