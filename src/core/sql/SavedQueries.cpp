/*
 * Manages the base's saved queries through Database: it lists them from the table list, reads,
 * creates and erases them, and replaces one by deleting and recreating it inside a transaction.
 * saveQuery sits on top and tries create first. Only on a name clash does it ask the person before
 * replacing. Any other DbError is reported through ErrorReporter and becomes Failed.
 */
#include "core/sql/SavedQueries.h"

#include "core/shell/ErrorReporter.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"
#include "core/storage/TransactionGuard.h"

namespace velarin {

QList<SavedQueryEntry> SavedQueries::list()
{
    QList<SavedQueryEntry> entries;
    // The table list mixes tables and queries; only Query entries are kept, in the list's order.
    for (const TableEntry& e : m_db.tableList())
        if (e.type == TableEntry::Query)
            entries << SavedQueryEntry{e.name, e.attributes};
    return entries;
}

QString SavedQueries::sqlOf(const QString& name) { return m_db.queryDef(name).sql; }

QueryDef SavedQueries::definition(const QString& name) { return m_db.queryDef(name); }

void SavedQueries::create(const QString& name, const QString& sql) { m_db.createQueryDef(name, sql); }

void SavedQueries::replace(const QString& name, const QString& sql)
{
    TransactionGuard transaction(m_db);
    m_db.deleteQueryDef(name);
    m_db.createQueryDef(name, sql);
    transaction.commit();
}

void SavedQueries::erase(const QString& name) { m_db.deleteQueryDef(name); }

namespace {
SaveOutcome reportFailure(ErrorReporter& errors, const DbError& e)
{
    errors.reportError(errorText(QStringLiteral("Impossible d'enregistrer la requête: "), e.description()), true);
    return SaveOutcome::Failed;
}
} // namespace

SaveOutcome saveQuery(SavedQueries& queries, ErrorReporter& errors, const QString& name, const QString& sql)
{
    try {
        queries.create(name, sql);
        return SaveOutcome::Saved;
    } catch (const DbError& e) {
        // Only a name clash leads to the replace question; any other error ends the save here.
        if (e.number() != DbErr::kObjectExists)
            return reportFailure(errors, e);
    }
    if (errors.showMessage(kReplaceQueryQuestion, Msg::YesNo | Msg::Exclamation) != Msg::AnswerYes)
        return SaveOutcome::Refused;
    try {
        queries.replace(name, sql);
        return SaveOutcome::Replaced;
    } catch (const DbError& e) {
        return reportFailure(errors, e);
    }
}

} // namespace velarin
