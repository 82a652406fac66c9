/*
 * Wraps each date field that stands alone as an operand of & or of Like in a DateText( ) call,
 * editing the token list in place. rewrite runs a Rewriter over the tokens, the declared
 * parameters and the base's field kinds. run looks for & and Like and asks JetFieldNames for the
 * name touching the operator; asText then checks that name's type and neighbours before inserting
 * three tokens around it.
 */
#include "core/storage/jet/JetDateText.h"

namespace velarin::JetDateText {

namespace {

using Tokens = QList<JetToken>;
using Name = JetFieldNames::Name;

// Signs and words of arithmetic, which bind more tightly than & and Like.
bool isArithmetic(const Tokens& t, qsizetype k)
{
    static const QStringList kSigns{"+", "-", "*", "/", "\\", "^"};
    return k >= 0 && k < t.size()
           && ((t[k].kind == JetToken::Symbol && kSigns.contains(t[k].text)) || t[k].is("MOD"));
}

class Rewriter {
public:
    Rewriter(Tokens& tokens, const QList<QueryParameter>& params, const FieldKinds& kinds)
        : m_t(tokens), m_names(tokens, params, kinds)
    {
    }

    void run()
    {
        // Scanning backwards means an insertion only moves tokens from the operand onward, so the
        // earlier tokens still to be scanned keep their positions.
        for (qsizetype i = m_t.size() - 1; i >= 0; --i) {
            if (m_t[i].isSymbol("&")) {
                asText(m_names.startingAt(JetToken::nextSolid(m_t, i + 1)));
                asText(m_names.endingAt(JetToken::previousSolid(m_t, i - 1)));
            } else if (m_t[i].is("LIKE")) {
                // In Date_émission Not Like '*2001*' the operand ends before NOT, not before LIKE.
                qsizetype e = JetToken::previousSolid(m_t, i - 1);
                if (e >= 0 && m_t[e].is("NOT"))
                    e = JetToken::previousSolid(m_t, e - 1);
                asText(m_names.endingAt(e));
            }
        }
    }

private:
    // A date field standing alone as the operand becomes DateText(field).
    void asText(const std::optional<Name>& n)
    {
        // Only a field whose type is Date is wrapped. A field next to +, -, *, /, \, ^ or Mod is
        // part of a larger operand, as in d + 1 & '', so it stays a number.
        if (!n || m_names.typeOf(*n) != FieldType::Date || isArithmetic(m_t, JetToken::previousSolid(m_t, n->first - 1))
            || isArithmetic(m_t, JetToken::nextSolid(m_t, n->last + 1)))
            return;
        // The closing parenthesis goes in first, after the name, so n->first still marks the
        // name's start. DateText is then inserted at that same index, which puts it in front of
        // the opening parenthesis.
        m_t.insert(n->last + 1, {JetToken::Symbol, QStringLiteral(")"), 0});
        m_t.insert(n->first, {JetToken::Symbol, QStringLiteral("("), 0});
        m_t.insert(n->first, {JetToken::Word, QStringLiteral("DateText"), 0});
    }

    Tokens& m_t;
    JetFieldNames m_names;
};

} // namespace

void rewrite(QList<JetToken>& tokens, const QList<QueryParameter>& params, const FieldKinds& kinds)
{
    Rewriter(tokens, params, kinds).run();
}

} // namespace velarin::JetDateText
