/*
 * The index chooser fills its table list from the database when it is built, and each change of
 * table selection reloads the index list. A table without indexes or a database error is reported,
 * and the dialog then rejects itself on a later pass of the event loop. Continue accepts only when
 * a table is selected; chooseIndex returns the selected index name, which is empty when no index
 * line is selected, or nothing on cancel or refusal.
 */
#include "ui/sql/IndexChooser.h"

#include "core/shell/ErrorReporter.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IndexChoice.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace velarin::ui {

namespace {
// The caption goes in row 0 and its list in row 1 of the given column; as the label's buddy, the
// list takes focus through the caption.
QListWidget* labelledList(QGridLayout* grid, int column, const QString& caption, const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    auto* label = new QLabel(caption, parent);
    label->setBuddy(list);
    grid->addWidget(label, 0, column);
    grid->addWidget(list, 1, column);
    return list;
}
} // namespace

IndexChooser::IndexChooser(Database& db, ErrorReporter& errors, QWidget* parent)
    : QDialog(parent), m_db(db), m_errors(errors)
{
    setObjectName(QStringLiteral("fIndex"));
    setWindowTitle(QStringLiteral("Désigner un index"));
    auto* grid = new QGridLayout(this);
    m_tables = labelledList(grid, 0, QStringLiteral("Table:"), QStringLiteral("ListTables"), this);
    m_indexes = labelledList(grid, 1, QStringLiteral("Index:"), QStringLiteral("ListIndex"), this);
    auto* ok = new QPushButton(QStringLiteral("&Continuer"), this);
    ok->setObjectName(QStringLiteral("CommandContinuer"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Annuler"), this);
    cancel->setObjectName(QStringLiteral("CommandAnnuler"));
    grid->addWidget(ok, 2, 0);
    grid->addWidget(cancel, 2, 1);
    connect(m_tables, &QListWidget::itemSelectionChanged, this, &IndexChooser::tableChosen);
    connect(ok, &QPushButton::clicked, this, &IndexChooser::continueChosen);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    listTables();
}

void IndexChooser::listTables()
{
    // Restored after the catch, so a DbError does not leave the hourglass showing.
    QApplication::setOverrideCursor(Qt::WaitCursor); // "Mise à jour en cours"
    try {
        m_tables->addItems(indexChooserTables(m_db.tableList()));
    } catch (const DbError& e) {
        // After an error the table list stays empty, and the dialog still opens.
        m_errors.reportError(QStringLiteral("Erreur base d'idées: ") + e.description());
    }
    QApplication::restoreOverrideCursor();
}

void IndexChooser::tableChosen()
{
    // Cleared first, so a deselected table or a failed lookup shows no indexes of the previous
    // table.
    m_indexes->clear();
    const QString table = chosenTable();
    if (table.isEmpty())
        return;
    try {
        const QStringList names = indexNamesOf(m_db, table);
        if (names.isEmpty())
            return refuse(QStringLiteral("Il n'y a pas d'index dans cette table"));
        m_indexes->addItems(names);
    } catch (const DbError& e) {
        refuse(QStringLiteral("Erreur pendant la sélection d'un index: ") + QLatin1Char('\n') + e.description());
    }
}

// The chooser closes once the message is read, as a cancel would.
void IndexChooser::refuse(const QString& text)
{
    m_errors.reportError(text);
    // Queued with a zero timer so that the dialog closes only after the selection signal that led
    // here has been handled.
    QTimer::singleShot(0, this, &QDialog::reject);
}

void IndexChooser::continueChosen()
{
    if (chosenTable().isEmpty()) {
        // Only a table is required; with no index selected the dialog is still accepted and
        // chosen() returns an empty string.
        m_errors.reportError(QStringLiteral("Sélectionnez un index ou annulez."));
        return;
    }
    accept();
}

namespace {
// The selected line of a list; a current line that is not selected is no choice.
QString selectedText(const QListWidget* list)
{
    const QList<QListWidgetItem*> items = list->selectedItems();
    // Takes the first selected item; a QListWidget allows a single selection by default.
    return items.isEmpty() ? QString() : items.first()->text();
}
} // namespace

QString IndexChooser::chosenTable() const { return selectedText(m_tables); }

QString IndexChooser::chosen() const { return selectedText(m_indexes); }

std::optional<QString> chooseIndex(Database& db, ErrorReporter& errors, QWidget* parent)
{
    IndexChooser chooser(db, errors, parent);
    // Rejection covers Annuler, the close box and a refusal.
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.chosen();
}

} // namespace velarin::ui
