/*
 * Maps the saved-query types to three-letter name prefixes and back, and classifies Jet statements
 * by their first token that is not a space. kPrefixes is the one table behind both queryPrefix and
 * typeOfName. statementKind and actionTable can first pass over a PARAMETERS clause through
 * JetSqlTranslator::splitParameters, then read tokens through words(). typesOffered builds on
 * statementKind, and typeAllowed and composeQueryName build on it and on the prefixes. A DbError
 * from tokenizing or splitting is caught in these functions and becomes Unknown or an empty
 * result.
 */
#include "core/sql/QueryKind.h"

#include "core/storage/DbError.h"
#include "core/storage/jet/JetSqlTranslator.h"
#include "core/storage/jet/JetToken.h"

#include <array>

namespace velarin {

namespace {

struct Prefix {
    QueryType type;
    QLatin1String text;
};

// Normal has no entry, so queryPrefix returns an empty string for it and typeOfName falls back to
// it.
constexpr std::array<Prefix, 5> kPrefixes{{
    {QueryType::Selection, QLatin1String("SEL")},
    {QueryType::Action, QLatin1String("ACT")},
    {QueryType::Filter, QLatin1String("FTL")},
    {QueryType::Import, QLatin1String("IMP")},
    {QueryType::Export, QLatin1String("EXP")},
}};

// The words of a text, without spaces; empty when it cannot be read.
QList<JetToken> words(const QString& jetSql)
{
    // One unreadable token empties the whole list, so callers treat such a text like an empty one.
    QList<JetToken> result;
    try {
        for (const JetToken& t : JetToken::tokenize(jetSql))
            if (t.kind != JetToken::Space)
                result << t;
    } catch (const DbError&) {
        result.clear();
    }
    return result;
}

bool isWord(const JetToken& t, const char* word)
{
    return t.kind == JetToken::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isName(const JetToken& t) { return t.kind == JetToken::Word || t.kind == JetToken::Bracket; }

} // namespace

QString queryPrefix(QueryType type)
{
    for (const Prefix& p : kPrefixes)
        if (p.type == type)
            return p.text;
    return {};
}

QueryType typeOfName(const QString& name)
{
    // Only the first three letters count, upper-cased. Example: "selVentes" gives "SEL", which is
    // Selection; a name shorter than three letters matches no prefix and is Normal.
    const QString start = name.left(3).toUpper();
    for (const Prefix& p : kPrefixes)
        if (start == p.text)
            return p.type;
    return QueryType::Normal;
}

bool hasReservedPrefix(const QString& label)
{
    // Unlike typeOfName, this trims first. "SYS" is tested separately because it has no type of
    // its own.
    const QString start = label.trimmed().left(3).toUpper();
    return typeOfName(start) != QueryType::Normal || start == QLatin1String("SYS");
}

// Drops exactly three characters, so "SYSx" becomes "x".
QString stripQueryPrefix(const QString& name) { return hasReservedPrefix(name) ? name.mid(3) : name; }

// Only the five listed values get a name; any other value, 0 included, reads Ordinary.
QString attributesText(int attributes)
{
    switch (attributes) {
    case 16: return QStringLiteral("Cross Tab");
    case 32: return QStringLiteral("Delete");
    case 48: return QStringLiteral("Update");
    case 64: return QStringLiteral("Append");
    case 80: return QStringLiteral("Make Table");
    default: return QStringLiteral("Ordinary");
    }
}

// Without skipParameters, a text opening with PARAMETERS is reported as Parameters. With it, the
// statement after the clause decides, and a clause that cannot be split is Unknown.
StatementKind statementKind(const QString& jetSql, bool skipParameters)
{
    QString text = jetSql;
    if (skipParameters) {
        QString clause;
        try {
            JetSqlTranslator::splitParameters(jetSql, &clause, &text);
        } catch (const DbError&) {
            return StatementKind::Unknown;
        }
    }
    const QList<JetToken> w = words(text);
    if (w.isEmpty())
        return StatementKind::Unknown;
    const JetToken& first = w.first();
    if (isWord(first, "PARAMETERS"))
        return StatementKind::Parameters;
    if (isWord(first, "SELECT") || (first.kind == JetToken::Symbol && first.text == QLatin1String("(")))
        return StatementKind::Selection;
    if (isWord(first, "INSERT") || isWord(first, "UPDATE") || isWord(first, "DELETE"))
        return StatementKind::Action;
    if (isWord(first, "CREATE") || isWord(first, "ALTER") || isWord(first, "DROP"))
        return StatementKind::Schema;
    return StatementKind::Unknown;
}

QString actionTable(const QString& jetSql)
{
    QString clause;
    QString statement = jetSql;
    try {
        JetSqlTranslator::splitParameters(jetSql, &clause, &statement);
    } catch (const DbError&) {
        return {};
    }
    const QList<JetToken> w = words(statement);
    if (w.isEmpty())
        return {};
    // The keyword searched before the table depends on the first word: UPDATE itself, INTO for
    // INSERT, and FROM otherwise, as for DELETE. The first keyword followed by a plain or
    // bracketed name wins. Example: "INSERT INTO [Ventes] SELECT ..." yields the bracket token
    // after INTO.
    const char* before = isWord(w.first(), "UPDATE") ? "UPDATE" : isWord(w.first(), "INSERT") ? "INTO" : "FROM";
    for (qsizetype i = 0; i + 1 < w.size(); ++i)
        if (isWord(w[i], before) && isName(w[i + 1]))
            return w[i + 1].text;
    return {};
}

QList<QueryType> typesOffered(const QString& jetSql)
{
    // Parameters are skipped, so a parameterised text is judged by its body. Schema and Unknown
    // statements offer no type.
    switch (statementKind(jetSql, true)) {
    case StatementKind::Action:
        return {QueryType::Normal, QueryType::Action};
    case StatementKind::Selection:
        return {QueryType::Normal, QueryType::Selection, QueryType::Filter, QueryType::Import, QueryType::Export};
    default:
        return {};
    }
}

} // namespace velarin

namespace velarin {

// A typed query may keep a label that starts with a reserved prefix: Selection with "ACTx" gives
// "SELACTx", which typeOfName still reads as Selection.
QString composeQueryName(QueryType type, const QString& label)
{
    const QString trimmed = label.trimmed();
    if (trimmed.isEmpty() || (type == QueryType::Normal && hasReservedPrefix(trimmed)))
        return {};
    return queryPrefix(type) + trimmed;
}

bool typeAllowed(QueryType type, const QString& jetSql) { return typesOffered(jetSql).contains(type); }

} // namespace velarin
