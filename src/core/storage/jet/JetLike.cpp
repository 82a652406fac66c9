/*
 * Matches a text against a Jet Like pattern one character at a time, backtracking to the last '*'.
 * The text is case-folded once, while pattern characters are folded as they are compared; bracket
 * classes go to matchClass, which reports where the class ends or that it has no ']'.
 */
#include "core/storage/jet/JetLike.h"

namespace velarin {

namespace {

QChar fold(QChar c) { return c.toCaseFolded(); }

// Matches one bracket class at pattern[p] (just after '['); sets end to the
// position after ']'.  A class without its ']' is taken as a literal '['.
bool matchClass(const QString& pattern, qsizetype p, QChar c, qsizetype* end, bool* ok)
{
    qsizetype i = p;
    bool negate = false;
    if (i < pattern.size() && pattern[i] == QLatin1Char('!')) {
        negate = true;
        ++i;
    }
    bool found = false;
    bool first = true;
    for (; i < pattern.size(); ++i) {
        const QChar pc = pattern[i];
        if (pc == QLatin1Char(']') && !first)
            break;
        first = false;
        if (i + 2 < pattern.size() && pattern[i + 1] == QLatin1Char('-') && pattern[i + 2] != QLatin1Char(']')) {
            const QChar lo = fold(pc);
            const QChar hi = fold(pattern[i + 2]);
            if (lo <= c && c <= hi)
                found = true;
            i += 2;
        } else if (fold(pc) == c) {
            found = true;
        }
    }
    if (i >= pattern.size()) {
        *ok = false;
        return false;
    }
    *ok = true;
    *end = i + 1;
    return found != negate;
}

} // namespace

bool JetLike::matches(const QString& textIn, const QString& patternIn)
{
    const QString text = textIn.toCaseFolded();
    const QString& pattern = patternIn;
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starP = -1; // position after the last '*', for backtracking
    qsizetype starT = 0;
    while (t < text.size()) {
        bool advanced = false;
        if (p < pattern.size()) {
            const QChar pc = pattern[p];
            if (pc == QLatin1Char('*')) {
                // On a later mismatch the pattern restarts after the star, which takes one more
                // text character: "abxc" against "a*c" retries from t=2, then t=3.
                starP = ++p;
                starT = t;
                continue;
            }
            qsizetype next = p + 1;
            bool match = false;
            if (pc == QLatin1Char('?')) {
                match = true;
            } else if (pc == QLatin1Char('#')) {
                match = text[t].isDigit();
            } else if (pc == QLatin1Char('[')) {
                bool ok = false;
                match = matchClass(pattern, p + 1, text[t], &next, &ok);
                if (!ok) {
                    // No closing ']': the '[' stands for itself and consumes one pattern
                    // character.
                    match = text[t] == QLatin1Char('[');
                    next = p + 1;
                }
            } else {
                match = fold(pc) == text[t];
            }
            if (match) {
                p = next;
                ++t;
                advanced = true;
            }
        }
        if (!advanced) {
            if (starP < 0)
                return false;
            p = starP;
            t = ++starT;
        }
    }
    // An empty text matches only an empty or all-star pattern.
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace velarin
