/*
 * Builds a modal prompt with one editable combo box per parameter question, placed in a scrolling
 * form under a sunken title panel and closed through the shared Continue/Cancel row. The boxes are
 * kept in m_boxes in the same order as m_questions, so answers() pairs each question's name with
 * the box at the same index.
 */
#include "ui/sql/ParameterPrompt.h"

#include "ui/shell/WindowUtils.h"
#include "ui/sql/SqlButtons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velarin::ui {

ParameterPrompt::ParameterPrompt(const QString& title, const QList<ParameterQuestion>& questions, QWidget* parent)
    : QDialog(parent), m_questions(questions)
{
    setObjectName(QStringLiteral("fSQLParams"));
    setWindowTitle(QStringLiteral("Paramètres"));
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QLabel(title, this);
    panel->setObjectName(QStringLiteral("PanelTitre"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    layout->addWidget(panel);
    auto* rows = new QWidget;
    auto* form = new QFormLayout(rows);
    for (int k = 0; k < questions.size(); ++k) {
        auto* box = new QComboBox(rows);
        box->setObjectName(QStringLiteral("TexteParam%1").arg(k));
        box->setEditable(true);
        box->addItems(questions[k].proposals);
        // Clearing the index and the edit text leaves each box blank even when it has proposals,
        // so an untouched parameter answers with an empty string rather than its first proposal.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        box->setMinimumWidth(220);
        auto* label = new QLabel(questions[k].label, rows);
        label->setObjectName(QStringLiteral("LabelParam%1").arg(k));
        label->setBuddy(box);
        form->addRow(label, box);
        m_boxes << box;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Defilement"));
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    addCarryOnRow(this, layout);
    // Height starts at 140 and grows by 34 per question, capped at 560: 3 questions give 242,
    // while 13 or more give 560 and the scroll area takes over.
    resize(420, std::min(560, 140 + 34 * int(questions.size())));
    centerForm(this);
}

QHash<QString, QString> ParameterPrompt::answers() const
{
    QHash<QString, QString> values;
    // A name repeated among the questions keeps the answer of its last box, since insert replaces
    // the earlier value.
    for (int k = 0; k < m_questions.size(); ++k)
        values.insert(m_questions[k].name, m_boxes[k]->currentText().trimmed());
    return values;
}

} // namespace velarin::ui
