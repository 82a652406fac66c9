#pragma once
// "Définir un nouveau lien" (fLibelLiens): the destination of the link, its type
// among the offered ones and its label, proposed for the type and cut to the
// width of the label field.
#include <QDialog>

class QComboBox;
class QLineEdit;

namespace velarin::ui {

class LinkDialog : public QDialog {
public:
    // departure: the current idea, whose identifier ends the proposed labels.
    LinkDialog(const QString& departure, const QString& destination, const QString& destinationTitle,
               QWidget* parent = nullptr);

    QString type() const;
    QString label() const;

private:
    void typeChosen();

    QString m_departure;
    QComboBox* m_type = nullptr;
    QLineEdit* m_label = nullptr;
};

} // namespace velarin::ui
