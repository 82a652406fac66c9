/*
 * Resolves runs of name tokens in a Jet statement into field references or parameters. The
 * constructor keeps references to the tokens, parameters and field kinds, which must outlive it,
 * and notes which parameter names are written in brackets. endingAt and startingAt grow a name
 * across dots from one end; isParameter, isField and typeOf then classify it. noteFieldKind builds
 * the FieldKinds map those lookups read.
 */
#include "core/storage/jet/JetFieldNames.h"

namespace velarin {

void noteFieldKind(FieldKinds& kinds, const QString& name, FieldType type)
{
    const FieldType kind = type == FieldType::Memo ? FieldType::Text : type;
    const QString key = name.toCaseFolded();
    const auto it = kinds.constFind(key);
    // The first sighting records the kind, and a matching one keeps it. A differing one stores
    // none, and none never changes back, since it equals no kind. Titre as Text in one table and
    // Memo in another stays Text; Text in one and Date in another becomes none.
    kinds.insert(key, it == kinds.cend() || *it == kind ? std::optional<FieldType>(kind) : std::nullopt);
}

JetFieldNames::JetFieldNames(const QList<JetToken>& tokens, const QList<QueryParameter>& params,
                             const FieldKinds& kinds)
    : m_t(tokens), m_params(params), m_kinds(kinds)
{
    for (const JetToken& t : m_t)
        if (t.kind == JetToken::Bracket && isParameterName(t.text))
            m_bracketed.insert(t.text.toCaseFolded());
}

bool JetFieldNames::isMark(const JetToken& t) { return t.kind == JetToken::Word && t.text.startsWith(QLatin1Char('?')); }

bool JetFieldNames::isNameToken(qsizetype k) const
{
    return k >= 0 && k < m_t.size() && m_t[k].isName() && !isMark(m_t[k]);
}

bool JetFieldNames::isParameterName(const QString& name) const
{
    return std::any_of(m_params.cbegin(), m_params.cend(),
                       [&](const QueryParameter& p) { return p.name.compare(name, Qt::CaseInsensitive) == 0; });
}

std::optional<JetFieldNames::Name> JetFieldNames::endingAt(qsizetype e) const
{
    if (!isNameToken(e))
        return std::nullopt;
    Name n{e, e};
    // Walks left while a dot has a name before it, so a name ending at Titre in Idée . Titre
    // starts at Idée. dot > 0 keeps a token before the dot.
    for (qsizetype dot = JetToken::previousSolid(m_t, n.first - 1);
         dot > 0 && m_t[dot].isSymbol(".") && isNameToken(JetToken::previousSolid(m_t, dot - 1));
         dot = JetToken::previousSolid(m_t, n.first - 1))
        n.first = JetToken::previousSolid(m_t, dot - 1);
    return n;
}

std::optional<JetFieldNames::Name> JetFieldNames::startingAt(qsizetype s) const
{
    const qsizetype before = JetToken::previousSolid(m_t, s - 1);
    // A name with a dot before it is the tail of a qualified name, not its start.
    if (!isNameToken(s) || (before >= 0 && m_t[before].isSymbol(".")))
        return std::nullopt;
    Name n{s, s};
    for (qsizetype dot = JetToken::nextSolid(m_t, n.last + 1);
         dot < m_t.size() && m_t[dot].isSymbol(".") && isNameToken(JetToken::nextSolid(m_t, dot + 1));
         dot = JetToken::nextSolid(m_t, n.last + 1))
        n.last = JetToken::nextSolid(m_t, dot + 1);
    const qsizetype after = JetToken::nextSolid(m_t, n.last + 1);
    if (after < m_t.size() && m_t[after].isSymbol("("))
        return std::nullopt; // a call
    return n;
}

bool JetFieldNames::isParameter(const Name& n) const
{
    const JetToken& t = m_t[n.first];
    // Only a single token can be a parameter. A bracketed one always is; a bare one only when the
    // same name never appears in brackets, so with [Date] written somewhere, a bare Date is read
    // as a field.
    return n.first == n.last && isParameterName(t.text)
           && (t.kind == JetToken::Bracket || !m_bracketed.contains(t.text.toCaseFolded()));
}

bool JetFieldNames::isField(const Name& n) const
{
    // The lookup uses the last token only, so Idée.Titre and Titre find the same kind whatever the
    // table.
    return !isParameter(n) && m_kinds.contains(m_t[n.last].text.toCaseFolded());
}

std::optional<FieldType> JetFieldNames::typeOf(const Name& n) const
{
    // value() returns none both when the kinds differ between tables and when isField already
    // failed.
    return isField(n) ? m_kinds.value(m_t[n.last].text.toCaseFolded()) : std::nullopt;
}

} // namespace velarin
