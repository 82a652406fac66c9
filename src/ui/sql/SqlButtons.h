#pragma once
// The buttons of the SQL dialogs.
#include <QString>

#include <utility>

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

namespace velarin::ui {

QPushButton* namedButton(QWidget* parent, const QString& caption, const char* name);
// "&Continuer" (the default button, which accepts) and "&Annuler" (which
// rejects), at the right of a new row of layout.
std::pair<QPushButton*, QPushButton*> addCarryOnRow(QDialog* dialog, QBoxLayout* layout);

} // namespace velarin::ui
