#pragma once
// Small pieces shared by the dialogs of the keys window.
#include <QString>

class QDialog;
class QDialogButtonBox;

namespace velarin::ui {

// Gives a new control the name that tests and readers find it by.
template <class Control>
Control* named(Control* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

// "&Ok" (default button, "CmdOk") accepting dialog and "&Annuler" ("CmdAnnuler")
// rejecting it.
QDialogButtonBox* okCancelButtons(QDialog* dialog);

} // namespace velarin::ui
