/*
 * Finds a piece in a plain text while ignoring case, the marks of canonically decomposable
 * letters, curly apostrophes, non-breaking spaces and common ligatures. It reports each match in
 * positions of the unfolded text. fold maps each character to a folded form, spelling ligatures
 * out into several letters. originOf records, for each folded character, the index of its
 * original, so PieceSearch can map a match back and refuse matches that start or end inside a
 * spelled-out ligature. With matchCase set nothing is folded and positions are used as they are.
 */
#include "core/search/WordSearchText.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cstring>

namespace velarin {

namespace {

// The ligatures written in French and German, spelled out; null for any other character.
const char* spelledOut(QChar c)
{
    switch (c.unicode()) {
    case 0x0152:
    case 0x0153:
        return "oe";
    case 0x00C6:
    case 0x00E6:
        return "ae";
    case 0x00DF:
    case 0x1E9E:
        return "ss";
    case 0xFB00:
        return "ff";
    case 0xFB01:
        return "fi";
    case 0xFB02:
        return "fl";
    case 0xFB03:
        return "ffi";
    case 0xFB04:
        return "ffl";
    case 0xFB05:
    case 0xFB06:
        return "st";
    default:
        return nullptr;
    }
}

QChar foldChar(QChar c)
{
    // Typographic apostrophes become the plain one, so "l’idée" matches "l'idée".
    if (c == QChar(0x2019) || c == QChar(0x2018))
        return QLatin1Char('\'');
    if (c == QChar(0x00A0) || c == QChar(0x202F))
        return QLatin1Char(' ');
    // Only the first part of a canonical decomposition is kept, and only when it is a letter: "é"
    // gives "e", then toCaseFolded removes the case.
    if (c.decompositionTag() == QChar::Canonical) {
        const QString parts = c.decomposition();
        if (!parts.isEmpty() && parts[0].isLetter())
            c = parts[0];
    }
    return c.toCaseFolded();
}

// The folded form of each of the first 256 characters (null for a ligature
// spelled out): the letters of most French texts are folded by a look-up.
const std::array<char16_t, 256>& latinFolds()
{
    // Built once, on first use; the ligatures in range get 0, which sends them to spelledOut in
    // fold.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> folds{};
        for (char16_t c = 0; c < folds.size(); ++c)
            folds[c] = spelledOut(QChar(c)) ? u'\0' : foldChar(QChar(c)).unicode();
        return folds;
    }();
    return table;
}

QString fold(const QString& text)
{
    const std::array<char16_t, 256>& latin = latinFolds();
    QString folded(text.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    qsizetype n = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Characters above 255, or marked 0, go through spelledOut and then foldChar.
        if (u < latin.size() && latin[u] != u'\0') {
            out[n++] = QChar(latin[u]);
        } else if (const char* letters = spelledOut(c)) {
            const qsizetype length = qsizetype(std::strlen(letters));
            // A ligature of n letters needs n-1 more slots: "œuvre" (5) becomes "oeuvre" (6).
            // resize may move the buffer, so out is fetched again.
            folded.resize(folded.size() + length - 1);
            out = folded.data();
            for (qsizetype k = 0; k < length; ++k)
                out[n++] = QLatin1Char(letters[k]);
        } else {
            out[n++] = foldChar(c);
        }
    }
    return folded;
}

// For each character of the folded text, the position of the character of
// `text` it comes from, then text.size(); empty when the folded text has as
// many characters as the text, each from the same position.
QList<int> originOf(const QString& text, const QString& folded)
{
    QList<int> origin;
    // Equal sizes mean no ligature was spelled out, since every other character folds to exactly
    // one.
    if (folded.size() == text.size())
        return origin;
    origin.reserve(folded.size() + 1);
    for (int i = 0; i < text.size(); ++i) {
        const char* letters = spelledOut(text[i]);
        // Each letter of a spelled-out ligature points back to the ligature: "œuf" gives 0, 0, 1,
        // 2, then 3.
        origin.insert(origin.size(), letters ? qsizetype(std::strlen(letters)) : 1, i);
    }
    origin.append(int(text.size()));
    return origin;
}

bool isWordChar(const QString& text, int i)
{
    return i >= 0 && i < text.size() && text[i].isLetterOrNumber();
}

} // namespace

QString foldForSearch(const QString& text) { return fold(text); }

PieceSearch::PieceSearch(const QString& text, const QString& needle, WordMatchOptions options)
    : m_text(text),
      m_haystack(options.matchCase ? text : fold(text)),
      m_wanted(options.matchCase ? needle : fold(needle)),
      m_origin(options.matchCase ? QList<int>() : originOf(text, m_haystack)),
      m_wholeWord(options.wholeWord)
{
}

Occurrence PieceSearch::find(int from) const
{
    // An empty piece gives the default Occurrence, which callers read as nothing found.
    if (m_wanted.isEmpty())
        return {};
    auto at = [&](qsizetype k) { return m_origin.isEmpty() ? int(k) : m_origin[k]; };
    // True when folded position k falls on the boundary of an original character rather than
    // inside a spelled-out ligature.
    auto between = [&](qsizetype k) { return m_origin.isEmpty() || k == 0 || m_origin[k] != m_origin[k - 1]; };
    // from is an original position; lower_bound finds the first folded character that comes from
    // it or from a later one.
    const qsizetype start = m_origin.isEmpty() ? qMax(0, from)
                                               : std::lower_bound(m_origin.begin(), m_origin.end(), from) - m_origin.begin();
    for (qsizetype p = m_haystack.indexOf(m_wanted, start); p >= 0; p = m_haystack.indexOf(m_wanted, p + 1)) {
        const qsizetype end = p + m_wanted.size();
        // Searching "e" in "œuf" finds folded position 1, inside "œ", and skips it.
        if (!between(p) || !between(end))
            continue;
        const int first = at(p);
        const int last = at(end);
        // Whole words test the original characters just outside the match, so "chat" is refused in
        // "chats".
        if (!m_wholeWord || (!isWordChar(m_text, first - 1) && !isWordChar(m_text, last)))
            return {first, last - first};
    }
    return {};
}

Occurrence findMatch(const QString& text, const QString& needle, int from, WordMatchOptions options)
{
    // Folds the whole text on each call; repeated searches in one text can reuse a PieceSearch, as
    // occurrencesIn does.
    return PieceSearch(text, needle, options).find(from);
}

int findOccurrence(const QString& text, const QString& needle, int from, WordMatchOptions options)
{
    return findMatch(text, needle, from, options).position;
}

} // namespace velarin
