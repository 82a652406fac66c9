/*
 * Builds the Ok/Cancel button box placed at the foot of the keys-window dialogs, wired to the
 * dialog's accept and reject.
 */
#include "ui/keys/DialogControls.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace velarin::ui {

QDialogButtonBox* okCancelButtons(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = named(new QPushButton(QStringLiteral("&Ok"), dialog), QStringLiteral("CmdOk"));
    // As the default button, "&Ok" answers Enter in the dialog and so reaches any accept override.
    ok->setDefault(true);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(named(new QPushButton(QStringLiteral("&Annuler"), dialog),
                             QStringLiteral("CmdAnnuler")),
                       QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace velarin::ui
