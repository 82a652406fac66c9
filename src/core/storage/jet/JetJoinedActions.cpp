/*
 * Rewrites Jet's UPDATE and DELETE through an inner join in place, on the token list: each rewrite
 * copies the solid tokens, finds clause keywords at depth 0, then rebuilds the whole list with
 * spaced, so the original spacing is lost. A statement of any other shape is left as it is.
 */
#include "core/storage/jet/JetJoinedActions.h"

#include "core/storage/jet/JetSqlTranslator.h"

namespace velarin::JetJoinedActions {

namespace {

using Tokens = QList<JetToken>;

bool isWord(const JetToken& t, const char* w)
{
    return t.kind == JetToken::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}
bool isSymbol(const JetToken& t, const char* s) { return t.kind == JetToken::Symbol && t.text == QLatin1String(s); }
bool isName(const JetToken& t) { return t.kind == JetToken::Word || t.kind == JetToken::Bracket; }

JetToken word(const QString& w) { return {JetToken::Word, w, 0}; }
JetToken symbol(const QString& s) { return {JetToken::Symbol, s, 0}; }
JetToken space() { return {JetToken::Space, QStringLiteral(" "), 0}; }

// The index of the first word w at depth 0 from i; size when none.
qsizetype find(const Tokens& t, qsizetype i, const char* w)
{
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (isSymbol(t[i], "("))
            ++depth;
        else if (isSymbol(t[i], ")"))
            --depth;
        else if (depth == 0 && isWord(t[i], w))
            return i;
    }
    return t.size();
}

// The solid tokens, without spaces, from..to (excluded).
Tokens solid(const Tokens& t, qsizetype from, qsizetype to)
{
    Tokens out;
    for (qsizetype i = from; i < to && i < t.size(); ++i)
        if (t[i].kind != JetToken::Space)
            out << t[i];
    return out;
}

// Tokens with a space between each.
Tokens spaced(std::initializer_list<Tokens> parts)
{
    Tokens out;
    for (const Tokens& p : parts)
        for (const JetToken& t : p) {
            if (!out.isEmpty())
                out << space();
            out << t;
        }
    return out;
}

// SET A.x = e, B.y = f: the targets lose the name of their table.
Tokens assignments(const Tokens& set)
{
    Tokens out;
    bool target = true;
    int depth = 0;
    for (qsizetype i = 0; i < set.size(); ++i) {
        if (isSymbol(set[i], "("))
            ++depth;
        else if (isSymbol(set[i], ")"))
            --depth;
        if (target && i + 2 < set.size() && isName(set[i]) && isSymbol(set[i + 1], ".")) {
            ++i;
            continue;
        }
        if (depth == 0 && isSymbol(set[i], "="))
            target = false;
        else if (depth == 0 && isSymbol(set[i], ","))
            target = true;
        out << set[i];
    }
    return out;
}

void rewriteUpdate(Tokens& t)
{
    const Tokens s = solid(t, 0, t.size());
    // UPDATE A INNER JOIN B ON c ... SET ...
    if (s.size() < 7 || !isWord(s[0], "UPDATE") || !isWord(s[2], "INNER") || !isWord(s[3], "JOIN"))
        return;
    const qsizetype on = find(s, 4, "ON");
    const qsizetype set = find(s, on, "SET");
    if (on >= s.size() || set >= s.size())
        return;
    const qsizetype where = find(s, set, "WHERE");
    // The ON clause becomes the WHERE, in parentheses so an OR inside it keeps its scope beside
    // the AND of an existing WHERE.
    Tokens condition = Tokens{symbol("(")} + s.mid(on + 1, set - on - 1) + Tokens{symbol(")")};
    if (where < s.size())
        condition += Tokens{word("AND"), symbol("(")} + s.mid(where + 1) + Tokens{symbol(")")};
    // Without a WHERE, where equals s.size(), so the SET list runs to the end. The tokens from
    // index 4 up to ON are the joined table, which becomes the FROM.
    t = spaced({{s[0], s[1], word("SET")}, assignments(s.mid(set + 1, where - set - 1)), {word("FROM")},
                s.mid(4, on - 4), {word("WHERE")}, condition});
}

void rewriteDelete(Tokens& t, const QString& rowName)
{
    const Tokens s = solid(t, 0, t.size());
    if (s.isEmpty() || !isWord(s[0], "DELETE"))
        return;
    const qsizetype from = find(s, 1, "FROM");
    // With no FROM, from is size, so find also returns size and the statement stays unchanged; a
    // FROM as the last token has no table to take.
    if (find(s, from, "JOIN") >= s.size() || from + 1 >= s.size())
        return;
    // DELETE A.* FROM ...: the table A; DELETE * FROM A ...: the first table.
    const JetToken target = from >= 3 && isName(s[1]) && isSymbol(s[2], ".") ? s[1] : s[from + 1];
    // The subquery keeps the whole FROM ... JOIN ... WHERE tail and selects the target's row
    // identifier.
    t = spaced({{word("DELETE"), word("FROM"), target, word("WHERE"), word(rowName), word("IN"), symbol("("),
                 word("SELECT"), target, symbol("."), word(rowName)},
                s.mid(from), {symbol(")")}});
}

} // namespace

void rewrite(Tokens& tokens, SqlDialect dialect)
{
    rewriteUpdate(tokens);
    // rowid on SQLite, ctid for the Postgres dialect.
    rewriteDelete(tokens, dialect == SqlDialect::Postgres ? QStringLiteral("ctid") : QStringLiteral("rowid"));
}

} // namespace velarin::JetJoinedActions
