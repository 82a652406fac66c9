/*
 * Models the key search form: one row per criterion, with the key row first, then each usable
 * index of the idea table and, when menus are complete, of the reference table. Validating a row's
 * key runs its statement (rowQuery with the current filter clause inserted) and stores the
 * identifiers found and their count. The included rows intersect into the selection list's
 * selection. showSelection can also write one combined statement, with quoted values, for display.
 * The hooks beforeSearch and filterClause and the flags withFilter and modifySql steer each run.
 */
#include "core/search/KeySearch.h"

#include "core/ideas/ClassificationEditor.h"
#include "core/keys/KeyTable.h"
#include "core/search/FilterSql.h"
#include "core/search/SelectionQuery.h"
#include "core/search/SpacedNumber.h"
#include "core/shell/AppSettings.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/TextUtils.h"
#include "core/storage/base/BaseOptions.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"
#include "core/storage/FrenchOrder.h"
#include "core/storage/base/IdeaBase.h"

#include <QSet>

namespace velarin {

namespace {

const QString kKeyRowLabel = QStringLiteral("Analyse");

} // namespace

QList<Criterion> indexCriteria(const TableDef& def, Criterion::Table kind)
{
    QList<Criterion> criteria;
    for (const IndexDef& index : def.indexes) {
        // Primary indexes, indexes without fields and indexes whose names start with "SYS" in any
        // case give no criterion.
        if (index.primary || index.fields.isEmpty() || index.name.startsWith(QLatin1String("SYS"), Qt::CaseInsensitive))
            continue;
        // The index's first field, whatever the number of its fields.
        Criterion c{index.name, unbracket(index.fields.first()), kind, FieldType::Text};
        const int position = def.fieldIndex(c.field);
        // A first field missing from the table's field list keeps the Text type.
        if (position >= 0)
            c.type = def.fields[position].type;
        criteria << c;
    }
    return criteria;
}

void keepOnlyFoundIn(QStringList& selection, const QStringList& results)
{
    QSet<QString> found;
    for (const QString& id : results)
        found.insert(id.trimmed());
    // Keeps the selection's order and only its identifiers found in the results, compared trimmed:
    // {A, B, C} with results {"C ", A} becomes {A, C}.
    selection.removeIf([&found](const QString& id) { return !found.contains(id.trimmed()); });
}

QString includedKeysText(const std::vector<SearchRow>& rows)
{
    QString text;
    for (const SearchRow& sr : rows) {
        if (sr.included)
            text += QStringLiteral("  ") + sr.key;
    }
    return text.isEmpty() ? QStringLiteral("Aucune clef sélectionnée") : text;
}

QStringList optionValueItems(IdeaBase& base, const QString& label)
{
    QStringList items;
    if (label.isEmpty()) {
        base.errors().reportError(ClassificationEditor::kNoFieldMessage, true);
        return items;
    }
    try {
        // The values stored under the index label in the "STD" options, separated by ";", with
        // blank items dropped.
        for (const QString& item : BaseOptions(base).readOption(QStringLiteral("STD"), label).split(QLatin1Char(';'))) {
            if (!item.trimmed().isEmpty())
                items << item.trimmed();
        }
    } catch (const DbError& e) {
        // A read error is reported, and whatever was gathered is still sorted and returned.
        base.errors().reportError(e.description());
    }
    FrenchOrder::sort(items);
    return items;
}

KeySearch::KeySearch(IdeaBase& base, SelectionList& list, const AppSettings& settings)
    : m_base(base), m_list(list), m_settings(settings)
{
}

bool KeySearch::load(bool completeMenus)
{
    m_rows.clear();
    // Stays -1 unless the reference table adds at least one row.
    m_firstReferenceRow = -1;
    m_rows.push_back({{kKeyRowLabel, kKeyRowLabel, Criterion::Table::Keys, FieldType::Text}, {}, false, {}, {}, false});
    const SearchTables tables = SearchTables::of(m_base);
    addIndexRows(tables.ideas, Criterion::Table::Ideas);
    if (completeMenus) {
        const int first = rowCount();
        addIndexRows(tables.references, Criterion::Table::References);
        if (rowCount() > first)
            m_firstReferenceRow = first;
    }
    // The key row alone means no index was found, which is reported and refused.
    if (rowCount() < 2) {
        m_base.errors().reportError(kTooFewIndexesMessage);
        return false;
    }
    return true;
}

void KeySearch::addIndexRows(const QString& table, Criterion::Table kind)
{
    Database* db = m_base.database();
    if (!db)
        return;
    try {
        for (const Criterion& c : indexCriteria(db->tableDef(table), kind))
            m_rows.push_back({c, {}, false, {}, {}, false});
    } catch (const DbError&) {
        // A base without this table has no rows of it.
    }
}

int findCriterionRow(const std::vector<SearchRow>& rows, const QString& name)
{
    // Labels are tried on every row before any field name, so a label match wins over a field
    // match on an earlier row.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const Criterion& c = rows[r].criterion;
            if (sameName(pass == 0 ? c.label : c.field, name.trimmed()))
                return static_cast<int>(r);
        }
    }
    return -1;
}

int KeySearch::findRow(const QString& label) const { return findCriterionRow(m_rows, label); }

QStringList KeySearch::chooserItems(int r)
{
    const Criterion& c = row(r).criterion;
    Database* db = m_base.database();
    if (!db)
        return {};
    // A field row offers the option values stored for its index, while the key row offers the keys
    // of the key table.
    if (c.table != Criterion::Table::Keys)
        return optionValueItems(m_base, c.label);
    QStringList items = KeyTable::fillKeyList(*db, m_base.errors(), m_base.status());
    FrenchOrder::sort(items);
    return items;
}

void KeySearch::editKey(int r)
{
    // Editing a key voids the row: no results, not included, count "ND", and the selection is
    // recomputed without it.
    SearchRow& sr = mutableRow(r);
    sr.results.clear();
    sr.included = false;
    sr.countText = QStringLiteral("ND");
    m_list.clearGrid();
    recomputeSelection();
}

void KeySearch::validateKey(int r, const QString& key)
{
    mutableRow(r).key = key.trimmed();
    const bool wasIncluded = row(r).included;
    searchRow(r);
    // Only a row that was included changes the selection, and its new results (or its exclusion at
    // count 0) must reach it.
    if (wasIncluded)
        recomputeSelection();
}

QString KeySearch::currentFilter() const
{
    return withFilter && filterClause ? filterClause() : QString();
}

int KeySearch::searchRow(int r)
{
    if (beforeSearch)
        beforeSearch();
    SearchRow& sr = mutableRow(r);
    sr.countText = QStringLiteral("ND");
    sr.failed = false;
    m_list.clearGrid();
    int count = 0;
    Database* db = m_base.database();
    // An empty key or a closed base gives no results and a count of "0".
    if (sr.key.isEmpty() || !db) {
        sr.results.clear();
    } else if (const auto query = CriterionQuery::rowQuery(sr.criterion, sr.key, SearchTables::of(m_base))) {
        const QString sql = FilterSql::insertFilter(query->sql, currentFilter(), SearchTables::of(m_base));
        SelectionQuery run(*db, m_base.errors(), m_base.status());
        count = run.run(sql, sr.results, m_list.sortOrder().expression(), query->params);
        sr.failed = run.failed();
    } else {
        sr.results.clear();
        sr.failed = true;
        m_base.errors().reportError(unknownTypeMessage(sr.criterion.field));
    }
    sr.countText = QString::number(count);
    // A row that finds nothing cannot stay included.
    if (count == 0)
        sr.included = false;
    return count;
}

void KeySearch::toggleInclusion(int r)
{
    SearchRow& sr = mutableRow(r);
    // A row can be included only after a search with a positive count; "ND" converts to 0, so an
    // edited row that has not been searched cannot be.
    if (sr.included)
        sr.included = false;
    else if (sr.countText.toInt() > 0)
        sr.included = true;
    recomputeSelection();
}

void KeySearch::rerunAllRows()
{
    bool anyIncluded = false;
    for (int r = 0; r < rowCount(); ++r) {
        // A row's inclusion is read before its rerun, so a row that drops to zero still triggers
        // the recompute.
        anyIncluded = anyIncluded || row(r).included;
        if (!row(r).key.trimmed().isEmpty())
            searchRow(r);
    }
    if (anyIncluded)
        recomputeSelection();
}

void KeySearch::recomputeSelection()
{
    QStringList& selection = m_list.selection();
    selection.clear();
    // The first included row's results are copied and each later one narrows them; with no row
    // included, the selection stays empty.
    bool first = true;
    for (const SearchRow& sr : m_rows) {
        if (!sr.included)
            continue;
        if (first) {
            selection = sr.results;
            first = false;
            continue;
        }
        keepOnlyFoundIn(selection, sr.results);
    }
}

QString KeySearch::selectionSizeText() const
{
    return QStringLiteral("Taille de la sélection:") + spacedNumber(static_cast<double>(m_list.selection().size()));
}

QString KeySearch::includedKeysText() const { return velarin::includedKeysText(m_rows); }

ShowOutcome KeySearch::showSelection()
{
    recomputeSelection();
    // The displayed statement is built only when modifySql is set, after the selection has been
    // recomputed.
    if (modifySql)
        m_list.currentSql = buildCombinedQuery();
    return m_list.showSelection();
}

QString KeySearch::buildCombinedQuery() const
{
    const SearchTables t = SearchTables::of(m_base);
    QStringList conditions;
    bool keys = false;
    bool references = false;
    for (const SearchRow& sr : m_rows) {
        if (!sr.included || sr.key.trimmed().isEmpty())
            continue;
        const auto condition = CriterionQuery::condition(sr.criterion, sr.key.trimmed(), t);
        // A row whose criterion cannot be compared is left out of the statement.
        if (!condition)
            continue;
        QString text = *condition;
        // The join to the reference table is added once, in front of the first reference
        // condition, while each key condition carries its own join.
        if (sr.criterion.table == Criterion::Table::References && !references) {
            text = t.ideas + QStringLiteral(".DocRef = ") + t.references + QStringLiteral(".DocRef AND ") + text;
            references = true;
        }
        keys = keys || sr.criterion.table == Criterion::Table::Keys;
        conditions << text;
    }
    QString from = t.ideas;
    if (references)
        from += QLatin1Char(',') + t.references;
    if (keys)
        from += QLatin1Char(',') + t.keys;
    // One included key row with key "art" gives "SELECT fields FROM ideas,keys WHERE (ideas.Cluq =
    // keys.Cluq AND keys.Clef = 'ART' + filter) ORDER BY order;".
    return QStringLiteral("SELECT ") + m_settings.text(BaseKeys::Donnees::ChampsPresentes) + QStringLiteral(" FROM ")
           + from + QStringLiteral(" WHERE (") + conditions.join(QStringLiteral(" AND ")) + currentFilter()
           + QStringLiteral(") ORDER BY ") + m_list.sortOrder().expression() + QLatin1Char(';');
}

} // namespace velarin
