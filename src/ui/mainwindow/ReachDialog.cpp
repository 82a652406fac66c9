/*
 * Lays out the modal "Atteindre" dialog: a label with the line edit as its buddy, the line edit,
 * and right-aligned "&Continuer" and "Annuler" buttons. Continuer is the default button, so Enter
 * in the field tries to continue; Annuler rejects.
 */
#include "ui/mainwindow/ReachDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velarin::ui {

ReachDialog::ReachDialog(std::function<bool(const QString&)> accepts, QWidget* parent)
    : QDialog(parent), m_accepts(std::move(accepts))
{
    setObjectName(QStringLiteral("IdeaNb"));
    setWindowTitle(QStringLiteral("Atteindre"));
    setModal(true);
    auto* label = new QLabel(QStringLiteral("Identificateur:"), this);
    m_entry = new QLineEdit(this);
    m_entry->setObjectName(QStringLiteral("Text1"));
    label->setBuddy(m_entry);
    auto* go = new QPushButton(QStringLiteral("&Continuer"), this);
    go->setObjectName(QStringLiteral("CmdContinuer"));
    go->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("CmdAnnuler"));
    connect(go, &QPushButton::clicked, this, &ReachDialog::tryContinue);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_entry);
    layout->addLayout(buttons);
}

QString ReachDialog::typed() const { return m_entry->text(); }

void ReachDialog::tryContinue()
{
    // An empty acceptance function lets any text through. A refusal just returns and leaves the
    // dialog open with the text as typed.
    if (!m_accepts || m_accepts(m_entry->text()))
        accept();
}

} // namespace velarin::ui
