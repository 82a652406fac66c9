/*
 * Rewrites a tokenized Jet query in place so that text comparisons, groupings, orderings and
 * DISTINCT lists carry SQLite collations. rewrite builds a Rewriter over the tokens, the declared
 * parameters and the field kinds. run first numbers the bare ? marks, then walks the tokens from
 * last to first, and the handler for a comparison sign, IN or BETWEEN, GROUP BY, ORDER BY or
 * SELECT DISTINCT inserts COLLATE clauses or replaces a whole condition. Walking downwards means
 * the earlier tokens, still to be visited, keep their indexes when a handler inserts further on.
 * JetFieldNames, built over the same tokens, tells which tokens form field or parameter names and
 * their types.
 */
#include "core/storage/jet/JetCollation.h"


namespace velarin::JetCollation {

namespace {

using Tokens = QList<JetToken>;

JetToken word(const QString& w) { return {JetToken::Word, w, 0}; }
JetToken symbol(const char* s) { return {JetToken::Symbol, QString::fromLatin1(s), 0}; }
JetToken space() { return {JetToken::Space, QStringLiteral(" "), 0}; }

// Each clause starts with a space so it can be inserted right after an operand, turning Titre into
// Titre COLLATE FRANCAIS.
Tokens collated(const char* collation) { return {space(), word(QStringLiteral("COLLATE")), space(), word(QString::fromLatin1(collation))}; }

bool isComparison(const JetToken& t)
{
    static const QStringList kSigns{"=", "<>", "<", ">", "<=", ">=", "!="};
    return t.kind == JetToken::Symbol && kSigns.contains(t.text);
}

// Words that an operand cannot run over.
bool isBoundaryWord(const JetToken& t)
{
    static const QStringList kWords{"WHERE", "AND", "OR",   "NOT",  "ON",    "HAVING", "WHEN",  "THEN", "ELSE",
                                    "END",   "SELECT", "ORDER", "GROUP", "UNION", "FROM", "LIMIT", "XOR"};
    return t.kind == JetToken::Word && kWords.contains(t.text, Qt::CaseInsensitive);
}

bool isBoundary(const Tokens& t, qsizetype k)
{
    // Places before the first or past the last token count as boundaries, so a condition at either
    // end of the query stands alone.
    return k < 0 || k >= t.size() || t[k].isSymbol("(") || t[k].isSymbol(")") || t[k].isSymbol(",")
           || t[k].isSymbol(";") || isBoundaryWord(t[k]);
}

bool isAscii(const QString& text)
{
    // Compares UTF-16 code units; an empty text counts as ASCII, so Titre = '' takes the NOCASE
    // form.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 128; });
}

using Name = JetFieldNames::Name;

// An operand is a text field, a field of another type, a text literal, a parameter or mark, or
// anything else.
enum class Side { TextField, OtherField, Text, Value, Other };

class Rewriter {
public:
    Rewriter(Tokens& tokens, const QList<QueryParameter>& params, const FieldKinds& kinds)
        : m_t(tokens), m_params(params), m_names(tokens, params, kinds)
    {
    }

    void run()
    {
        // Marks are numbered before the walk because equality may copy a value token several
        // times, and each copy must bind the same parameter.
        numberBareMarks();
        // Each handler returns the index to go on from; tokens it inserts after that index are not
        // visited again.
        for (qsizetype i = m_t.size() - 1; i >= 0; --i)
            i = at(i);
    }

private:
    // Rewrites what the token at i begins; the index to go on from, downwards.
    qsizetype at(qsizetype i)
    {
        const JetToken& t = m_t[i];
        // A sign that JetToken::inAssignment places in an assignment is not a comparison; only
        // comparison may move the walk, since equality replaces tokens.
        if (isComparison(t) && !JetToken::inAssignment(m_t, i))
            return comparison(i);
        if (t.is("IN") || t.is("BETWEEN"))
            membership(i);
        else if (t.is("BY") && previous(i) >= 0 && m_t[previous(i)].is("GROUP"))
            groupList(i);
        else if (t.is("BY") && previous(i) >= 0 && m_t[previous(i)].is("ORDER"))
            orderList(i);
        else if (t.is("DISTINCT") && previous(i) >= 0 && m_t[previous(i)].is("SELECT"))
            distinctList(i);
        // Tokens that membership inserts before i are spaces and COLLATE words, which no branch
        // here acts on.
        return i;
    }

    qsizetype previous(qsizetype i) const { return JetToken::previousSolid(m_t, i - 1); }
    qsizetype next(qsizetype i) const { return JetToken::nextSolid(m_t, i + 1); }

    Side sideOf(const std::optional<Name>& n) const
    {
        // Only called with a found name; a declared parameter is checked first, so a name that is
        // both parameter and field counts as a value.
        if (m_names.isParameter(*n))
            return Side::Value;
        if (!m_names.isField(*n))
            return Side::Other;
        return m_names.typeOf(*n) == FieldType::Text ? Side::TextField : Side::OtherField;
    }

    // What stands next to a comparison: the name the token at k ends (or begins), or the token itself.
    Side sideAt(qsizetype k, const std::optional<Name>& n) const
    {
        if (n)
            return sideOf(n);
        if (k < 0 || k >= m_t.size())
            return Side::Other;
        if (m_t[k].kind == JetToken::String)
            return Side::Text;
        // A string token is a text literal and a parameter mark a value; a number or any other
        // token is Other.
        return JetFieldNames::isMark(m_t[k]) ? Side::Value : Side::Other;
    }

    qsizetype comparison(qsizetype i)
    {
        // e is the last solid token of the left operand and s the first of the right; a name is
        // sought ending at e and starting at s.
        const qsizetype e = previous(i);
        const qsizetype s = next(i);
        const auto left = m_names.endingAt(e);
        const auto right = m_names.startingAt(s);
        const Side l = sideAt(e, left);
        const Side r = sideAt(s, right);
        // Two text fields (a join of identifiers) or any non-text field keep the index's order, so
        // the comparison is left as written.
        if (l == Side::OtherField || r == Side::OtherField || (l == Side::TextField && r == Side::TextField))
            return i;
        // Without a text field or a text literal on either side, as in ?1 = 5, nothing is
        // collated.
        if (l != Side::TextField && r != Side::TextField && l != Side::Text && r != Side::Text)
            return i;
        // Only = between a text field and a literal or parameter can keep the field's index: Titre
        // = 'abc' calls equality with from at Titre and to at 'abc'; the mirrored form starts from
        // the literal.
        if (m_t[i].isSymbol("=")) {
            if (l == Side::TextField && (r == Side::Text || r == Side::Value))
                return equality(*left, s, left->first, s);
            if (r == Side::TextField && (l == Side::Text || l == Side::Value))
                return equality(*right, e, e, right->last);
        }
        // Every other case collates the left operand, and in SQLite an explicit COLLATE on either
        // operand overrides the column's NOCASE: 'b' < Titre becomes 'b' COLLATE FRANCAIS < Titre.
        insert(e + 1, collated("FRANCAIS"));
        return i;
    }

    // field = value (one token), with the field's index: tokens from..to
    // become the condition when they stand alone between the words around them.
    qsizetype equality(const Name& field, qsizetype valueAt, qsizetype from, qsizetype to)
    {
        // The new condition brings its own parentheses and AND, so it is only written when
        // boundaries surround it; in Titre = 'x' & y the & after the value sends it to
        // plainFrancais.
        if (!isBoundary(m_t, previous(from)) || !isBoundary(m_t, next(to)))
            return plainFrancais(field, from);
        const Tokens column = m_t.mid(field.first, field.last - field.first + 1);
        const Tokens value{m_t[valueAt]};
        Tokens out;
        // An ASCII literal only needs NOCASE; a parameter always takes the range form, where the
        // NOCASE BETWEEN lets the index narrow the rows and the FRANCAIS = decides the match.
        if (m_t[valueAt].kind == JetToken::String && isAscii(m_t[valueAt].text)) {
            out << column << collated("NOCASE") << space() << symbol("=") << space() << value;
        } else {
            out << symbol("(") << column << collated("NOCASE") << space() << word(QStringLiteral("BETWEEN")) << space()
                << word(QStringLiteral("francais_min")) << symbol("(") << value << symbol(")") << space()
                << word(QStringLiteral("AND")) << space() << word(QStringLiteral("francais_max")) << symbol("(") << value
                << symbol(")") << space() << word(QStringLiteral("AND")) << space() << column << collated("FRANCAIS")
                << space() << symbol("=") << space() << value << symbol(")");
        }
        // Returning from keeps the walk below the new tokens, whose own = would otherwise be
        // rewritten again.
        m_t.remove(from, to - from + 1);
        insert(from, out);
        return from;
    }

    qsizetype plainFrancais(const Name& field, qsizetype from)
    {
        insert(field.last + 1, collated("FRANCAIS"));
        return from;
    }

    // field [NOT] IN (...), field [NOT] BETWEEN a AND b.
    void membership(qsizetype i)
    {
        // The operand before IN or BETWEEN, skipping a NOT, must end in a text field, or nothing
        // changes.
        qsizetype e = previous(i);
        if (e >= 0 && m_t[e].is("NOT"))
            e = previous(e);
        const auto field = m_names.endingAt(e);
        if (!field || sideOf(field) != Side::TextField)
            return;
        const qsizetype open = next(i);
        // An IN over a subquery keeps the index's order; a list of ASCII texts only needs NOCASE,
        // so Nom IN ('a', 'b') becomes Nom COLLATE NOCASE IN ('a', 'b').
        if (m_t[i].is("IN") && open < m_t.size() && m_t[open].isSymbol("(")) {
            if (next(open) < m_t.size() && m_t[next(open)].is("SELECT"))
                return;
            if (asciiTextsFrom(open)) {
                insert(field->last + 1, collated("NOCASE"));
                return;
            }
        }
        // Other IN lists and every BETWEEN are collated right after the field, before any NOT: Nom
        // NOT BETWEEN 'a' AND 'é' becomes Nom COLLATE FRANCAIS NOT BETWEEN 'a' AND 'é'.
        insert(field->last + 1, collated("FRANCAIS"));
    }

    // A list of texts of ASCII letters alone, from the parenthesis at open.
    bool asciiTextsFrom(qsizetype open) const
    {
        // Expects text, comma, text and so on up to the closing parenthesis; an empty list, a
        // non-string item, a missing comma or running out of tokens gives false.
        for (qsizetype k = next(open); k < m_t.size(); k = next(k)) {
            if (m_t[k].kind != JetToken::String || !isAscii(m_t[k].text))
                return false;
            k = next(k);
            if (k >= m_t.size() || m_t[k].isSymbol(")"))
                return k < m_t.size();
            if (!m_t[k].isSymbol(","))
                return false;
        }
        return false;
    }

    // GROUP BY: each term that is a text field alone.
    void groupList(qsizetype by)
    {
        // A term that already names a collation keeps it.
        eachTerm(by, [this](const Name& n, qsizetype after) {
            if (after >= m_t.size() || !m_t[after].is("COLLATE"))
                insert(n.last + 1, collated("FRANCAIS"));
        });
    }

    // ORDER BY: each term that is a text field alone, in French order; texts
    // equal there but for their case come in a fixed order, capitals first.
    void orderList(qsizetype by)
    {
        eachTerm(by, [this](const Name& n, qsizetype after) {
            // francais marks a term already written with COLLATE FRANCAIS; any other explicit
            // collation leaves the term alone.
            const bool francais = after < m_t.size() && m_t[after].is("COLLATE") && next(after) < m_t.size()
                                  && m_t[next(after)].is("FRANCAIS");
            if (after < m_t.size() && m_t[after].is("COLLATE") && !francais)
                return;
            // The second key goes after the FRANCAIS clause and copies the term's direction, while
            // the original ASC or DESC stays in place: Nom DESC becomes Nom COLLATE FRANCAIS DESC,
            // Nom COLLATE BINARY DESC.
            const qsizetype end = francais ? next(after) : n.last;
            const qsizetype direction = next(end);
            Tokens out = francais ? Tokens() : collated("FRANCAIS");
            if (direction < m_t.size() && (m_t[direction].is("ASC") || m_t[direction].is("DESC")))
                out << space() << m_t[direction];
            // BINARY compares code points, so texts equal in French order but for their case
            // always come in one order.
            out << symbol(",") << space() << m_t.mid(n.first, n.last - n.first + 1) << collated("BINARY");
            insert(end + 1, out);
        });
    }

    void distinctList(qsizetype distinct)
    {
        eachTerm(distinct, [this](const Name& n, qsizetype after) {
            // A term already aliased or collated is left as written.
            if (after < m_t.size() && (m_t[after].is("AS") || m_t[after].is("COLLATE")))
                return;
            Tokens out = collated("FRANCAIS");
            // The name's last token becomes the alias so the result column is still named after
            // the field: Nom becomes Nom COLLATE FRANCAIS AS Nom.
            out << space() << word(QStringLiteral("AS")) << space() << m_t[n.last];
            insert(n.last + 1, out);
        });
    }

    // Calls act(name, the token after it) for each term of the list after the
    // word at k that is a text field alone (with ASC or DESC).
    template <typename Act>
    void eachTerm(qsizetype k, Act act)
    {
        std::vector<std::pair<Name, qsizetype>> terms;
        int depth = 0;
        bool termStart = true;
        // The list ends at a closing parenthesis it did not open, a semicolon, or an outer keyword
        // other than NOT.
        for (qsizetype t = next(k); t < m_t.size(); t = next(t)) {
            if (m_t[t].isSymbol("(")) {
                ++depth;
            } else if (m_t[t].isSymbol(")") && --depth < 0) {
                break;
            } else if (depth == 0 && (m_t[t].isSymbol(";") || (isBoundaryWord(m_t[t]) && !m_t[t].is("NOT")))) {
                break;
            } else if (depth == 0 && m_t[t].isSymbol(",")) {
                termStart = true;
                continue;
            } else if (depth == 0 && termStart) {
                // Only the first token of each outer term is tried as a name; tokens inside
                // parentheses never are, so (Clef) keeps the index's order.
                termStart = false;
                const auto n = m_names.startingAt(t);
                const qsizetype after = n ? next(n->last) : t;
                // A field counts only when it is the whole term, possibly followed by ASC, DESC,
                // AS or COLLATE; in Nom & 'x' the & stops it.
                if (n && sideOf(n) == Side::TextField && endsTerm(after))
                    terms.push_back({*n, after});
                if (n)
                    t = n->last;
            }
        }
        // From the last, so that the earlier places hold.
        for (auto it = terms.rbegin(); it != terms.rend(); ++it)
            act(it->first, it->second);
    }

    bool endsTerm(qsizetype after) const
    {
        return after >= m_t.size() || m_t[after].isSymbol(",") || m_t[after].is("ASC") || m_t[after].is("DESC")
               || m_t[after].is("AS") || m_t[after].is("COLLATE") || isBoundary(m_t, after);
    }

    // ? becomes ?n (after the declared parameters), as the translation numbers it.
    void numberBareMarks()
    {
        // With two declared parameters, the first bare ? becomes ?3 and the next ?4; as words they
        // no longer match isSymbol("?").
        qsizetype n = m_params.size();
        for (JetToken& t : m_t)
            if (t.isSymbol("?"))
                t = word(QStringLiteral("?%1").arg(++n));
    }

    void insert(qsizetype at, const Tokens& add)
    {
        for (qsizetype k = 0; k < add.size(); ++k)
            m_t.insert(at + k, add[k]);
    }

    Tokens& m_t;
    const QList<QueryParameter>& m_params;
    JetFieldNames m_names;
};

} // namespace

void rewrite(QList<JetToken>& tokens, const QList<QueryParameter>& params, const FieldKinds& kinds)
{
    // A query with neither text fields nor text literals only gets its bare ? marks numbered.
    Rewriter(tokens, params, kinds).run();
}

} // namespace velarin::JetCollation
