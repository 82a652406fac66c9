#include "core/search/WordSearchText.h"

#include <QList>

#include <algorithm>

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
    if (c == QChar(0x2019) || c == QChar(0x2018))
        return QLatin1Char('\'');
    if (c == QChar(0x00A0) || c == QChar(0x202F))
        return QLatin1Char(' ');
    if (c.decompositionTag() == QChar::Canonical) {
        const QString parts = c.decomposition();
        if (!parts.isEmpty() && parts[0].isLetter())
            c = parts[0];
    }
    return c.toCaseFolded();
}

// The folded text; `origin`, when given, receives for each of its characters
// the position of the character of `text` it comes from, then text.size().
QString fold(const QString& text, QList<int>* origin)
{
    QString folded;
    folded.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (const char* letters = spelledOut(text[i]))
            folded += QLatin1String(letters);
        else
            folded += foldChar(text[i]);
        if (origin)
            origin->resize(folded.size(), i);
    }
    if (origin)
        origin->append(int(text.size()));
    return folded;
}

bool isWordChar(const QString& text, int i)
{
    return i >= 0 && i < text.size() && text[i].isLetterOrNumber();
}

} // namespace

QString foldForSearch(const QString& text) { return fold(text, nullptr); }

Occurrence findMatch(const QString& text, const QString& needle, int from, WordMatchOptions options)
{
    if (needle.isEmpty())
        return {};
    QList<int> origin; // empty when the text is searched as it stands
    const QString haystack = options.matchCase ? text : fold(text, &origin);
    const QString wanted = options.matchCase ? needle : foldForSearch(needle);
    auto at = [&](qsizetype k) { return origin.isEmpty() ? int(k) : origin[k]; };
    auto between = [&](qsizetype k) { return origin.isEmpty() || k == 0 || origin[k] != origin[k - 1]; };
    const qsizetype start = origin.isEmpty() ? qMax(0, from) : std::lower_bound(origin.begin(), origin.end(), from) - origin.begin();
    for (qsizetype p = haystack.indexOf(wanted, start); p >= 0; p = haystack.indexOf(wanted, p + 1)) {
        const qsizetype end = p + wanted.size();
        if (!between(p) || !between(end))
            continue;
        const int first = at(p);
        const int last = at(end);
        if (!options.wholeWord || (!isWordChar(text, first - 1) && !isWordChar(text, last)))
            return {first, last - first};
    }
    return {};
}

int findOccurrence(const QString& text, const QString& needle, int from, WordMatchOptions options)
{
    return findMatch(text, needle, from, options).position;
}

} // namespace velarin
