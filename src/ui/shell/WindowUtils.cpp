/*
 * Window helpers shared by every window. Centring and button-bar placement get their arithmetic
 * from centeredPosition and buttonBarPosition over the window's available screen area and only
 * apply the result. One process-wide guarded pointer records the floating button bar, so showModal
 * can hide it around any modal dialog. The other helpers restore, raise, draw a two-tone bevel and
 * create named menu entries.
 */
#include "ui/shell/WindowUtils.h"

#include "core/shell/WindowPlacement.h"

#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace velarin {

namespace {

QPointer<QWidget>& buttonBarHolder()
{
    // A QPointer resets itself to null when the bar widget is destroyed, so floatingButtonBar
    // returns nullptr then rather than a dangling pointer.
    static QPointer<QWidget> bar;
    return bar;
}

QRect screenOf(const QWidget* window)
{
    // Falls back to the primary screen for a window not yet on a screen; with no screen at all an
    // empty rectangle comes back.
    const QScreen* screen = window->screen() != nullptr ? window->screen()
                                                         : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

} // namespace

void centerForm(QWidget* window)
{
    if (window == nullptr || window->isMinimized() || window->isMaximized())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // frameGeometry includes the window decorations, so the whole frame is centred, not just the
    // client area.
    window->move(centeredPosition(screenOf(window), window->frameGeometry().size()));
    QGuiApplication::restoreOverrideCursor();
}

void restoreWindow(QWidget* window)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

void bringForward(QWidget* window)
{
    restoreWindow(window);
    window->show();
    window->raise();
    window->activateWindow();
}

void setFloatingButtonBar(QWidget* bar) { buttonBarHolder() = bar; }

QWidget* floatingButtonBar() { return buttonBarHolder().data(); }

int showModal(QDialog* dialog)
{
    if (dialog == nullptr)
        return QDialog::Rejected;
    // Held in a local guard because exec runs a nested event loop during which the bar may be
    // deleted.
    QPointer<QWidget> bar = floatingButtonBar();
    if (bar && bar->isVisible()) {
        bar->hide();
        const int result = dialog->exec();
        if (bar) // the bar may have been closed meanwhile
            bar->show();
        return result;
    }
    if (dialog->isVisible())
        dialog->hide();
    return dialog->exec();
}

void showButtonBar(QWidget* bar, const QWidget* window, int x, int y)
{
    if (bar == nullptr || window == nullptr)
        return;
    const QSize size = bar->frameGeometry().size();
    // Changing a top-level window's flags hides it, so the bar is hidden first, moved, then shown
    // again.
    bar->hide();
    bar->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    bar->move(buttonBarPosition(screenOf(window), window->frameGeometry(), QPoint(x, y), size));
    bar->show();
}

void drawBevel(QPainter& painter, const QRect& control, bool raised)
{
    // bevelFrame gives the rectangle whose edges are drawn; save and restore leave the caller's
    // pen as it was.
    const QRect f = bevelFrame(control);
    const QColor background = painter.background().color();
    const QColor light = raised ? QColor(Qt::white) : background;
    const QColor dark = raised ? QColor(Qt::black) : background;
    painter.save();
    painter.setPen(light);
    painter.drawLine(f.topLeft(), f.topRight());
    painter.drawLine(f.topLeft(), f.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(f.bottomLeft(), f.bottomRight());
    painter.drawLine(f.topRight(), f.bottomRight());
    painter.restore();
}

QAction* addMenuEntry(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* entry = menu->addAction(caption);
    entry->setObjectName(QString::fromUtf8(name));
    entry->setShortcut(shortcut);
    return entry;
}

} // namespace velarin
