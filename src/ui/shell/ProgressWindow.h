#pragma once
// "PtiMsg": the small "Opération en cours" window whose "Annuler" stops a long operation.
#include <QDialog>

class QLabel;

namespace velarin::ui {

class ProgressWindow : public QDialog {
public:
    ProgressWindow();
    void start(const QString& text);
    void setText(const QString& text);
    bool cancelled() const { return m_cancelled; }

protected:
    void reject() override; // Escape presses "Annuler"

private:
    QLabel* m_label;
    bool m_cancelled = false;
};

} // namespace velarin::ui
