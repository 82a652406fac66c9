/*
 * Offers six query-type check boxes, enabled by typesOffered for the SQL text and kept exclusive
 * with Normal as fallback, plus a label field. Continue composes the stored name from type and
 * label, beeping and staying open when composeQueryName returns an empty name. canSave lets
 * callers refuse text with no offered type before building the dialog.
 */
#include "ui/sql/SaveQueryDialog.h"

#include "core/shell/ErrorReporter.h"
#include "ui/shell/WindowUtils.h"
#include "ui/sql/SqlButtons.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace velarin::ui {

SaveQueryDialog::SaveQueryDialog(const QString& sql, ErrorReporter& errors, QWidget* parent)
    : QDialog(parent), m_errors(errors)
{
    setObjectName(QStringLiteral("fSaveReq"));
    setWindowTitle(QStringLiteral("Enregistrer la requête"));
    auto* layout = new QVBoxLayout(this);
    // Captions follow the QueryType values 0 to 5, so index i is both the box's slot in m_types
    // and the type it stands for.
    const char* captions[] = {"&Normale", "&Sélection", "&Action", "&Filtre", "&Importation", "&Exportation"};
    const QList<QueryType> offered = typesOffered(sql);
    for (int i = 0; i < 6; ++i) {
        QCheckBox* box = m_types[size_t(i)] = new QCheckBox(QString::fromUtf8(captions[i]), this);
        box->setObjectName(QStringLiteral("CheckType%1").arg(i));
        box->setEnabled(offered.contains(QueryType(i)));
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, i](bool checked) { typeToggled(i, checked); });
    }
    m_types[0]->setChecked(true);
    auto* nameRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Nom ou &Libellé:"), this);
    m_label = new QLineEdit(this);
    m_label->setObjectName(QStringLiteral("TexteNom"));
    label->setBuddy(m_label);
    nameRow->addWidget(label);
    nameRow->addWidget(m_label, 1);
    layout->addLayout(nameRow);
    QPushButton* cancel = nullptr;
    std::tie(m_continue, cancel) = addCarryOnRow(this, layout);
    m_continue->setEnabled(false);
    // "&Continuer" accepts only a name that can be stored.
    disconnect(m_continue, &QPushButton::clicked, this, &QDialog::accept);
    // Continue needs more than three characters: "abc" leaves it disabled, "abcd" enables it.
    connect(m_label, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_continue->setEnabled(text.size() > 3); });
    connect(m_continue, &QPushButton::clicked, this, &SaveQueryDialog::carryOn);
    resize(360, sizeHint().height());
    centerForm(this);
}

bool SaveQueryDialog::canSave(const QString& sql, ErrorReporter& errors)
{
    if (!typesOffered(sql).isEmpty())
        return true;
    errors.reportError(kCannotSaveMessage, true);
    return false;
}

void SaveQueryDialog::typeToggled(int index, bool checked)
{
    // Checking a box unchecks every other one; those unchecks come back here with checked false
    // and do nothing, because m_type already names the new box.
    if (checked) {
        m_type = QueryType(index);
        for (int i = 0; i < 6; ++i)
            if (i != index)
                m_types[size_t(i)]->setChecked(false);
    } else if (m_type == QueryType(index)) {
        m_types[0]->setChecked(true); // no type checked: a plain query
        m_type = QueryType::Normal;
    }
}

void SaveQueryDialog::carryOn()
{
    m_name = composeQueryName(m_type, m_label->text());
    if (m_name.isEmpty()) {
        m_errors.beep();
        return;
    }
    accept();
}

} // namespace velarin::ui
