#pragma once
// "fSaveReq": the type and the name under which the current SQL text is saved.
// The types offered follow the statement's first word; a plain query's name
// may not begin like a typed one.
#include "core/sql/QueryKind.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace velarin {
class ErrorReporter;
}

namespace velarin::ui {

class SaveQueryDialog : public QDialog {
public:
    SaveQueryDialog(const QString& sql, ErrorReporter& errors, QWidget* parent = nullptr);

    // Whether the text can be saved at all (otherwise the refusal has been reported).
    static bool canSave(const QString& sql, ErrorReporter& errors);
    // The stored name chosen (prefix and label), once accepted.
    const QString& queryName() const { return m_name; }
    QueryType chosenType() const { return m_type; }

private:
    void typeToggled(int index, bool checked);
    void carryOn();

    ErrorReporter& m_errors;
    std::array<QCheckBox*, 6> m_types{};
    QLineEdit* m_label = nullptr;
    QPushButton* m_continue = nullptr;
    QueryType m_type = QueryType::Normal;
    QString m_name;
};

inline const QString kCannotSaveMessage =
    QStringLiteral("La requête ne contient pas SELECT, DELETE ou UPDATE. Elle ne peut être enregistrée.");

} // namespace velarin::ui
