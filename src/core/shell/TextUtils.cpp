/*
 * Helpers that cut a text into words over a separator set, find whole words, edit ranges counted
 * from 1, and trim or reshape short display texts; each one returns a new string and keeps no
 * state.
 */
#include "core/shell/TextUtils.h"

#include <algorithm>

namespace velarin {

bool isSeparator(QChar ch, const QString& separators)
{
    return ch == u'\r' || ch == u'\n' || separators.contains(ch);
}

QString nextToken(const QString& text, QString& rest, const QString& separators)
{
    const qsizetype n = text.size();
    qsizetype start = 0;
    // Example: with separators "," the text ",ab,c" skips one comma, takes "ab" as the token and
    // leaves ",c" as rest.
    while (start < n && isSeparator(text[start], separators))
        ++start;
    qsizetype end = start;
    while (end < n && !isSeparator(text[end], separators))
        ++end;
    // Read everything from text before writing rest: both may be one string.
    QString token = text.mid(start, end - start);
    QString after = text.mid(end);
    rest = std::move(after);
    return token;
}

int findWord(const QString& text, const QString& word, const QString& separators)
{
    if (text.isEmpty() || word.isEmpty())
        return 0;
    // After each rejected hit the search resumes one character later. For example, "XABC ABC"
    // searched for "ABC" with a space separator rejects position 2, because X comes before it, and
    // returns 6.
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        const qsizetype after = at + word.size();
        const bool startsWord = at == 0 || isSeparator(text[at - 1], separators);
        const bool endsWord = after == text.size() || isSeparator(text[after], separators);
        if (startsWord && endsWord)
            return static_cast<int>(at + 1);
    }
    return 0;
}

QString replaceRange(const QString& text, int from, int to, const QString& replacement)
{
    // For "abcdef", from 2 and to 4 keep "a" and resume at "ef". to is clamped up to keepBefore,
    // so from 3 and to 1 only inserts.
    const qsizetype keepBefore = std::clamp<qsizetype>(from - 1, 0, text.size());
    const qsizetype resumeAt = std::clamp<qsizetype>(to, keepBefore, text.size());
    return text.left(keepBefore) + replacement + text.mid(resumeAt);
}

QString deleteRange(const QString& text, int from, int to)
{
    return replaceRange(text, from, to, QString());
}

QString trimControl(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1].unicode() < 33 || text[end - 1].unicode() > 127))
        --end;
    return text.left(end);
}

QString yesNoText(bool flag)
{
    return flag ? QStringLiteral("Oui") : QStringLiteral("Non");
}

QString unbracket(const QString& name)
{
    if (name.size() >= 2 && name.startsWith(u'['))
        return name.mid(1, name.size() - 2);
    return name;
}

} // namespace velarin
