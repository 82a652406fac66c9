#pragma once
// "fSQLParams", the prompt "Paramètres": the query's label in a title panel,
// then one row per parameter (its name, a box for its value, and the values
// proposed for it to choose from), as many rows as the query declares,
// scrolling when they do not fit.
#include "core/sql/QueryParameters.h"

#include <QDialog>
#include <QHash>

class QComboBox;

namespace velarin::ui {

class ParameterPrompt : public QDialog {
public:
    ParameterPrompt(const QString& title, const QList<ParameterQuestion>& questions, QWidget* parent = nullptr);

    // The values typed or chosen, trimmed, by parameter name.
    QHash<QString, QString> answers() const;

private:
    QList<ParameterQuestion> m_questions;
    QList<QComboBox*> m_boxes;
};

} // namespace velarin::ui
