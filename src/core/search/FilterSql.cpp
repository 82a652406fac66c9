#include "core/search/FilterSql.h"

#include "core/shell/ErrorReporter.h"
#include "core/shell/TextUtils.h"
#include "core/shell/UpperCase.h"

#include <QRegularExpression>

namespace velarin {

namespace {

QString trimTrailing(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

// A name comparable with the words of a FROM list: capitals, without brackets.
QString nameKey(const QString& name) { return upperCase(unbracket(name)); }

bool listHolds(const QString& tables, const QString& name)
{
    const QStringList words = tables.split(QRegularExpression(QStringLiteral("[ ,]")), Qt::SkipEmptyParts);
    for (const QString& w : words) {
        if (nameKey(w) == nameKey(name))
            return true;
    }
    return false;
}

// The words of the clause directly followed by ".", in order, each once; the
// whole clause is scanned.  Only a word that begins like a name counts: not a
// number ("35065.5") nor a quoted text ('A.B').
QStringList tableNames(const QString& clause)
{
    static const QString separators = QStringLiteral("(). ");
    QStringList names;
    QString rest = clause;
    for (QString word = nextToken(rest, rest, separators); !word.isEmpty(); word = nextToken(rest, rest, separators)) {
        const QChar first = word[0];
        const bool name = first.isLetter() || first == QLatin1Char('_') || first == QLatin1Char('[');
        if (!rest.startsWith(QLatin1Char('.')) || !name)
            continue;
        if (!names.contains(word))
            names << word;
    }
    return names;
}

bool isNameChar(const QString& text, qsizetype i)
{
    return i >= 0 && i < text.size() && (text[i].isLetterOrNumber() || text[i] == QLatin1Char('_'));
}

// Whether the `length` characters at `i` stand as a word of their own (a
// keyword of one sign, such as ";", always does).
bool isWordAt(const QString& text, qsizetype i, qsizetype length)
{
    return length == 1 || (!isNameChar(text, i - 1) && !isNameChar(text, i + length));
}

// The position of the keyword `word` (in capitals) in the statement `sql` at
// or after `from`, as a word of the statement itself: neither inside quoted
// text or a bracketed name, nor inside parentheses opened after `from`.
// -1 when none.
qsizetype findKeyword(const QString& sql, QLatin1StringView word, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = qMax<qsizetype>(0, from); i >= 0 && i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            i = sql.indexOf(c, i + 1); // a doubled quote closes and opens again
        else if (c == QLatin1Char('['))
            i = sql.indexOf(QLatin1Char(']'), i + 1);
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth <= 0 && QStringView(sql).mid(i).startsWith(word) && isWordAt(sql, i, word.size()))
            return i;
    }
    return -1;
}

void addJoin(QString& joins, const QString& join)
{
    if (!joins.contains(join))
        joins += join;
}

} // namespace

QString FilterSql::extractWhereCondition(const QString& sql, ErrorReporter& errors)
{
    const QString text = sql.trimmed();
    const qsizetype where = findKeyword(text, QLatin1String("WHERE"), 0);
    if (where < 0) {
        errors.reportError(kNoWhereClauseMessage, true);
        return {};
    }
    const qsizetype start = where + 5;
    qsizetype end = -1;
    for (const char* word : {"ORDER", "GROUP"}) {
        const qsizetype at = findKeyword(text, QLatin1String(word), start);
        if (at >= 0 && (end < 0 || at < end))
            end = at;
    }
    if (end < 0)
        end = findKeyword(text, QLatin1String(";"), start);
    if (end < 0)
        end = text.size();
    return trimTrailing(text.mid(start, end - start));
}

QString FilterSql::insertFilter(const QString& query, const QString& clause, const SearchTables& t)
{
    const qsizetype from = findKeyword(query, QLatin1String("FROM"), 0);
    const qsizetype where = findKeyword(query, QLatin1String("WHERE"), 0);
    if (clause.isEmpty() || from < 1 || where <= from + 4)
        return query;
    QString tables = query.mid(from + 4, where - from - 4).trimmed();
    QString joins;
    for (const QString& name : tableNames(clause)) {
        if (listHolds(tables, name))
            continue;
        tables += QLatin1Char(',') + name;
        const bool idea = nameKey(name) == nameKey(t.ideas);
        // The joins, whichever of the two tables came first into the list.
        if ((idea && listHolds(tables, t.keys)) || (nameKey(name) == nameKey(t.keys) && listHolds(tables, t.ideas)))
            addJoin(joins, QStringLiteral(" AND ") + t.keys + QStringLiteral(".Cluq = ") + t.ideas + QStringLiteral(".Cluq "));
        if ((idea && listHolds(tables, t.references))
            || (nameKey(name) == nameKey(t.references) && listHolds(tables, t.ideas)))
            addJoin(joins, QStringLiteral(" AND ") + t.references + QStringLiteral(".DocRef = ") + t.ideas
                               + QStringLiteral(".DocRef "));
    }
    qsizetype group = findKeyword(query, QLatin1String("GROUP"), where);
    if (group < 0)
        group = query.size();
    return query.left(from) + QStringLiteral(" FROM ") + tables + QLatin1Char(' ') + query.mid(where, group - where)
           + joins + clause + query.mid(group);
}

} // namespace velarin
