/*
 * Modal list of table names with "Ouvrir" and "Annuler". The "Ouvrir" button and a double click
 * both go through openChosen, which records the trimmed name of the current item and accepts.
 * chooseTable wraps one run and returns that name, or nothing when the dialog is not accepted.
 */
#include "ui/sql/TableChooser.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velarin::ui {

TableChooser::TableChooser(const QStringList& tables, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fTables"));
    setWindowTitle(QStringLiteral("Tables"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListTables"));
    m_list->addItems(tables);
    auto* open = new QPushButton(QStringLiteral("Ouvrir"), this);
    open->setObjectName(QStringLiteral("CommandOuvrir"));
    // Being the default button, "Ouvrir" answers Enter.
    open->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("CommandAnnuler"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(open);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    connect(open, &QPushButton::clicked, this, &TableChooser::openChosen);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TableChooser::openChosen);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TableChooser::openChosen()
{
    const QListWidgetItem* item = m_list->currentItem();
    // The current item must also be selected. With no such item the dialog stays open rather than
    // accepting an empty name.
    if (!item || !item->isSelected())
        return;
    // Trimmed, so a name listed with surrounding blanks is returned without them.
    m_chosen = item->text().trimmed();
    accept();
}

std::optional<QString> chooseTable(const QStringList& tables, QWidget* parent)
{
    TableChooser chooser(tables, parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    // Accepted only through openChosen, so the name is set by then.
    return chooser.chosen();
}

} // namespace velarin::ui
