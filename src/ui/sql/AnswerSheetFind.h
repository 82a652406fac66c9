#pragma once
// The find dialog of the answer sheet, `fFind`: a field, an operator, a value.
#include "core/sql/AnswerSheet.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace velarin::ui {

class FindDialog : public QDialog {
public:
    FindDialog(const QStringList& fields, QWidget* parent);
    // The criteria chosen (kept between finds while the sheet is open).
    FindCriteria criteria() const;

private:
    void updateContinue();

    QComboBox* m_fields;
    QComboBox* m_operators;
    QLineEdit* m_value;
    QCheckBox* m_matchCase;
    QPushButton* m_continue;
};

} // namespace velarin::ui
