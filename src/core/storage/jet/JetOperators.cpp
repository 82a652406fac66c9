#include "core/storage/jet/JetOperators.h"

#include "core/storage/DbError.h"
#include "core/storage/jet/JetSqlTranslator.h"

namespace velarin::JetOperators {

namespace {

using Tokens = QList<JetToken>;

DbError missingOperand(const QString& op)
{
    return DbError(DbErr::kSqlSyntax,
                   QStringLiteral("Erreur de syntaxe dans l'instruction SQL : opérande manquant pour « %1 ».").arg(op));
}

bool isSymbol(const JetToken& t, const char* s) { return t.kind == JetToken::Symbol && t.text == QLatin1String(s); }
bool isName(const JetToken& t) { return t.kind == JetToken::Word || t.kind == JetToken::Bracket; }

// The words that end the operand of & on either side.
bool isClauseWord(const JetToken& t)
{
    static const QStringList kWords{
        "SELECT", "DISTINCT", "DISTINCTROW", "TOP",  "PERCENT", "FROM",  "WHERE", "AND",   "OR",     "NOT",
        "ON",     "HAVING",   "SET",         "BY",   "ORDER",   "GROUP", "AS",    "IS",    "LIKE",   "BETWEEN",
        "IN",     "THEN",     "ELSE",        "WHEN", "CASE",    "END",   "VALUES", "UNION", "INTO",  "JOIN",
        "INNER",  "OUTER",    "ASC",         "DESC", "EXISTS",  "XOR",   "EQV",   "IMP",   "ESCAPE", "ALL"};
    return t.kind == JetToken::Word && kWords.contains(t.text, Qt::CaseInsensitive);
}

bool endsOperand(const JetToken& t)
{
    static const QStringList kSymbols{",", "=", "<", ">", "<=", ">=", "<>", "!=", "==", ";", "&"};
    return isClauseWord(t) || (t.kind == JetToken::Symbol && kSymbols.contains(t.text));
}

qsizetype nextSolid(const Tokens& t, qsizetype i)
{
    while (i < t.size() && t[i].kind == JetToken::Space)
        ++i;
    return i;
}

qsizetype previousSolid(const Tokens& t, qsizetype i)
{
    while (i >= 0 && t[i].kind == JetToken::Space)
        --i;
    return i;
}

// The index of the parenthesis that closes the one at i (or opens the one at i, backwards).
qsizetype matching(const Tokens& t, qsizetype i, int step)
{
    int depth = 0;
    for (qsizetype k = i; k >= 0 && k < t.size(); k += step) {
        if (isSymbol(t[k], "("))
            depth += step;
        else if (isSymbol(t[k], ")"))
            depth -= step;
        if (depth == 0)
            return k;
    }
    throw DbError(DbErr::kSqlSyntax, QStringLiteral("Erreur de syntaxe dans l'instruction SQL : parenthèses non appariées."));
}

// The last token of the operand that begins at i: a value, a (qualified) name,
// a call or a parenthesised expression, after a sign.
qsizetype primaryEnd(const Tokens& t, qsizetype i, const QString& op)
{
    if (i < t.size() && (isSymbol(t[i], "-") || isSymbol(t[i], "+")))
        i = nextSolid(t, i + 1);
    if (i >= t.size() || endsOperand(t[i]) || isSymbol(t[i], ")"))
        throw missingOperand(op);
    if (isSymbol(t[i], "("))
        return matching(t, i, 1);
    qsizetype end = i;
    while (isName(t[end])) {
        const qsizetype n = nextSolid(t, end + 1);
        if (n < t.size() && isSymbol(t[n], "(") && t[end].kind == JetToken::Word)
            return matching(t, n, 1);
        const qsizetype member = n < t.size() && isSymbol(t[n], ".") ? nextSolid(t, n + 1) : t.size();
        if (member >= t.size() || !isName(t[member]))
            break;
        end = member;
    }
    return end;
}

// The first token of the operand that ends at i.
qsizetype primaryStart(const Tokens& t, qsizetype i, const QString& op)
{
    if (i < 0 || endsOperand(t[i]) || isSymbol(t[i], "("))
        throw missingOperand(op);
    if (isSymbol(t[i], ")")) {
        i = matching(t, i, -1);
        const qsizetype name = previousSolid(t, i - 1);
        return name >= 0 && t[name].kind == JetToken::Word && !isClauseWord(t[name]) ? name : i;
    }
    for (qsizetype dot = previousSolid(t, i - 1); dot > 0 && isSymbol(t[dot], ".");
         dot = previousSolid(t, i - 1)) {
        const qsizetype before = previousSolid(t, dot - 1);
        if (before < 0 || !isName(t[before]))
            break;
        i = before;
    }
    return i;
}

// The n of TOP n.
bool afterTop(const Tokens& t, qsizetype k)
{
    const qsizetype before = previousSolid(t, k - 1);
    return t[k].kind == JetToken::Number && before >= 0 && t[before].kind == JetToken::Word
           && t[before].text.compare(QLatin1String("TOP"), Qt::CaseInsensitive) == 0;
}

// The operands of & reach as far as the words and signs that bind more loosely.
qsizetype concatStart(const Tokens& t, qsizetype op)
{
    qsizetype start = op;
    for (qsizetype k = op - 1; k >= 0; --k) {
        if (t[k].kind == JetToken::Space)
            continue;
        if (isSymbol(t[k], ")")) {
            k = matching(t, k, -1);
        } else if (isSymbol(t[k], "(") || endsOperand(t[k]) || afterTop(t, k)) {
            break;
        }
        start = k;
    }
    if (start == op)
        throw missingOperand(t[op].text);
    return start;
}

// Whether a token ends an operand: a plus or minus after it is binary.
bool endsValue(const JetToken& t)
{
    return (t.kind != JetToken::Symbol && t.kind != JetToken::Space && !isClauseWord(t)) || isSymbol(t, ")");
}

// The last token of the right operand of the operator at op: it reaches the
// words and signs that bind more loosely; in a sum, the next binary + or -
// (sums are read left to right).
qsizetype rightOperandEnd(const Tokens& t, qsizetype op, bool sum)
{
    qsizetype end = op;
    for (qsizetype k = op + 1; k < t.size(); ++k) {
        if (t[k].kind == JetToken::Space)
            continue;
        if (isSymbol(t[k], "(")) {
            k = matching(t, k, 1);
        } else if (isSymbol(t[k], ")") || endsOperand(t[k])
                   || (sum && (isSymbol(t[k], "+") || isSymbol(t[k], "-")) && end > op && endsValue(t[end]))) {
            break;
        }
        end = k;
    }
    if (end == op)
        throw missingOperand(t[op].text);
    return end;
}

qsizetype concatEnd(const Tokens& t, qsizetype op) { return rightOperandEnd(t, op, false); }
qsizetype sumEnd(const Tokens& t, qsizetype op) { return rightOperandEnd(t, op, true); }

// A + with no value before it is a sign.
bool isBinaryPlus(const Tokens& t, qsizetype op)
{
    const qsizetype before = previousSolid(t, op - 1);
    return before >= 0 && endsValue(t[before]);
}

// An operand, or CAST((operand) AS text) for a function of two texts.
Tokens operand(const Tokens& tokens, bool asText)
{
    if (!asText)
        return tokens;
    Tokens cast{{JetToken::Word, QStringLiteral("CAST"), 0}, {JetToken::Symbol, QStringLiteral("("), 0},
                {JetToken::Symbol, QStringLiteral("("), 0}};
    cast.append(tokens);
    cast.append({{JetToken::Symbol, QStringLiteral(")"), 0}, {JetToken::Space, QStringLiteral(" "), 0},
                 {JetToken::Word, QStringLiteral("AS"), 0}, {JetToken::Space, QStringLiteral(" "), 0},
                 {JetToken::Word, QStringLiteral("text"), 0}, {JetToken::Symbol, QStringLiteral(")"), 0}});
    return cast;
}

// Tokens [first, last] around the operator at op become name(left, right).
void makeCall(Tokens& t, qsizetype first, qsizetype op, qsizetype last, const QString& name, bool asText)
{
    Tokens call{{JetToken::Word, name, 0}, {JetToken::Symbol, QStringLiteral("("), 0}};
    call.append(operand(t.mid(first, op - first), asText));
    call.append({JetToken::Symbol, QStringLiteral(","), 0});
    call.append(operand(t.mid(op + 1, last - op), asText));
    call.append({JetToken::Symbol, QStringLiteral(")"), 0});
    t.remove(first, last - first + 1);
    for (qsizetype k = 0; k < call.size(); ++k)
        t.insert(first + k, call[k]);
}

// Rewrites each operator op, left to right, with its operands found by the given rules.
template <typename Start, typename End>
void rewriteEach(Tokens& t, const char* op, const QString& name, Start start, End end, bool asText = false)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isSymbol(t[i], op) || (isSymbol(t[i], "+") && !isBinaryPlus(t, i)))
            continue;
        const qsizetype first = start(t, i);
        const qsizetype last = end(t, i);
        makeCall(t, first, i, last, name, asText);
        i = first;
    }
}

void dropDollars(Tokens& t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        const qsizetype n = nextSolid(t, i + 1);
        if (t[i].kind == JetToken::Word && t[i].text.size() > 1 && t[i].text.endsWith(QLatin1Char('$'))
            && n < t.size() && isSymbol(t[n], "("))
            t[i].text.chop(1);
    }
}

} // namespace

void rewrite(Tokens& tokens, SqlDialect dialect)
{
    const bool server = dialect == SqlDialect::Postgres;
    dropDollars(tokens);
    const auto primaryBefore = [](const Tokens& t, qsizetype op) {
        return primaryStart(t, previousSolid(t, op - 1), t[op].text);
    };
    const auto primaryAfter = [](const Tokens& t, qsizetype op) { return primaryEnd(t, nextSolid(t, op + 1), t[op].text); };
    rewriteEach(tokens, "^", server ? QStringLiteral("pg_catalog.power") : QStringLiteral("jet_power"), primaryBefore, primaryAfter);
    rewriteEach(tokens, "\\", QStringLiteral("jet_intdiv"), primaryBefore, primaryAfter);
    // + adds numbers and joins two texts; it binds more tightly than &.
    rewriteEach(tokens, "+", QStringLiteral("jet_add"), concatStart, sumEnd);
    // On the server, of two texts: Null & Null stays Null.
    rewriteEach(tokens, "&", QStringLiteral("jet_concat"), concatStart, concatEnd, server);
}

} // namespace velarin::JetOperators
