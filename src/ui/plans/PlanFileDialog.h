#pragma once
// "FileForm": designates a plan file of the base directory.  A name box
// ("Désignation:"), the list of the directory's files that match the pattern
// ("Fichier:"), "&Continuer" and "Annuler".  The rules of the name are the
// core's (PlanFileChooser).
#include "core/plans/PlanFileChooser.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace velarin::ui {

class PlanFileDialog : public QDialog {
public:
    PlanFileDialog(const QString& baseDirectory, const QString& caption, Interaction& ui,
                   QWidget* parent = nullptr);

    // Shows the dialog modally; an empty path when "Annuler" was pressed.
    static PlanFileChoice choose(const QString& baseDirectory, const QString& caption,
                                 Interaction& ui, QWidget* parent = nullptr);

    const PlanFileChoice& choice() const { return m_choice; }

private:
    void fillList(const QString& pattern);
    void chooseFile(int row);
    void confirm();

    PlanFileChooser m_chooser;
    PlanFileChoice m_choice;
    QLineEdit* m_name = nullptr;
    QListWidget* m_files = nullptr;
};

} // namespace velarin::ui
