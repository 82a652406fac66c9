/*
 * Builds the find dialog from the field headers it is given and the sheet's find operators, and
 * hands back the chosen field index, operator text, value and case flag as one FindCriteria.
 * "&Continuer" is the default button and is enabled only while a field is current and the value is
 * not empty; accepting and rejecting go through the button box.
 */
#include "ui/sql/AnswerSheetFind.h"

#include "ui/keys/DialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velarin::ui {

FindDialog::FindDialog(const QStringList& fields, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fFind"));
    setWindowTitle(QStringLiteral("Rechercher un enregistrement"));
    m_fields = named(new QComboBox(this), QStringLiteral("Champs"));
    m_fields->addItems(fields);
    m_operators = named(new QComboBox(this), QStringLiteral("Operateurs"));
    m_operators->addItems(AnswerSheet::kFindOperators);
    m_value = named(new QLineEdit(this), QStringLiteral("Valeur"));
    m_matchCase = named(new QCheckBox(QStringLiteral("M&ajuscules/minuscules"), this), QStringLiteral("Casse"));
    m_continue = named(new QPushButton(QStringLiteral("&Continuer"), this), QStringLiteral("CmdContinuer"));
    m_continue->setDefault(true);
    auto* cancel = named(new QPushButton(QStringLiteral("&Annuler"), this), QStringLiteral("CmdAnnuler"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_continue, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Only the value is watched; with an empty field list the current index stays -1, so Continuer
    // stays disabled whatever is typed.
    connect(m_value, &QLineEdit::textChanged, this, &FindDialog::updateContinue);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Champs:"), m_fields);
    form->addRow(QStringLiteral("&Opérateurs:"), m_operators);
    form->addRow(QStringLiteral("Valeur ou Expression:"), m_value);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_matchCase);
    layout->addWidget(buttons);
    // Sets the starting state: the value is still empty, so Continuer starts disabled.
    updateContinue();
}

void FindDialog::updateContinue()
{
    m_continue->setEnabled(m_fields->currentIndex() >= 0 && !m_value->text().isEmpty());
}

FindCriteria FindDialog::criteria() const
{
    // The field goes as its position in the list, which follows the order of the headers passed
    // in; the operator goes as its shown text.
    return {m_fields->currentIndex(), m_operators->currentText(), m_value->text(), m_matchCase->isChecked()};
}

} // namespace velarin::ui
