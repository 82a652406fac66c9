#pragma once
// "IdeaNb": the dialog of "&Atteindre ...", asking for an idea's identifier.
// "&Continuer" closes it only when the typed text is accepted; a refused text
// beeps (the acceptance rule does it) and the dialog stays.
#include <QDialog>

#include <functional>

class QLineEdit;

namespace velarin::ui {

class ReachDialog : public QDialog {
public:
    explicit ReachDialog(std::function<bool(const QString&)> accepts, QWidget* parent = nullptr);

    QString typed() const;
    QLineEdit* entry() const { return m_entry; }

private:
    void tryContinue();

    std::function<bool(const QString&)> m_accepts;
    QLineEdit* m_entry = nullptr;
};

} // namespace velarin::ui
