/*
 * Builds the SQL of the word search's first stage. build picks the plain-text source and asks
 * fieldCondition for a test on the title or text column. It then wraps that test in a SELECT over
 * all ideas, with the filter when asked, or appends it to the current query once
 * currentQueryRefusal has accepted it. The searched piece always travels as a ? parameter,
 * collected into params in the order of the marks. occurrencesIn lists each match of a piece in a
 * plain text as the walk steps through them.
 */
#include "core/search/WordSearchQuery.h"

#include "core/search/FilterSql.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/PlainTextIndex.h"

namespace velarin {

namespace {

QString columnOf(SearchField where)
{
    return where == SearchField::Title ? QStringLiteral("Titre") : QStringLiteral("Texte");
}

// velarin_mot(column, ?, wholeWord, matchCase), the piece given as a
// parameter: a searched text never becomes part of the statement.
QString containsCall(const QString& column, const WordSearchSettings& s, QList<FieldValue>& params)
{
    params << s.findText;
    return QStringLiteral("velarin_mot(%1, ?, %2, %3)")
        .arg(column, QString::number(s.wholeWord ? 1 : 0), QString::number(s.matchCase ? 1 : 0));
}

} // namespace

QString WordSearchQuery::fieldCondition(const WordSearchSettings& s, const SearchTables& tables, PlainTextIndex* index,
                                        QList<FieldValue>& params)
{
    const QString column = columnOf(s.where);
    // Without a current index, velarin_texte turns each idea's stored column into plain text
    // before the test.
    if (!index)
        return containsCall(QStringLiteral("velarin_texte(%1.%2)").arg(tables.ideas, column), s, params);
    const QString folded = foldForSearch(s.findText);
    QString inner = QStringLiteral("SELECT Cluq FROM SYSTexteBrut WHERE ");
    // The index, given the folded piece, may narrow the rows of SYSTexteBrut first, adding its own
    // values to params before the piece's, in step with the order of the marks; an empty result
    // means velarin_mot alone decides.
    if (const QString narrowed = index->candidates(folded, params); !narrowed.isEmpty())
        inner += narrowed + QStringLiteral(" AND ");
    inner += containsCall(column, s, params);
    // The result reads "<ideas>.Cluq IN (SELECT Cluq FROM SYSTexteBrut WHERE [narrowing AND
    // ]velarin_mot(Texte, ?, 0, 0))" for a search in the text.
    return tables.ideas + QStringLiteral(".Cluq IN (") + inner + QLatin1Char(')');
}

FirstStage WordSearchQuery::build(const WordSearchSettings& s, IdeaBase& base, const QString& fields,
                                  const QString& currentSql, const QString& filterClause)
{
    // Nothing to select for the current idea or without an open database; the empty sql tells the
    // caller to start the walk directly.
    if (s.scope == SearchScope::CurrentIdea || !base.database())
        return {};
    const SearchTables tables = SearchTables::of(base);
    const std::unique_ptr<PlainTextIndex> index = base.database()->plainTextIndex();
    QList<FieldValue> params;
    // The index object is always fetched, but only a current one feeds the condition and marks the
    // stage as indexed.
    const bool indexed = index->isCurrent();
    const QString condition = fieldCondition(s, tables, indexed ? index.get() : nullptr, params);
    if (s.scope == SearchScope::AllIdeas)
        return {allIdeasQuery(fields, condition, s.useFilter ? filterClause : QString(), tables), {}, params, indexed};
    // The checks on the current query matter only for that scope, so they come after the all-ideas
    // case.
    if (auto refusal = currentQueryRefusal(currentSql))
        return {{}, *refusal, {}};
    return {currentQueryQuery(currentSql, condition), {}, params, indexed};
}

QList<int> occurrencesIn(const QString& text, const QString& piece, WordMatchOptions options)
{
    const PieceSearch search(text, piece, options);
    QList<int> found;
    // Each search resumes at the end of the last occurrence, so matches never overlap: "aa" in
    // "aaaa" gives 0 and 2.
    for (Occurrence o = search.find(0); o.position >= 0; o = search.find(o.position + o.length))
        found << o.position;
    return found;
}

QString WordSearchQuery::allIdeasQuery(const QString& fields, const QString& condition, const QString& filterClause,
                                       const SearchTables& tables)
{
    const QString query =
        QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") + tables.ideas + QStringLiteral(" WHERE (") + condition;
    // The bracket opened after WHERE is closed only after insertFilter, so whatever it adds stays
    // inside that bracket.
    return FilterSql::insertFilter(query, filterClause, tables) + QStringLiteral(");");
}

std::optional<QString> WordSearchQuery::currentQueryRefusal(const QString& currentSql)
{
    if (!currentSql.contains(QLatin1String("SELECT")))
        return kNoSelectMessage;
    const int where = currentSql.indexOf(QLatin1String("WHERE"));
    if (where < 0)
        return kNoWhereMessage;
    if (currentSql.contains(QLatin1String("PARAMETER")))
        return kParametersMessage;
    // The ");" must come after the first WHERE; a query whose only ");" precedes it is refused.
    if (currentSql.indexOf(QLatin1String(");"), where) < 0)
        return kWhereEndMessage;
    return std::nullopt;
}

QString WordSearchQuery::currentQueryQuery(const QString& currentSql, const QString& condition)
{
    // Relies on currentQueryRefusal having accepted the query. "SELECT * FROM T WHERE (a=1);"
    // gives "SELECT * FROM T WHERE (a=1 AND cond);", and any text after the original ");" follows
    // without its first character.
    const int end = currentSql.indexOf(QLatin1String(");"), currentSql.indexOf(QLatin1String("WHERE")));
    return currentSql.left(end) + QStringLiteral(" AND ") + condition + QStringLiteral(");")
           + currentSql.mid(end + 2).mid(1);
}

} // namespace velarin
