// `frmJoin`, the joins window of the query builder.
#include "ui/sql/QueryBuilderWindow.h"

#include "core/storage/DbError.h"
#include "ui/keys/DialogControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace velarin::ui {

namespace {

// Returns the first selected item's text, or an empty string when nothing is selected; the field
// lists keep single selection, so this is their chosen field.
QString current(const QListWidget* list)
{
    const auto items = list->selectedItems();
    return items.isEmpty() ? QString() : items.front()->text();
}

} // namespace

JoinDialog::JoinDialog(QueryBuilder& builder, const QStringList& tables, QWidget* parent)
    : QDialog(parent), m_builder(builder)
{
    setObjectName(QStringLiteral("frmJoin"));
    setWindowTitle(QStringLiteral("Joindre des tables"));
    m_tables = named(new QListWidget(this), QStringLiteral("ListTables"));
    // Multi-selection lets two tables be picked; tablesChosen reads them in list order, not in the
    // order they were clicked.
    m_tables->setSelectionMode(QAbstractItemView::MultiSelection);
    m_tables->addItems(tables);
    m_fields1 = named(new QListWidget(this), QStringLiteral("ListChamps1"));
    m_fields2 = named(new QListWidget(this), QStringLiteral("ListChamps2"));
    auto* add = named(new QPushButton(QStringLiteral("&Ajouter la jointure"), this), QStringLiteral("CmdAjouter"));
    // Stays disabled until fieldChosen sees a selection in both field lists.
    add->setEnabled(false);
    m_add = add;
    auto* clear = named(new QPushButton(QStringLiteral("&Effacer toutes jointures"), this), QStringLiteral("CmdEffacer"));
    auto* close = named(new QPushButton(QStringLiteral("&Fermer"), this), QStringLiteral("CmdFermer"));
    for (QPushButton* b : {add, clear, close})
        b->setAutoDefault(false);
    connect(m_tables, &QListWidget::itemSelectionChanged, this, &JoinDialog::tablesChosen);
    connect(m_fields1, &QListWidget::itemSelectionChanged, this, &JoinDialog::fieldChosen);
    connect(m_fields2, &QListWidget::itemSelectionChanged, this, &JoinDialog::fieldChosen);
    connect(add, &QPushButton::clicked, this, &JoinDialog::addJoin);
    // Clearing empties the joins gathered in this session and sets the flag that tells the builder
    // window to drop its listed joins too.
    connect(clear, &QPushButton::clicked, this, [this] {
        m_joins.clear();
        m_cleared = true;
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Sélectionnez deux tables: ")), 0, 0);
    grid->addWidget(m_tables, 1, 0, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Sélectionnez les champs à joindre:")), 0, 1, 1, 2);
    grid->addWidget(m_fields1, 1, 1);
    grid->addWidget(m_fields2, 1, 2);
    grid->addWidget(add, 2, 1, 1, 2);
    grid->addWidget(clear, 3, 1);
    grid->addWidget(close, 3, 2);
}

void JoinDialog::tablesChosen()
{
    QStringList two;
    // Only the first two selected tables in list order are taken; with fewer than two, both field
    // lists keep what they showed before.
    for (int i = 0; i < m_tables->count() && two.size() < 2; ++i) {
        if (m_tables->item(i)->isSelected())
            two << m_tables->item(i)->text();
    }
    if (two.size() < 2)
        return;
    m_table1 = two[0];
    m_table2 = two[1];
    try {
        // Each list is emptied, then refilled from the builder; a DbError is reported and stops
        // the refill, leaving any list not yet reached as it was.
        for (auto [list, table] : {std::pair{m_fields1, m_table1}, std::pair{m_fields2, m_table2}}) {
            list->clear();
            for (const FieldDef& f : m_builder.fieldsOf(table))
                list->addItem(f.name);
        }
    } catch (const DbError& e) {
        m_builder.reportError(e.description());
    }
}

void JoinDialog::fieldChosen()
{
    m_add->setEnabled(!current(m_fields1).isEmpty() && !current(m_fields2).isEmpty());
}

void JoinDialog::addJoin()
{
    // Uses the pair of tables fixed at the last two-table selection and the current field of each
    // list; clearing the table selection afterwards makes the next join start from a new pair.
    m_joins << QueryBuilder::joinCondition(m_table1, current(m_fields1), m_table2, current(m_fields2));
    m_tables->clearSelection();
}

} // namespace velarin::ui
