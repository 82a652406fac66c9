/*
 * Translates a Jet SQL statement into SQL for SQLite or for the server dialect. translate
 * tokenizes the text, takes the PARAMETERS clause off into a list and classifies the statement by
 * its first word. It then lets the rewriters edit the token list in a fixed order and hands the
 * result to Writer. Writer walks the tokens once and appends output pieces to a string list. A
 * stack of Level records follows each parenthesised selection, so that TOP can become a LIMIT
 * built from output already written. Declared parameters become numbered marks in their order of
 * declaration.
 */
#include "core/storage/jet/JetSqlTranslator.h"

#include "core/storage/pg/PgFunctions.h"

#include "core/storage/DbError.h"
#include "core/storage/jet/JetCollation.h"
#include "core/storage/jet/JetDateText.h"
#include "core/storage/jet/JetYesNoFields.h"
#include "core/storage/jet/JetFunctions.h"
#include "core/storage/jet/JetJoinedActions.h"
#include "core/storage/jet/JetOperators.h"
#include "core/storage/jet/JetToken.h"

#include <QSet>

namespace velarin {

namespace {

DbError syntaxError(const QString& what)
{
    return DbError(DbErr::kSqlSyntax, QStringLiteral("Erreur de syntaxe dans l'instruction SQL : %1.").arg(what));
}

QString quoteString(const QString& s)
{
    QString q = s;
    // Doubling each single quote keeps the text one literal: O'Neil becomes 'O''Neil'. The
    // tokenizer has already dropped the delimiters, so a double-quoted Jet text also comes out
    // single-quoted.
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QString quoteName(const QString& s)
{
    QString q = s;
    // An inner double quote is doubled, so a"b is written "a""b" and stays one identifier.
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Functions whose names are words of SQL (LEFT and RIGHT of joins, ASC, ISNULL,
// HOUR ...) or that count otherwise (ROUND): the program's own take other names.
const QStringList kRenamedFunctions{"LEFT", "RIGHT", "ROUND", "ASC", "ISNULL", "HOUR", "MINUTE"};

bool isWord(const JetToken& t, const char* word)
{
    return t.kind == JetToken::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Index of the next token that is not white space, from i; size when none.
qsizetype skipSpace(const QList<JetToken>& tokens, qsizetype i)
{
    while (i < tokens.size() && tokens[i].kind == JetToken::Space)
        ++i;
    return i;
}

// Called after takeParameters, so the first solid token is the statement's verb. A word INTO
// anywhere in the token list, even in a nested selection, makes a SELECT a MakeTable. A text
// holding INTO does not count, since it is a String token.
int kindOf(const QList<JetToken>& tokens)
{
    const qsizetype i = skipSpace(tokens, 0);
    if (i >= tokens.size())
        throw syntaxError(QStringLiteral("instruction vide"));
    const JetToken& t = tokens[i];
    if (isWord(t, "DELETE"))
        return QueryDef::Delete;
    if (isWord(t, "UPDATE"))
        return QueryDef::Update;
    if (isWord(t, "INSERT"))
        return QueryDef::Append;
    if (isWord(t, "CREATE") || isWord(t, "DROP") || isWord(t, "ALTER"))
        return QueryDef::Ddl;
    if (isWord(t, "SELECT") || t.text == QLatin1String("(")) {
        for (const JetToken& w : tokens)
            if (isWord(w, "INTO"))
                return QueryDef::MakeTable;
        return QueryDef::Select;
    }
    throw syntaxError(QStringLiteral("instruction inconnue « %1 »").arg(t.text));
}

// PARAMETERS name type [, name type] ... ;  (removed from tokens)
QList<QueryParameter> takeParameters(QList<JetToken>& tokens)
{
    QList<QueryParameter> params;
    qsizetype i = skipSpace(tokens, 0);
    if (i >= tokens.size() || !isWord(tokens[i], "PARAMETERS"))
        return params;
    // The clause ends at the first ";" token; without one the whole text is refused.
    qsizetype end = i + 1;
    while (end < tokens.size() && tokens[end].text != QLatin1String(";"))
        ++end;
    if (end >= tokens.size())
        throw syntaxError(QStringLiteral("clause PARAMETERS sans « ; »"));
    QueryParameter current;
    bool haveName = false;
    // After PARAMETERS or a comma, the first solid token is the name and the tokens after it are
    // joined without spaces into the type. For example, [Début] DateTime, Nom Text (50); gives
    // Début/DateTime and Nom/Text(50).
    for (qsizetype k = i + 1; k < end; ++k) {
        const JetToken& t = tokens[k];
        if (t.kind == JetToken::Space)
            continue;
        if (t.text == QLatin1String(",")) {
            if (!haveName)
                throw syntaxError(QStringLiteral("paramètre sans nom"));
            params << current;
            current = {};
            haveName = false;
        } else if (!haveName) {
            if (t.kind != JetToken::Word && t.kind != JetToken::Bracket)
                throw syntaxError(QStringLiteral("nom de paramètre attendu"));
            current.name = t.text;
            haveName = true;
        } else {
            current.type += t.text;
        }
    }
    // The last parameter has no comma after it. A name with no type is still kept, with an empty
    // type.
    if (haveName)
        params << current;
    // The clause, its ";" and any space before it are erased, so kindOf and the rewriters see the
    // statement alone.
    tokens.erase(tokens.begin(), tokens.begin() + end + 1);
    return params;
}

// One entry for the outermost statement and one for each open parenthesis. The indexes point into
// Writer's output list, so closeLevel can cut out text already written; -1 means not seen at this
// level.
struct Level {
    qsizetype start = -1; // output index of this level's SELECT
    QString top;          // the n of TOP n
    bool percent = false;
    bool inFrom = false; // a selection in FROM (server dialect)
    qsizetype fromAt = -1;  // output index of this level's FROM
    qsizetype orderAt = -1; // output index of this level's ORDER BY
};

// Keeps m_i as a member so that helpers such as top, skipDeleteTargets and the NOT LIKE case can
// consume tokens by moving it forward. The for loop in run then steps past them.
class Writer {
public:
    Writer(const QList<JetToken>& tokens, const QList<QueryParameter>& params, const JetSqlTranslator::NameMap* names,
           bool forStoring, SqlDialect dialect)
        : m_tokens(tokens), m_params(params), m_names(names), m_forStoring(forStoring),
          m_server(dialect == SqlDialect::Postgres)
    {
        // Aliases are only needed where known names are quoted in their stored spelling, which is
        // the server path.
        if (m_server)
            collectAliases();
        // A parameter written in brackets is a parameter only there: the same
        // name bare is a field (PARAMETERS [Domaine] Text; ... Idée.Domaine = [Domaine]).
        for (const JetToken& t : m_tokens)
            if (t.kind == JetToken::Bracket && parameterIndex(t.text) > 0)
                m_bracketed.insert(t.text.toCaseFolded());
    }

    QString run()
    {
        m_levels.push_back({});
        for (m_i = 0; m_i < m_tokens.size(); ++m_i)
            step(m_tokens[m_i]);
        // Each "(" pushes a level and each ")" pops one. A "(" left open leaves more than the
        // outermost level.
        if (m_levels.size() != 1)
            throw syntaxError(QStringLiteral("parenthèses non appariées"));
        // The outermost level's TOP becomes a LIMIT after everything else has been written.
        closeLevel();
        return m_out.join(QString());
    }

private:
    void step(const JetToken& t)
    {
        switch (t.kind) {
        case JetToken::Space: m_out << t.text; return;
        case JetToken::String: m_out << quoteString(t.text); return;
        case JetToken::Date:
            // When storing, a #...# holding a [ is written as 0 instead of being parsed. Otherwise
            // dateValue turns the literal into a day-count number and throws on a date it cannot
            // read.
            m_out << (m_forStoring && t.text.contains(QLatin1Char('[')) ? QStringLiteral("0") : dateValue(t.text));
            return;
        case JetToken::Bracket:
            // A bracketed name is always quoted unless it is a declared parameter.
            m_out << (parameterIndex(t.text) > 0 ? parameterMark(t.text) : quoteName(storedName(t.text)));
            return;
        case JetToken::Word: word(t); return;
        default: symbol(t); return;
        }
    }

    void word(const JetToken& t)
    {
        // A bare word is a parameter unless it follows "." (T.Domaine is a field) or the same name
        // was also written in brackets.
        if (parameterIndex(t.text) > 0 && !previousIs(".") && !m_bracketed.contains(t.text.toCaseFolded())) {
            m_out << parameterMark(t.text);
        } else if (isWord(t, "DISTINCTROW")) {
            // On one table every row is distinct already: Jet keeps them all.
            m_out << (severalTables() ? QStringLiteral("DISTINCT") : QString());
        } else if (isWord(t, "TRUE") && !m_server && comparedWithTrue()) {
            // comparedWithTrue has already turned the operator around, so x = True comes out as x
            // <> 0.
            m_out << QStringLiteral("0");
        } else if (isWord(t, "TRUE")) {
            // A field is given Jet's -1; the server compares truth values.
            m_out << (m_server && !givesFieldValue() ? QStringLiteral("TRUE") : QStringLiteral("-1"));
        } else if (isWord(t, "FALSE")) {
            m_out << (m_server && !givesFieldValue() ? QStringLiteral("FALSE") : QStringLiteral("0"));
        } else if (isWord(t, "MOD")) {
            m_out << QStringLiteral("%");
        } else if (isWord(t, "DELETE")) {
            m_out << t.text;
            // The target list between DELETE and FROM is dropped, giving DELETE FROM T.
            skipDeleteTargets();
        } else if (isWord(t, "SELECT")) {
            m_levels.back().start = m_out.size();
            m_out << t.text;
        } else if ((isWord(t, "FROM") && m_levels.back().fromAt < 0) || isWord(t, "ORDER")) {
            (isWord(t, "FROM") ? m_levels.back().fromAt : m_levels.back().orderAt) = m_out.size();
            m_out << t.text;
        } else if (isWord(t, "TOP")) {
            // top writes nothing itself; it records n and consumes the number and PERCENT.
            top();
        } else if (isWord(t, "RECURSIVE")) {
            // Not Jet SQL, and a recursive query can run without end.
            throw syntaxError(QStringLiteral("requête récursive refusée"));
        } else if (kRenamedFunctions.contains(t.text, Qt::CaseInsensitive) && nextIsOpening()) {
            // Only a call is renamed: LEFT(x, 2) becomes jet_left(x, 2), while LEFT JOIN has no
            // "(" after it and stays.
            m_out << functionName(QStringLiteral("jet_") + t.text.toLower());
        } else if (m_server && isWord(t, "INT") && nextIsOpening()) {
            // A name of a type for the server: the function takes another name.
            m_out << functionName(QStringLiteral("jet_int"));
        } else if (m_server && isWord(t, "NOT") && nextIsLike()) {
            // m_i moves onto LIKE, so the loop's increment skips it and both words become one
            // operator.
            m_i = skipSpace(m_tokens, m_i + 1);
            m_out << QStringLiteral("OPERATOR(velarin.!~~)");
        } else if (m_server && isWord(t, "LIKE")) {
            // The server's own Like has other wildcards and cares for accents.
            m_out << QStringLiteral("OPERATOR(velarin.~~)");
        } else if (m_server && isKnownName(t.text) && (!nextIsOpening() || previousIs("INTO"))) {
            m_out << quoteName(storedName(t.text));
        } else if (m_server && nextIsOpening() && !previousIs(".") && PgFunctions::isProgramFunction(t.text)) {
            m_out << functionName(t.text.toLower());
        } else if (storedName(t.text) != t.text) {
            m_out << quoteName(storedName(t.text));
        } else {
            m_out << t.text;
        }
    }

    // Looks up an AS alias first, then the name map, and otherwise returns the name as written.
    QString storedName(const QString& name) const
    {
        const QString key = name.toCaseFolded();
        if (m_aliases.contains(key))
            return m_aliases.value(key);
        if (!m_names)
            return name;
        return m_names->value(key, name);
    }

    bool isKnownName(const QString& name) const
    {
        const QString key = name.toCaseFolded();
        return m_aliases.contains(key) || (m_names && m_names->contains(key));
    }

    // Names given by AS keep the spelling of their declaration wherever they are used.
    void collectAliases()
    {
        // The last token is never checked, as an AS there has no name after it.
        for (qsizetype k = 0; k + 1 < m_tokens.size(); ++k) {
            if (!isWord(m_tokens[k], "AS"))
                continue;
            const qsizetype n = skipSpace(m_tokens, k + 1);
            if (n < m_tokens.size() && (m_tokens[n].kind == JetToken::Word || m_tokens[n].kind == JetToken::Bracket))
                m_aliases.insert(m_tokens[n].text.toCaseFolded(), m_tokens[n].text);
        }
    }

    void symbol(const JetToken& t)
    {
        if (t.text == QLatin1String("(")) {
            m_out << t.text;
            m_levels.push_back({});
            // Only a parenthesis directly after FROM or JOIN on the server is marked; aliasFollows
            // is checked for it when it closes.
            m_levels.back().inFrom = m_server && (previousIs("FROM") || previousIs("JOIN"));
        } else if (t.text == QLatin1String(")")) {
            if (m_levels.size() < 2)
                throw syntaxError(QStringLiteral("parenthèses non appariées"));
            // The inner level is closed before it is popped, so its TOP's LIMIT lands inside the
            // parentheses.
            closeLevel();
            // A name is added only for a server selection in FROM that has a SELECT and no alias
            // after it. A bare join group such as (A INNER JOIN B) has start -1 and stays unnamed.
            const bool named = !m_levels.back().inFrom || m_levels.back().start < 0 || aliasFollows();
            m_levels.pop_back();
            m_out << t.text;
            if (!named)
                m_out << QStringLiteral(" AS jet_selection%1").arg(++m_selections);
        } else if (t.text == QLatin1String(";")) {
            // The ";" itself is never written; it is accepted only as the last solid token.
            if (skipSpace(m_tokens, m_i + 1) < m_tokens.size())
                throw syntaxError(QStringLiteral("une seule instruction à la fois"));
        } else if (t.text == QLatin1String("?")) {
            // Bare ? marks are numbered after the declared parameters: with two declared, the
            // first ? becomes ?3 or $3.
            m_out << mark(m_params.size() + ++m_bareMarks);
        } else {
            m_out << t.text;
        }
    }

    // Looks back in the input tokens, not the output. It matches a word ignoring case, or a symbol
    // exactly.
    bool previousIs(const char* word) const
    {
        qsizetype k = m_i - 1;
        while (k >= 0 && m_tokens[k].kind == JetToken::Space)
            --k;
        return k >= 0 && (isWord(m_tokens[k], word)
                          || (m_tokens[k].kind == JetToken::Symbol && m_tokens[k].text == QLatin1String(word)));
    }

    // "x = True", "x <> True": a comparison is 1 for SQLite where Jet's True is
    // -1, so the comparison is written against 0 ("x <> 0", "x = 0").
    bool comparedWithTrue()
    {
        // Inside SET, x = True is an assignment and must keep "=", so only comparisons are turned
        // around.
        const bool equal = previousIs("=");
        if ((!equal && !previousIs("<>")) || inAssignment())
            return false;
        qsizetype k = m_out.size() - 1;
        while (k >= 0 && m_out[k].trimmed().isEmpty())
            --k;
        // The last non-space output piece is the operator already written, and it is replaced in
        // place: "=" becomes "<>" and "<>" becomes "=".
        m_out[k] = equal ? QStringLiteral("<>") : QStringLiteral("=");
        return true;
    }

    // Whether the token at this point is in the SET list of an UPDATE.
    bool inAssignment() const { return JetToken::inAssignment(m_tokens, m_i); }
    // Whether the token at this point is a field's new value: in the SET list
    // of an UPDATE or the VALUES of an INSERT.
    bool givesFieldValue() const { return inAssignment() || JetToken::inValues(m_tokens, m_i); }

    // Whether the FROM clause of the selection at this point names several
    // tables (a join or a list).
    bool severalTables() const
    {
        // Scans forward from DISTINCTROW at depth 0, skipping nested parentheses. A ")" that drops
        // below zero ends the current selection. A JOIN or comma in its FROM answers true, and
        // WHERE, GROUP, ORDER, HAVING or UNION ends the search.
        int depth = 0;
        bool inFrom = false;
        for (qsizetype k = m_i + 1; k < m_tokens.size(); ++k) {
            const JetToken& t = m_tokens[k];
            if (t.text == QLatin1String("(") && t.kind == JetToken::Symbol)
                ++depth;
            else if (t.text == QLatin1String(")") && t.kind == JetToken::Symbol && --depth < 0)
                break;
            if (depth > 0)
                continue;
            if (isWord(t, "FROM"))
                inFrom = true;
            else if (inFrom && (isWord(t, "WHERE") || isWord(t, "GROUP") || isWord(t, "ORDER") || isWord(t, "HAVING")
                                || isWord(t, "UNION")))
                break;
            else if (inFrom && (isWord(t, "JOIN") || (t.kind == JetToken::Symbol && t.text == QLatin1String(","))))
                return true;
        }
        return false;
    }

    // A selection in FROM needs a name on the server.
    bool aliasFollows() const
    {
        static const QStringList kClauses{"WHERE", "ORDER", "GROUP", "HAVING", "UNION", "INNER", "LEFT", "RIGHT",
                                          "JOIN", "ON", "FULL", "CROSS", "OUTER", "LIMIT", "EXCEPT", "INTERSECT"};
        const qsizetype k = skipSpace(m_tokens, m_i + 1);
        if (k >= m_tokens.size())
            return false;
        const JetToken& t = m_tokens[k];
        // A [name] or any word outside the clause list counts as an alias. AS x also counts, since
        // AS is not in the list.
        return t.kind == JetToken::Bracket || (t.kind == JetToken::Word && !kClauses.contains(t.text, Qt::CaseInsensitive));
    }

    // The program's functions are called by their schema on the server, so
    // that no function of the same name put elsewhere by a member stands in.
    QString functionName(const QString& name) const
    {
        return m_server ? PgFunctions::kSchema + QLatin1Char('.') + name : name;
    }

    bool nextIsLike() const
    {
        const qsizetype k = skipSpace(m_tokens, m_i + 1);
        return k < m_tokens.size() && isWord(m_tokens[k], "LIKE");
    }

    bool nextIsOpening() const
    {
        const qsizetype k = skipSpace(m_tokens, m_i + 1);
        return k < m_tokens.size() && m_tokens[k].text == QLatin1String("(");
    }

    // DELETE * FROM, DELETE Table.* FROM: the target list goes.
    void skipDeleteTargets()
    {
        // If FROM directly follows DELETE, or no FROM follows at all, nothing is skipped.
        // Otherwise m_i stops just before FROM, so the loop's increment writes FROM next.
        qsizetype k = skipSpace(m_tokens, m_i + 1);
        qsizetype fromAt = k;
        while (fromAt < m_tokens.size() && !isWord(m_tokens[fromAt], "FROM"))
            ++fromAt;
        if (fromAt < m_tokens.size() && fromAt > k) {
            m_out << QStringLiteral(" ");
            m_i = fromAt - 1;
        }
    }

    void top()
    {
        qsizetype k = skipSpace(m_tokens, m_i + 1);
        // Only a Number token is accepted: TOP [n] or TOP x is refused.
        if (k >= m_tokens.size() || m_tokens[k].kind != JetToken::Number)
            throw syntaxError(QStringLiteral("nombre attendu après TOP"));
        Level& level = m_levels.back();
        level.top = m_tokens[k].text;
        m_i = k;
        const qsizetype p = skipSpace(m_tokens, k + 1);
        if (p < m_tokens.size() && isWord(m_tokens[p], "PERCENT")) {
            level.percent = true;
            m_i = p;
        }
    }

    void closeLevel()
    {
        const Level& level = m_levels.back();
        // A level without TOP adds nothing.
        if (level.top.isEmpty())
            return;
        if (level.start < 0)
            throw syntaxError(QStringLiteral("TOP hors d'une sélection"));
        if (!level.percent) {
            m_out << QStringLiteral(" LIMIT ") + topRows(level);
            return;
        }
        // The whole selection written so far at this level is repeated as a subquery to count its
        // rows. For TOP 25 PERCENT of 10 rows, the share is 2.5: the server takes ceil as 3, and
        // SQLite takes CAST as 2 plus (2.5 > 2) = 1, giving 3.
        const QString select = m_out.mid(level.start).join(QString());
        // At least the given share of the rows, rounded up.
        const QString share = QStringLiteral("(count(*) * %1 / 100.0)").arg(level.top);
        if (m_server) {
            m_out << QStringLiteral(" LIMIT (SELECT CAST(ceil(%1) AS bigint) FROM (%2) AS jet_share)").arg(share, select);
            return;
        }
        m_out << QStringLiteral(" LIMIT (SELECT CAST(%1 AS INTEGER) + (%1 > CAST(%1 AS INTEGER)) FROM (%2))")
                     .arg(share, select);
    }

    // TOP n keeps the rows tied with the last of the n in the order asked:
    // as many rows as rank n or better.
    QString topRows(const Level& level) const
    {
        // Without an ORDER BY after the FROM, the limit is plain n.
        if (level.orderAt < level.fromAt || level.fromAt < level.start)
            return level.top;
        const QString order = m_out.mid(level.orderAt).join(QString());
        const QString rows = m_out.mid(level.fromAt, level.orderAt - level.fromAt).join(QString());
        // RANK counts ties. For TOP 2 over 5, 7, 7 in ascending order, the ranks are 1, 2, 2, so
        // three rows have rank 2 or better and LIMIT 3 keeps them all.
        return QStringLiteral("(SELECT count(*) FROM (SELECT RANK() OVER (%1) AS jet_rank %2) AS jet_top "
                              "WHERE jet_rank <= %3)")
            .arg(order, rows, level.top);
    }

    // Numbering starts at 1 in declaration order, so 0 means no parameter. Names compare ignoring
    // case, and the first of two equal names wins.
    qsizetype parameterIndex(const QString& name) const
    {
        for (qsizetype k = 0; k < m_params.size(); ++k)
            if (m_params[k].name.compare(name, Qt::CaseInsensitive) == 0)
                return k + 1;
        return 0;
    }

    QString parameterMark(const QString& name) const { return mark(parameterIndex(name)); }
    QString mark(qsizetype number) const
    {
        return (m_server ? QStringLiteral("$%1") : QStringLiteral("?%1")).arg(number);
    }

    static QString dateValue(const QString& text)
    {
        const auto d = JetFunctions::parseLiteralDate(text);
        if (!d)
            throw syntaxError(QStringLiteral("date incorrecte #%1#").arg(text));
        // Seventeen significant digits let the double be read back unchanged.
        return QString::number(*d, 'g', 17);
    }

    const QList<JetToken>& m_tokens;
    const QList<QueryParameter>& m_params;
    const JetSqlTranslator::NameMap* m_names;
    QStringList m_out;
    QList<Level> m_levels;
    qsizetype m_i = 0;
    int m_bareMarks = 0;
    int m_selections = 0;
    bool m_forStoring = false;
    bool m_server = false;
    QHash<QString, QString> m_aliases; // by case-folded name
    QSet<QString> m_bracketed;         // parameters written in brackets, case-folded
};

} // namespace

JetTranslation JetSqlTranslator::translate(const QString& jetSql, const NameMap* names, bool forStoring,
                                           SqlDialect dialect, const FieldKinds* fields)
{
    // Each rewriter edits the token list before Writer sees it, so the order of these calls is the
    // order in which their changes apply.
    QList<JetToken> tokens = JetToken::tokenize(jetSql);
    JetTranslation result;
    result.parameters = takeParameters(tokens);
    // Throws on an empty statement or an unknown first word.
    result.kind = kindOf(tokens);
    // Without fields, the date, collation and yes/no rewrites are skipped.
    if (fields)
        JetDateText::rewrite(tokens, result.parameters, *fields);
    JetOperators::rewrite(tokens, dialect);
    JetJoinedActions::rewrite(tokens, dialect);
    if (fields && dialect == SqlDialect::Sqlite)
        JetCollation::rewrite(tokens, result.parameters, *fields);
    if (fields && dialect == SqlDialect::Postgres)
        JetYesNoFields::rewrite(tokens, result.parameters, *fields);
    // trimmed removes leading and trailing spaces, including those left where the PARAMETERS
    // clause was erased.
    result.sql = Writer(tokens, result.parameters, names, forStoring, dialect).run().trimmed();
    return result;
}

void JetSqlTranslator::splitParameters(const QString& jetSql, QString* clause, QString* statement)
{
    const QList<JetToken> tokens = JetToken::tokenize(jetSql);
    const qsizetype i = skipSpace(tokens, 0);
    // Without a PARAMETERS clause, clause stays empty and statement is the whole text.
    clause->clear();
    *statement = jetSql;
    if (i >= tokens.size() || !isWord(tokens[i], "PARAMETERS"))
        return;
    qsizetype offset = 0;
    // sourceLength counts delimiters, so the cut falls exactly after the ";" in the original text.
    // If no ";" is found, clause is the whole text and statement is empty.
    for (const JetToken& t : tokens) {
        offset += t.sourceLength;
        if (t.text == QLatin1String(";") && t.kind == JetToken::Symbol)
            break;
    }
    *clause = jetSql.left(offset);
    *statement = jetSql.mid(offset);
}

} // namespace velarin
