#pragma once
// The query builder's rules: names and field entries, criteria lines made from
// a field, an operator and a value, the criteria clause, the lists of tables
// and of possible values, and the SELECT statement made of the choices of the
// window `frmQuery`.  The statement runs through the builder's host.
#include "core/storage/SchemaTypes.h"

#include <QStringList>

namespace velarin {

class Database;
class ErrorReporter;

// What the builder's window holds when "&Continuer" is pressed.
struct BuilderChoice {
    QStringList tables;     // selected tables, in list order
    QStringList fields;     // selected field entries
    QString criteria;       // the criteria box, as typed
    QStringList joins;      // join conditions
    QString groupBy;        // a field entry, empty for "(aucun)"
    QString orderBy;        // a field entry, empty for "(aucun)"
    bool descending = false;
    QString top;            // "N valeurs supérieures"
    bool percent = false;   // "Pourcentage supérieur"
};

// Where the statement goes: the SQL editor's way of running a statement.
class QueryBuilderHost {
public:
    virtual ~QueryBuilderHost() = default;
    // Runs a SELECT statement made by the builder; showSheet: "&Voir la feuille de réponse".
    virtual void runStatement(const QString& statement, bool showSheet) = 0;
};

class QueryBuilder {
public:
    static constexpr int kMaxListedValues = 1000;
    static const QStringList kOperators;

    QueryBuilder(Database& db, ErrorReporter& errors) : m_db(db), m_errors(errors) {}

    // A name as written in a statement: bracketed unless it is a plain identifier.
    static QString quoteName(const QString& name);
    static QString fieldEntry(const QString& table, const QString& field);
    static QString joinCondition(const QString& table1, const QString& field1, const QString& table2,
                                 const QString& field2);
    // The table and field of an entry, without their brackets.
    static void splitEntry(const QString& entry, QString* table, QString* field);

    // The person's tables: no engine table, none of the program's own, no saved query.
    QStringList userTables();
    QList<FieldDef> fieldsOf(const QString& table);
    // The field entries of the selected tables, in table and field order.
    QStringList fieldEntries(const QStringList& tables);
    // "&Lister les valeurs possibles": at most kMaxListedValues distinct values;
    // none for a memo field, none when the engine fails.
    QStringList possibleValues(const QString& entry);

    // "&And " / "&Or ": the text to add to the criteria box, or empty after a
    // message when the value does not suit the field.
    QString criterionLine(const QString& criteria, const QString& entry, const QString& op, const QString& value,
                          bool orLine);
    // The Where clause of the criteria box: its lines grouped between the And
    // that stand outside values and parentheses.  Throws DbError on a value left open.
    static QString criteriaClause(const QString& criteria);
    // The whole statement.  Throws DbError on criteria that cannot be read.
    static QString statement(const BuilderChoice& choice);

    // "&Continuer": checks the choices, asks before combining tables without a
    // join, builds the statement and hands it to the host.  False when it did not run.
    bool run(const BuilderChoice& choice, bool showSheet, QueryBuilderHost& host);

    // A message of the builder's window.
    void reportError(const QString& text);

private:
    FieldType typeOf(const QString& entry);

    Database& m_db;
    ErrorReporter& m_errors;
};

} // namespace velarin
