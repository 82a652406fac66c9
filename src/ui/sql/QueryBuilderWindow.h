#pragma once
// The query builder `frmQuery` and its joins window `frmJoin`: tables, fields,
// grouping, sort, TOP, criteria and joins, turned by QueryBuilder into a
// statement that runs through the builder's host.
#include "core/sql/QueryBuilder.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

namespace velarin::ui {

class QueryBuilderWindow : public QDialog {
public:
    QueryBuilderWindow(QueryBuilder& builder, QueryBuilderHost& host, QWidget* parent);

    // The choices of the window, as "&Continuer" reads them.
    BuilderChoice choice() const;
    // The statement of the current choices, as shown under the criteria.
    QString shownStatement() const;

    // The commands, for the tests as for the buttons.
    void tablesChosen();
    void addCriterion(bool orLine);
    void listValues();
    void defineJoins();
    void addJoin(const QString& condition);
    void runStatement();

private:
    void buildControls();
    QWidget* buildLeft();
    QWidget* buildRight();
    void refreshStatement();

    QueryBuilder& m_builder;
    QueryBuilderHost& m_host;
    QListWidget* m_tables = nullptr;
    QListWidget* m_fields = nullptr;
    QComboBox* m_groupBy = nullptr;
    QComboBox* m_orderBy = nullptr;
    QRadioButton* m_descending = nullptr;
    QListWidget* m_joins = nullptr;
    QComboBox* m_field = nullptr;
    QComboBox* m_operator = nullptr;
    QComboBox* m_value = nullptr;
    QLineEdit* m_top = nullptr;
    QCheckBox* m_percent = nullptr;
    QPlainTextEdit* m_criteria = nullptr;
    QCheckBox* m_showSheet = nullptr;
    QPlainTextEdit* m_statement = nullptr;
};

// `frmJoin`: two of the builder's tables and a field of each.
class JoinDialog : public QDialog {
public:
    JoinDialog(QueryBuilder& builder, const QStringList& tables, QWidget* parent);
    // Join conditions added, in order; empty after "&Effacer toutes jointures".
    const QStringList& joins() const { return m_joins; }
    bool cleared() const { return m_cleared; }

private:
    void tablesChosen();
    void fieldChosen();
    void addJoin();

    QueryBuilder& m_builder;
    QListWidget* m_tables;
    QListWidget* m_fields1;
    QListWidget* m_fields2;
    QWidget* m_add;
    QString m_table1, m_table2;
    QStringList m_joins;
    bool m_cleared = false;
};

} // namespace velarin::ui
