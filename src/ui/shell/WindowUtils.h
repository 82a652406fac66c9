#pragma once
// Window placement and modal display shared by every window.
#include "core/shell/EventYield.h"

#include <QRect>

class QAction;
class QDialog;
class QKeySequence;
class QMenu;
class QPainter;
class QWidget;

namespace velarin {

// Centres window on its screen, a little above the middle, unless it is minimised
// or maximised; the hourglass shows meanwhile.
void centerForm(QWidget* window);

// Restores window when it is minimised, to the state it had before: a
// maximised window stays maximised.
void restoreWindow(QWidget* window);
// Restores window as above, shows it and brings it forward.
void bringForward(QWidget* window);

// The floating button bar (the window "Boutons"), hidden while a modal window is
// shown.  nullptr when there is none.
void setFloatingButtonBar(QWidget* bar);
QWidget* floatingButtonBar();

// Shows dialog modally and returns its result.  A visible floating button bar is
// hidden meanwhile and shown again afterwards; otherwise a dialog already visible
// is hidden first, so that it comes back modal.
int showModal(QDialog* dialog);

// Adds an entry to a menu under the name that readers and tests find it by.
QAction* addMenuEntry(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut);

// Shows the floating button bar near a button of window: (x, y) is the button's
// position inside window.  The bar stays above the other windows, keeps its size
// and is kept on the screen.
void showButtonBar(QWidget* bar, const QWidget* window, int x, int y);

// The frame around control: raised draws the top and left edges white and the
// bottom and right edges black; otherwise every edge takes the painter's
// background colour (the window's own), which removes the raised look.
void drawBevel(QPainter& painter, const QRect& control, bool raised);

} // namespace velarin
