#include "core/search/WordSearchText.h"

namespace velarin {

namespace {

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

bool isWordChar(const QString& text, int i)
{
    return i >= 0 && i < text.size() && text[i].isLetterOrNumber();
}

} // namespace

QString foldForSearch(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded)
        c = foldChar(c);
    return folded;
}

int findOccurrence(const QString& text, const QString& needle, int from, WordMatchOptions options)
{
    if (needle.isEmpty())
        return -1;
    const QString haystack = options.matchCase ? text : foldForSearch(text);
    const QString wanted = options.matchCase ? needle : foldForSearch(needle);
    for (int p = haystack.indexOf(wanted, qMax(0, from)); p >= 0; p = haystack.indexOf(wanted, p + 1)) {
        if (!options.wholeWord || (!isWordChar(haystack, p - 1) && !isWordChar(haystack, p + wanted.size())))
            return p;
    }
    return -1;
}

} // namespace velarin
