/*
 * Splits a server command text into a verb and an argument. The first token, bounded by braces,
 * commas and spaces, is lowered and matched against the French and English words of kVerbs, and
 * the argument is read from where that token stopped. Reach takes one token bounded by braces and
 * spaces. Every other verb takes everything up to the next brace, keeping inner spaces, commas and
 * letter case.
 */
#include "core/dde/ServerCommand.h"

#include <array>

namespace velarin {

namespace {

struct VerbWords {
    QStringView french;
    QStringView english;
    ServerVerb verb;
};

// Each entry pairs the two accepted spellings of one verb. The match is made on the lowered word,
// so the French words are written in lower case with their accents.
constexpr std::array<VerbWords, 8> kVerbs{{
    {u"atteindre", u"reach", ServerVerb::Reach},
    {u"copieridée", u"copyidea", ServerVerb::CopyIdea},
    {u"copiertout", u"copyall", ServerVerb::CopyAll},
    {u"envoyeridée", u"sendidea", ServerVerb::SendIdea},
    {u"envoyerplan", u"sendplan", ServerVerb::SendPlan},
    {u"envoyerliste", u"sendlist", ServerVerb::SendList},
    {u"copierchamp", u"copyfield", ServerVerb::CopyField},
    {u"collerchamp", u"pastefield", ServerVerb::PasteField},
}};

bool isWordSeparator(QChar c) { return c == u'{' || c == u',' || c == u'}' || c == u' '; }
bool isBrace(QChar c) { return c == u'{' || c == u'}'; }
bool isIdSeparator(QChar c) { return isBrace(c) || c == u' '; }

qsizetype skipWhile(const QString& text, qsizetype from, bool (*separator)(QChar))
{
    while (from < text.size() && separator(text[from]))
        ++from;
    return from;
}

// The token of text that starts at `from` (after its leading separators) and
// runs to the next separator; `end` receives where it stopped.
QString token(const QString& text, qsizetype from, bool (*separator)(QChar), qsizetype* end = nullptr)
{
    const qsizetype start = skipWhile(text, from, separator);
    qsizetype stop = start;
    while (stop < text.size() && !separator(text[stop]))
        ++stop;
    if (end)
        *end = stop;
    return text.mid(start, stop - start);
}

} // namespace

QString serverCommandWord(const QString& text) { return token(text, 0, isWordSeparator).trimmed(); }

std::optional<ServerCommand> parseServerCommand(const QString& text)
{
    qsizetype wordEnd = 0;
    // wordEnd marks where the command word stopped, so the argument search starts right after it;
    // toLower makes "REACH" and "reach" the same verb.
    const QString word = token(text, 0, isWordSeparator, &wordEnd).trimmed().toLower();
    for (const VerbWords& v : kVerbs) {
        if (word != v.french && word != v.english)
            continue;
        // An identifier stops at a space as well as at a brace and is trimmed, so "atteindre
        // {1A2B} x" gives "1A2B".
        if (v.verb == ServerVerb::Reach)
            return ServerCommand{v.verb, token(text, wordEnd, isIdSeparator).trimmed()};
        // These arguments run to the next brace and are not trimmed, so "sendidea{/home/a
        // b,c.odt}" keeps "/home/a b,c.odt" whole.
        return ServerCommand{v.verb, token(text, wordEnd, isBrace)};
    }
    return std::nullopt;
}

} // namespace velarin
