// The statement of the query builder.
#include "core/sql/QueryBuilder.h"

#include "core/storage/jet/JetToken.h"

namespace velarin {

namespace {

// The words of the criteria: runs of tokens between spaces.  An And outside
// values, names and parentheses (and not the one of a Between) starts a group.
struct CriteriaWords {
    QStringList words;
    QList<bool> groupStarts; // true for an And that separates groups
};

// Splits the text into words at space tokens, copying each token's source text unchanged so quotes
// and brackets stay in place, while `depth` counts parentheses. An And at depth 0 that starts a
// word becomes a separator, unless a Between at depth 0 is still waiting for its And. Example: "a
// Between 1 And 5 And b=2" gives the words "a", "Between", "1", "And", "5", the separator "And",
// then "b=2".
CriteriaWords criteriaWords(const QString& text)
{
    CriteriaWords out;
    QString word;
    int depth = 0;
    bool inBetween = false;
    qsizetype at = 0;
    // Empty words are never pushed, so runs of spaces add nothing.
    const auto endWord = [&](bool separator) {
        if (!word.isEmpty() || separator) {
            out.words << word;
            out.groupStarts << separator;
        }
        word.clear();
    };
    for (const JetToken& t : JetToken::tokenize(text)) {
        const QString source = text.mid(at, t.sourceLength);
        at += t.sourceLength;
        if (t.kind == JetToken::Space) {
            endWord(false);
            continue;
        }
        const QString upper = t.text.toUpper();
        if (t.kind == JetToken::Symbol)
            depth += source == QLatin1String("(") ? 1 : (source == QLatin1String(")") ? -1 : 0);
        if (t.kind == JetToken::Word && depth == 0 && upper == QLatin1String("BETWEEN"))
            inBetween = true;
        // `word.isEmpty()` means only an And that stands after a space, or at the start, can
        // separate groups.
        if (t.kind == JetToken::Word && depth == 0 && upper == QLatin1String("AND") && word.isEmpty()) {
            if (inBetween) {
                inBetween = false;
            } else {
                out.words << source;
                out.groupStarts << true;
                continue;
            }
        }
        word += source;
    }
    endWord(false);
    return out;
}

QString joined(const QStringList& parts) { return parts.join(QLatin1Char(',')); }

} // namespace

// A CR becomes a space and an LF is removed, so a CRLF break counts as one space. Trace for
// "A=1\r\nAnd B=2": the text becomes "A=1 And B=2", the words are "A=1", the separator "And" and
// "B=2", and the result is " Where (A=1 ) And (B=2 )". An error from the tokenizer reaches the
// caller.
QString QueryBuilder::criteriaClause(const QString& criteria)
{
    QString text = criteria;
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.remove(QLatin1Char('\n'));
    text = text.trimmed();
    if (text.isEmpty())
        return {};
    const CriteriaWords w = criteriaWords(text);
    QString clause = QStringLiteral("(");
    for (qsizetype i = 0; i < w.words.size(); ++i) {
        if (!w.groupStarts[i])
            clause += w.words[i] + QLatin1Char(' ');
        else if (clause != QLatin1String("(")) // an And before any condition is dropped
            clause += QStringLiteral(") ") + w.words[i] + QStringLiteral(" (");
    }
    return QStringLiteral(" Where ") + clause + QLatin1Char(')');
}

// Clauses are added in a fixed order: criteria, then joins, then Group By, then Order By. Join
// conditions open the Where clause when there are no criteria, and are joined to the criteria with
// And when there are. Field entries are used as given, while table names go through quoteName.
QString QueryBuilder::statement(const BuilderChoice& choice)
{
    QString clauses = criteriaClause(choice.criteria);
    if (!choice.joins.isEmpty())
        clauses += (clauses.isEmpty() ? QStringLiteral(" Where ") : QStringLiteral(" And "))
                   + choice.joins.join(QStringLiteral(" And "));
    if (!choice.groupBy.isEmpty())
        clauses += QStringLiteral(" Group By ") + choice.groupBy;
    if (!choice.orderBy.isEmpty())
        clauses += QStringLiteral(" Order By ") + choice.orderBy + (choice.descending ? QStringLiteral(" Desc ") : QString());

    QStringList fields = choice.fields;
    // With no field chosen, each table gives "table.*". With no table either, the list stays empty
    // and "*" is written. Example: table Clients, top "10" and percent give "Select  TOP 10
    // PERCENT Clients.* From Clients".
    if (fields.isEmpty()) {
        for (const QString& table : choice.tables)
            fields << quoteName(table) + QStringLiteral(".*");
    }
    QStringList tables;
    for (const QString& table : choice.tables)
        tables << quoteName(table);
    QString head = QStringLiteral("Select ");
    if (!choice.top.trimmed().isEmpty())
        head += QStringLiteral(" TOP ") + choice.top.trimmed() + QLatin1Char(' ')
                + (choice.percent ? QStringLiteral(" PERCENT ") : QString());
    return head + (fields.isEmpty() ? QStringLiteral("*") : joined(fields)) + QStringLiteral(" From ")
           + joined(tables) + clauses;
}

} // namespace velarin
