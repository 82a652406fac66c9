#pragma once
// "RechDate": asks for the date of a date filter of the idea list.  The caller
// gives the caption and the date proposed; the dialog gives back the text typed
// (the filter reads it as a date and judges it).
#include "core/shell/Clock.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;

namespace velarin::ui {

class DateFilterDialog : public QDialog {
public:
    explicit DateFilterDialog(const Clock& clock, QWidget* parent = nullptr);

    void setDateText(const QString& text);
    QString dateText() const;

    // Shows the dialog centred and modal; the text typed, or nothing when
    // "Annuler" was pressed.
    static std::optional<QString> ask(const QString& caption, const QString& proposed, const Clock& clock,
                                      QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void writePrompt();

    const Clock& m_clock;
    QLabel* m_prompt;
    QLineEdit* m_date;
};

} // namespace velarin::ui
