#pragma once
// "fStatus": a borderless line under the mouse that tells what the program is busy with.
#include <QWidget>

class QLabel;

namespace velarin::ui {

class StatusWindow : public QWidget {
public:
    StatusWindow();
    void setText(const QString& text);
    QString text() const;

private:
    QLabel* m_label;
};

} // namespace velarin::ui
