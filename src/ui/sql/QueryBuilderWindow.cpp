/*
 * The query builder gathers tables, shown fields, grouping, sort, TOP, criteria and joins in
 * widgets, and after each change refreshStatement collects them into a BuilderChoice and shows
 * QueryBuilder::statement of it. Choosing tables refills every field list from the builder; the
 * And/Or and value-list commands ask the builder for criterion text and candidate values; joins
 * come from a modal JoinDialog. Database errors are caught and written into the statement box in
 * place of the SQL. Continue hands the same choice to the builder's run and closes only when it
 * returns true.
 */
#include "ui/sql/QueryBuilderWindow.h"

#include "core/storage/DbError.h"
#include "ui/keys/DialogControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velarin::ui {

namespace {

// Placeholder first entry of the group and sort combos; comboEntry maps it back to an empty string
// so it never reaches the choice.
const QString kNone = QStringLiteral("(aucun)");

// Selected texts in list order, which is the order tables and fields enter the choice, whatever
// the order they were clicked.
QStringList chosen(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            items << list->item(i)->text();
    }
    return items;
}

// Every item, selected or not, since each listed join counts.
QStringList allItems(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

QString comboEntry(const QComboBox* combo)
{
    return combo->currentText() == kNone ? QString() : combo->currentText();
}

QLabel* label(const QString& caption, QWidget* buddy)
{
    auto* l = new QLabel(caption);
    l->setBuddy(buddy);
    return l;
}

// Auto-default is turned off so that Enter does not trigger a button just because it has or had
// focus.
QPushButton* button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = named(new QPushButton(caption, parent), QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

QueryBuilderWindow::QueryBuilderWindow(QueryBuilder& builder, QueryBuilderHost& host, QWidget* parent)
    : QDialog(parent), m_builder(builder), m_host(host)
{
    setObjectName(QStringLiteral("frmQuery"));
    setWindowTitle(QStringLiteral("Constructeur de requête SQL"));
    // Must run before anything else here, since the table loading and the refresh use m_tables and
    // m_statement.
    buildControls();
    try {
        m_tables->addItems(m_builder.userTables());
    } catch (const DbError& e) {
        QApplication::beep();
        m_statement->setPlainText(e.description());
    }
    refreshStatement();
}

void QueryBuilderWindow::buildControls()
{
    auto* columns = new QHBoxLayout;
    columns->addWidget(buildLeft());
    columns->addWidget(buildRight());
    m_statement = named(new QPlainTextEdit(this), QStringLiteral("Instruction"));
    m_statement->setReadOnly(true);
    // Keeps the preview to about four lines of text.
    m_statement->setMaximumHeight(fontMetrics().height() * 4);
    m_showSheet = named(new QCheckBox(QStringLiteral("&Voir la feuille de réponse"), this), QStringLiteral("CheckDyna"));
    QPushButton* cancel = button("CmdAnnuler", QStringLiteral("&Annuler"), this);
    QPushButton* go = button("CmdContinuer", QStringLiteral("&Continuer"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(go, &QPushButton::clicked, this, &QueryBuilderWindow::runStatement);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_showSheet);
    bottom->addStretch();
    bottom->addWidget(cancel);
    bottom->addWidget(go);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(m_statement);
    layout->addLayout(bottom);
}

QWidget* QueryBuilderWindow::buildLeft()
{
    auto* box = new QWidget(this);
    m_tables = named(new QListWidget(box), QStringLiteral("ListTables"));
    m_tables->setSelectionMode(QAbstractItemView::MultiSelection);
    m_fields = named(new QListWidget(box), QStringLiteral("ListChamps"));
    m_fields->setSelectionMode(QAbstractItemView::MultiSelection);
    m_groupBy = named(new QComboBox(box), QStringLiteral("ComboGroupe"));
    m_orderBy = named(new QComboBox(box), QStringLiteral("ComboTri"));
    auto* ascending = named(new QRadioButton(QStringLiteral("Croissant"), box), QStringLiteral("OptCroissant"));
    // Ascending is the default; only the descending button is kept, because the choice reads just
    // whether it is checked.
    ascending->setChecked(true);
    m_descending = named(new QRadioButton(QStringLiteral("Décroissant"), box), QStringLiteral("OptDecroissant"));
    // Each control that feeds the choice refreshes the preview on change; table changes go through
    // tablesChosen, which also refills the field lists first.
    connect(m_tables, &QListWidget::itemSelectionChanged, this, &QueryBuilderWindow::tablesChosen);
    connect(m_fields, &QListWidget::itemSelectionChanged, this, &QueryBuilderWindow::refreshStatement);
    connect(m_groupBy, &QComboBox::currentIndexChanged, this, &QueryBuilderWindow::refreshStatement);
    connect(m_orderBy, &QComboBox::currentIndexChanged, this, &QueryBuilderWindow::refreshStatement);
    connect(m_descending, &QRadioButton::toggled, this, &QueryBuilderWindow::refreshStatement);
    auto* order = new QHBoxLayout;
    order->addWidget(ascending);
    order->addWidget(m_descending);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label(QStringLiteral("Sélection des &Tables: "), m_tables));
    layout->addWidget(m_tables);
    layout->addWidget(label(QStringLiteral("&Champs à montrer: "), m_fields));
    layout->addWidget(m_fields);
    layout->addWidget(label(QStringLiteral("&Groupés par champ:"), m_groupBy));
    layout->addWidget(m_groupBy);
    layout->addWidget(label(QStringLiteral("&Triés:"), m_orderBy));
    layout->addWidget(m_orderBy);
    layout->addLayout(order);
    return box;
}

QWidget* QueryBuilderWindow::buildRight()
{
    auto* box = new QWidget(this);
    QPushButton* joins = button("CmdJointures", QStringLiteral("Définir les &jointures de table"), box);
    m_joins = named(new QListWidget(box), QStringLiteral("ListJointures"));
    m_field = named(new QComboBox(box), QStringLiteral("ComboChamp"));
    m_operator = named(new QComboBox(box), QStringLiteral("ComboOperateur"));
    m_operator->addItems(QueryBuilder::kOperators);
    m_value = named(new QComboBox(box), QStringLiteral("ComboValeur"));
    m_value->setEditable(true);
    // Values typed into the box are inserted among the listed ones in alphabetical order.
    m_value->setInsertPolicy(QComboBox::InsertAlphabetically);
    QPushButton* andButton = button("CmdAnd", QStringLiteral("&And "), box);
    QPushButton* orButton = button("CmdOr", QStringLiteral("&Or "), box);
    QPushButton* values = button("CmdValeurs", QStringLiteral("&Lister les valeurs possibles"), box);
    m_top = named(new QLineEdit(box), QStringLiteral("TextTop"));
    m_percent = named(new QCheckBox(QStringLiteral("Pourcentage supérieur"), box), QStringLiteral("CheckPercent"));
    m_criteria = named(new QPlainTextEdit(box), QStringLiteral("TextCritere"));
    connect(joins, &QPushButton::clicked, this, &QueryBuilderWindow::defineJoins);
    connect(andButton, &QPushButton::clicked, this, [this] { addCriterion(false); });
    connect(orButton, &QPushButton::clicked, this, [this] { addCriterion(true); });
    connect(values, &QPushButton::clicked, this, &QueryBuilderWindow::listValues);
    // Changing the criterion field empties the value list, since values listed for one field do
    // not belong to another.
    connect(m_field, &QComboBox::currentIndexChanged, m_value, &QComboBox::clear);
    connect(m_criteria, &QPlainTextEdit::textChanged, this, &QueryBuilderWindow::refreshStatement);
    connect(m_top, &QLineEdit::textChanged, this, &QueryBuilderWindow::refreshStatement);
    connect(m_percent, &QCheckBox::toggled, this, &QueryBuilderWindow::refreshStatement);

    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(joins, 0, 0, 1, 3);
    grid->addWidget(m_joins, 1, 0, 1, 3);
    grid->addWidget(label(QStringLiteral("&Nom du champ:"), m_field), 2, 0);
    grid->addWidget(label(QStringLiteral("&Opérateur:"), m_operator), 2, 1);
    grid->addWidget(label(QStringLiteral("&Valeur:"), m_value), 2, 2);
    grid->addWidget(m_field, 3, 0);
    grid->addWidget(m_operator, 3, 1);
    grid->addWidget(m_value, 3, 2);
    grid->addWidget(andButton, 4, 0);
    grid->addWidget(orButton, 4, 1);
    grid->addWidget(values, 4, 2);
    grid->addWidget(new QLabel(QStringLiteral("N valeurs supérieures")), 5, 0);
    grid->addWidget(m_top, 5, 1);
    grid->addWidget(m_percent, 5, 2);
    grid->addWidget(label(QStringLiteral("Critère: "), m_criteria), 6, 0, 1, 3);
    grid->addWidget(m_criteria, 7, 0, 1, 3);
    return box;
}

void QueryBuilderWindow::tablesChosen()
{
    QStringList entries;
    try {
        // On a builder error the field lists and combos are left untouched and only the statement
        // box shows the error.
        entries = m_builder.fieldEntries(chosen(m_tables));
    } catch (const DbError& e) {
        m_statement->setPlainText(e.description());
        return;
    }
    m_fields->clear();
    m_fields->addItems(entries);
    // All three are cleared before the placeholder goes into group and sort only, so the criterion
    // field combo offers just real fields and its first one becomes current.
    for (QComboBox* combo : {m_groupBy, m_orderBy, m_field})
        combo->clear();
    m_groupBy->addItem(kNone);
    m_orderBy->addItem(kNone);
    for (QComboBox* combo : {m_groupBy, m_orderBy, m_field})
        combo->addItems(entries);
    m_value->clear();
    refreshStatement();
}

void QueryBuilderWindow::addCriterion(bool orLine)
{
    // Nothing is added while no field is chosen, for instance before any table is picked.
    if (m_field->currentText().isEmpty())
        return;
    // The builder gets the existing criteria along with field, operator, value and the And/Or
    // flag, and returns the text to append; an empty result leaves the criteria unchanged.
    const QString line = m_builder.criterionLine(m_criteria->toPlainText(), m_field->currentText(),
                                                 m_operator->currentText(), m_value->currentText(), orLine);
    if (!line.isEmpty()) {
        // The box shows the line break as one new line.
        QString text = m_criteria->toPlainText() + line;
        // Setting the text fires textChanged, which refreshes the preview.
        m_criteria->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    m_field->setFocus();
}

void QueryBuilderWindow::listValues()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList values = m_builder.possibleValues(m_field->currentText());
    QApplication::restoreOverrideCursor();
    m_value->clear();
    m_value->addItems(values);
    // The first listed value becomes current, or none when the field has no values.
    m_value->setCurrentIndex(values.isEmpty() ? -1 : 0);
    m_value->setFocus();
}

void QueryBuilderWindow::defineJoins()
{
    const QStringList tables = chosen(m_tables);
    // Joins need at least two selected tables; otherwise the builder reports the refusal and no
    // dialog opens.
    if (tables.size() < 2) {
        QApplication::beep();
        m_builder.reportError(QStringLiteral("Vous devez sélectionner au moins 2 tables"));
        return;
    }
    JoinDialog dialog(m_builder, tables, this);
    dialog.exec();
    // A clear pressed in the dialog empties this window's joins before that session's new joins
    // are appended, so clearing then adding replaces the whole list.
    if (dialog.cleared())
        m_joins->clear();
    for (const QString& join : dialog.joins())
        addJoin(join);
}

void QueryBuilderWindow::addJoin(const QString& condition)
{
    m_joins->addItem(condition);
    refreshStatement();
}

// The same gathering feeds both the preview and runStatement; group and sort become empty strings
// when the placeholder is current, and TOP is passed as typed.
BuilderChoice QueryBuilderWindow::choice() const
{
    BuilderChoice c;
    c.tables = chosen(m_tables);
    c.fields = chosen(m_fields);
    c.criteria = m_criteria->toPlainText();
    c.joins = allItems(m_joins);
    c.groupBy = comboEntry(m_groupBy);
    c.orderBy = comboEntry(m_orderBy);
    c.descending = m_descending->isChecked();
    c.top = m_top->text();
    c.percent = m_percent->isChecked();
    return c;
}

QString QueryBuilderWindow::shownStatement() const { return m_statement->toPlainText(); }

void QueryBuilderWindow::refreshStatement()
{
    // m_statement is created after both columns, so this check turns early refreshes into no-ops,
    // and a non-null box means every widget read by choice() exists.
    if (!m_statement)
        return;
    try {
        // With no table chosen the box is emptied without asking the builder.
        m_statement->setPlainText(chosen(m_tables).isEmpty() ? QString() : QueryBuilder::statement(choice()));
    } catch (const DbError& e) {
        m_statement->setPlainText(e.description());
    }
}

void QueryBuilderWindow::runStatement()
{
    // The window stays open when run returns false; the check box tells run whether to show the
    // answer sheet.
    if (m_builder.run(choice(), m_showSheet->isChecked(), m_host))
        accept();
}

} // namespace velarin::ui
