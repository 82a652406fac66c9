/*
 * Searches the reference table through its indexed columns. load makes one search row per index
 * criterion, and validateValue runs that row's query for the identifiers whose column matches the
 * key. The rows the person includes are combined into m_selection. showSelection turns the
 * selection into display entries read through a cursor of its own, and openEntry passes one back
 * to the host. Editing a row's value clears its results and drops it from the selection until it
 * is searched again, while static helpers gather the ideas linked to references.
 */
#include "core/references/ReferenceKeySearch.h"

#include "core/search/SearchTables.h"
#include "core/search/SpacedNumber.h"
#include "core/shell/DateFormats.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"

#include <QSet>

namespace velarin {

namespace {

const QString kDocRef = QStringLiteral("DocRef");

// The value of a column of the current row; Null when the table has no such column.
FieldValue columnValue(const Recordset& rows, const QString& column)
{
    const int position = rows.fieldPosition(column);
    return position < 0 ? FieldValue() : rows.value(position);
}

} // namespace

ReferenceKeySearch::ReferenceKeySearch(IdeaBase& base, ReferenceSearchHost& host) : m_base(base), m_host(host) {}

QString ReferenceKeySearch::referenceTable() const { return SearchTables::of(m_base).references; }

void ReferenceKeySearch::load()
{
    m_rows.clear();
    m_selection.clear();
    m_entries.clear();
    Database* db = m_base.database();
    if (!db)
        return;
    try {
        const TableDef def = db->tableDef(referenceTable());
        // A reference table without indexes offers nothing to search by, so the rows stay empty
        // after the message.
        if (def.indexes.isEmpty()) {
            m_base.errors().reportError(kNoReferenceIndexMessage, true);
            return;
        }
        for (const Criterion& c : indexCriteria(def, Criterion::Table::References))
            m_rows.push_back({c, {}, false, {}, {}, false});
    } catch (const DbError&) {
        // A base without its reference table has no rows.
    }
}

int ReferenceKeySearch::findRow(const QString& name) const { return findCriterionRow(m_rows, name); }

QStringList ReferenceKeySearch::chooserItems(int r)
{
    return optionValueItems(m_base, r >= 0 && r < rowCount() ? row(r).criterion.label : QString());
}

void ReferenceKeySearch::editValue(int r)
{
    if (r < 0 || r >= rowCount())
        return;
    SearchRow& sr = mutableRow(r);
    sr.results.clear();
    sr.included = false;
    // Editing clears the row's results and inclusion at once, so the selection stops counting it
    // before the new value is searched.
    sr.countText = QStringLiteral("ND");
    m_entries.clear();
    recomputeSelection();
}

void ReferenceKeySearch::validateValue(int r, const QString& value)
{
    if (r < 0 || r >= rowCount())
        return;
    mutableRow(r).key = value.trimmed();
    // An empty value is kept as the key but not searched; a row that was included before is
    // recomputed after searching.
    if (row(r).key.isEmpty())
        return;
    const bool wasIncluded = row(r).included;
    searchRow(r);
    if (wasIncluded)
        recomputeSelection();
}

int ReferenceKeySearch::searchRow(int r)
{
    // The host saves its reference before each search.
    m_host.saveReference();
    SearchRow& sr = mutableRow(r);
    sr.countText = QStringLiteral("ND");
    sr.failed = false;
    m_entries.clear();
    sr.results.clear();
    int count = 0;
    const QString table = referenceTable();
    const auto condition = CriterionQuery::fieldCondition(CriterionQuery::qualifiedName(table, sr.criterion.field),
                                                          sr.criterion.type, sr.key);
    if (sr.key.isEmpty() || !m_base.database()) {
        // an empty value finds nothing
    } else if (!condition) {
        sr.failed = true;
        m_base.errors().reportError(unknownTypeMessage(sr.criterion.field), true);
    } else {
        const BoundQuery query{QStringLiteral("SELECT ") + CriterionQuery::qualifiedName(table, kDocRef)
                                   + QStringLiteral(" FROM ") + CriterionQuery::sqlName(table)
                                   + QStringLiteral(" WHERE ") + condition->sql,
                               condition->params};
        count = readIdentifiers(query, sr.results, sr.failed);
    }
    sr.countText = spacedNumber(count);
    // A row that found nothing cannot stay included.
    if (count == 0)
        sr.included = false;
    return count;
}

int ReferenceKeySearch::readIdentifiers(const BoundQuery& query, QStringList& results, bool& failed)
{
    int count = 0;
    try {
        const BusyGuard busy(m_base.status(), {});
        const auto found = m_base.database()->openSnapshot(query.sql, query.params);
        for (const Snapshot::Row& values : found->rows()) {
            // Reading stops at kMaxIdentifiers with one message; the identifiers already read are
            // kept and counted.
            if (count == kMaxIdentifiers) {
                m_base.errors().reportError(kTooManyReferencesMessage);
                break;
            }
            results << values.front().toString();
            ++count;
        }
    } catch (const DbError& e) {
        // On a query error the results are emptied and the count is 0.
        results.clear();
        failed = true;
        m_base.errors().reportError(errorText(QStringLiteral("Erreur lors de la recherche SQL:"), e.description()),
                                    true);
        return 0;
    }
    return count;
}

bool ReferenceKeySearch::selectAll()
{
    m_selection.clear();
    m_entries.clear();
    if (!m_base.database())
        return false;
    const QString table = referenceTable();
    const QString docRef = CriterionQuery::qualifiedName(table, kDocRef);
    bool failed = false;
    // Every identifier of the table, in DocRef order, replaces the selection.
    readIdentifiers({QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(docRef, CriterionQuery::sqlName(table)), {}},
                    m_selection, failed);
    return !failed;
}

void ReferenceKeySearch::toggleInclusion(int r)
{
    if (r < 0 || r >= rowCount())
        return;
    SearchRow& sr = mutableRow(r);
    // A row with no results cannot be included; including or excluding a row recomputes the
    // selection.
    if (sr.included)
        sr.included = false;
    else if (!sr.results.isEmpty())
        sr.included = true;
    recomputeSelection();
}

void ReferenceKeySearch::recomputeSelection()
{
    m_selection.clear();
    bool first = true;
    for (const SearchRow& sr : m_rows) {
        if (!sr.included)
            continue;
        if (first) {
            // Each identifier goes to the top: the selection lists the row's results backwards.
            for (const QString& id : sr.results)
                m_selection.prepend(id);
            first = false;
        } else {
            // Each later included row is applied through keepOnlyFoundIn; with first results A, B,
            // C the selection starts as C, B, A.
            keepOnlyFoundIn(m_selection, sr.results);
        }
    }
}

QString ReferenceKeySearch::selectionSizeText() const
{
    return spacedNumber(static_cast<double>(m_selection.size()));
}

void ReferenceKeySearch::showSelection()
{
    m_entries.clear();
    Database* db = m_base.database();
    if (m_selection.isEmpty() || !db)
        return;
    std::unique_ptr<TableCursor> references;
    try {
        // A cursor of its own: the reference window's row stays where it is.
        references = db->openTable(referenceTable());
    } catch (const DbError& e) {
        // If the table cannot be opened, the error is reported and every identifier shows as
        // unavailable.
        m_base.errors().reportError(
            errorText(QStringLiteral("Impossible de sélectionner la référence ou le document."), e.description()));
    }
    for (const QString& id : std::as_const(m_selection)) {
        // An identifier that seekReference cannot find keeps its place with an empty identifier,
        // which openEntry ignores.
        if (references && m_base.seekReference(*references, id.trimmed()))
            m_entries.push_back({id.trimmed(), entryText(columnValue(*references, kDocRef),
                                                         columnValue(*references, QStringLiteral("Titre")),
                                                         columnValue(*references, QStringLiteral("DteRef")))});
        else
            m_entries.push_back({QString(), kReferenceUnavailable});
    }
}

void ReferenceKeySearch::openEntry(int entry)
{
    if (entry < 0 || entry >= static_cast<int>(m_entries.size()))
        return;
    const QString id = m_entries[static_cast<std::size_t>(entry)].identifier;
    if (!id.isEmpty())
        m_host.openReference(id);
}

QString ReferenceKeySearch::entryText(const FieldValue& docRef, const FieldValue& title, const FieldValue& date)
{
    QString titleText = title.toString().left(kTitleWidth);
    // Tabs and line breaks in the title become blanks, so they cannot break the tab-separated
    // columns.
    for (QChar& ch : titleText) {
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            ch = QLatin1Char(' ');
    }
    // The identifier is padded or cut to kIdentifierWidth and the title padded to kTitleWidth; a
    // Null date shows nothing.
    return docRef.toString().leftJustified(kIdentifierWidth, QLatin1Char(' '), true) + QLatin1Char('\t')
           + titleText.leftJustified(kTitleWidth) + QLatin1Char('\t')
           + (date.isNull() ? QString() : formatDisplayDate(date.toDouble()));
}

QHash<QString, QStringList> ReferenceKeySearch::linkedIdeas(IdeaBase& base, const QStringList& docRefs)
{
    QHash<QString, QStringList> linked;
    // Identifiers are compared trimmed on both sides; a reference with no linked idea is absent
    // from the hash.
    QSet<QString> wanted;
    for (const QString& id : docRefs)
        wanted.insert(id.trimmed());
    Database* db = base.database();
    if (!db || wanted.isEmpty())
        return linked;
    const SearchTables t = SearchTables::of(base);
    // One reading of the ideas, whatever the number of references.
    const auto ideas = db->openSnapshot(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 IS NOT NULL")
                                            .arg(CriterionQuery::qualifiedName(t.ideas, QStringLiteral("Cluq")),
                                                 CriterionQuery::qualifiedName(t.ideas, kDocRef),
                                                 CriterionQuery::sqlName(t.ideas)));
    // A DbError from this query is not caught here and reaches the caller.
    for (const Snapshot::Row& values : ideas->rows()) {
        const QString docRef = values[1].toString().trimmed();
        if (wanted.contains(docRef))
            linked[docRef] << values[0].toString();
    }
    return linked;
}

int ReferenceKeySearch::selectLinkedIdeas(SelectionList& ideas, const QString& docRef)
{
    const QString table = SearchTables().ideas;
    // The reference is bound as a trimmed parameter, and the ideas come in the list's own sort
    // order; runQuery's result is returned.
    return ideas.runQuery(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                              .arg(CriterionQuery::qualifiedName(table, QStringLiteral("Cluq")),
                                   CriterionQuery::sqlName(table), CriterionQuery::qualifiedName(table, kDocRef),
                                   ideas.sortOrder().expression()),
                          {docRef.trimmed()});
}

} // namespace velarin
