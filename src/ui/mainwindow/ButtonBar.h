#pragma once
// "Boutons": the floating button bar, a narrow window above the others that
// brings the program's windows forward and walks through the idea list with
// its scroll bar.
#include "ui/mainwindow/MainCommand.h"

#include <QWidget>

class QScrollBar;
class QToolButton;

namespace velarin::ui {

class ButtonBar : public QWidget {
    Q_OBJECT
public:
    ButtonBar();

    // The idea list's size and the current idea's place in it (-1 when it is
    // not there).  An empty list disables the scroll bar.
    void setListState(int count, int currentIndex);
    QScrollBar* scrollBar() const { return m_scroll; }

    static constexpr int kWidthTwips = 650;

Q_SIGNALS:
    // The buttons of the other windows ("Cmd" 1 to 7).
    void commandRequested(velarin::ui::MainCommand command);
    // "Cmd" 0: the main window.
    void mainWindowRequested();
    // The person moved the scroll bar to this place of the idea list.
    void placeChosen(int index);
    // The bar was shown or became the active window: its scroll bar takes the
    // idea list's state.
    void activated();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QToolButton* addButton(const QString& name, const QIcon& icon, const QString& tip);
    void choose(int index);

    QScrollBar* m_scroll = nullptr;
};

} // namespace velarin::ui
