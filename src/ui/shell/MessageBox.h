#pragma once
// The program's message box: the platform's flag values, French buttons.
#include <QString>

class QWidget;

namespace velarin::ui {

struct MessageButton {
    QString caption;
    int answer;
};

// The buttons of a flag value, in their order on the box.
QList<MessageButton> messageButtons(int flags);

// Shows a modal box and returns the answer (Msg::Answer...).  Escape gives Cancel
// when the box has it, else No, else the only button.
int execMessageBox(QWidget* parent, const QString& text, int flags, const QString& title);

} // namespace velarin::ui
