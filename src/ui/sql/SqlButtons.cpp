/*
 * Creates named push buttons and appends a right-aligned Continue/Cancel row to a dialog's box
 * layout, Continue being the default button wired to accept and Cancel to reject. Both buttons are
 * returned so callers can rewire or disable them.
 */
#include "ui/sql/SqlButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace velarin::ui {

QPushButton* namedButton(QWidget* parent, const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

std::pair<QPushButton*, QPushButton*> addCarryOnRow(QDialog* dialog, QBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    QPushButton* carryOn = namedButton(dialog, QStringLiteral("&Continuer"), "CmdContinuer");
    carryOn->setDefault(true);
    QPushButton* cancel = namedButton(dialog, QStringLiteral("&Annuler"), "CmdAnnuler");
    row->addStretch(1);
    row->addWidget(carryOn);
    row->addWidget(cancel);
    layout->addLayout(row);
    QObject::connect(carryOn, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return {carryOn, cancel};
}

} // namespace velarin::ui
