/*
 * analyseText cuts a text at separator characters and passes each word to filterWord. It gathers
 * the upper-cased keys once each, in order of first occurrence. filterWord decides by length,
 * leading number, stop words, known keys and the capital options. A capital-initial word that it
 * accepts is added to the known keys, so later occurrences match as known keys.
 */
#include "core/keys/KeyAnalyzer.h"

#include "core/shell/LeadingNumber.h"
#include "core/shell/UpperCase.h"

#include <QSet>

namespace velarin {

namespace {

// Space " < > , ? ; . : / ! § % * $ = } ] + ) ° @ \ _ ` | [ ( { ' # & £, and line breaks.
constexpr char16_t kSeparators[] = u" \"<>,?;.:/!\u00A7%*$=}]+)\u00B0@\\_`|[({'#&\u00A3\r\n";

// Under the initial-capital rule, words ending in "er", "ez" or "ir" are refused.
bool endsWithVerbEnding(const QString& word)
{
    return word.endsWith(QLatin1String("er")) || word.endsWith(QLatin1String("ez")) ||
           word.endsWith(QLatin1String("ir"));
}

} // namespace

bool KeyAnalyzer::isWordSeparator(QChar c)
{
    for (const char16_t* s = kSeparators; *s; ++s)
        if (c.unicode() == *s)
            return true;
    return false;
}

QString KeyAnalyzer::filterWord(const QString& word)
{
    if (word.size() > kMaxKeyLength)
        return {};
    // Words shorter than the minimum, or whose leading number is not 0, are refused.
    if (word.size() < options.minKeyLength || leadingNumber(word) != 0)
        return {};
    const QString upper = upperCase(word);
    const bool stop = stopWords.contains(upper);
    if (!stop) {
        // Only a lowercase final 's' is dropped, and only when removeFinalS is on. Example: with
        // "MOTEUR" known, "moteurs" returns "moteur".
        if (!word.endsWith(QLatin1Char('s')) || !options.removeFinalS) {
            if (knownKeys.contains(upper))
                return word;
        } else {
            const QString withoutS = word.chopped(1);
            if (knownKeys.contains(upperCase(withoutS)))
                return withoutS;
        }
    }
    // Reached by stop words and by words not found among the known keys.
    const QChar first = word.at(0);
    // Only ASCII A to Z counts as a capital initial here.
    if (first >= QLatin1Char('A') && first <= QLatin1Char('Z') && options.initialCapital) {
        if (stop || endsWithVerbEnding(word))
            return {};
        addKnownKey(word);
        return word;
    }
    // Stop words are not checked on this path. Words starting with 'A' or any lower code are
    // refused. Example: "TOTO" is kept, "ABCD" is not.
    if (upper == word && options.allCapitals && first.unicode() > u'A')
        return word;
    return {};
}

QString KeyAnalyzer::analyseText(const QString& text, const std::function<bool()>& cancelled)
{
    const QString rest = text.trimmed();
    QString result;
    QSet<QString> found;
    qsizetype pos = 0;
    const qsizetype n = rest.size();
    while (pos < n) {
        if (cancelled && cancelled())
            break;
        while (pos < n && isWordSeparator(rest.at(pos)))
            ++pos;
        const qsizetype start = pos;
        while (pos < n && !isWordSeparator(rest.at(pos)))
            ++pos;
        // Since the text is trimmed, this happens only after trailing separators, at the end of
        // the text.
        if (start == pos)
            break;
        const QString word = rest.mid(start, pos - start).trimmed();
        if (word.isEmpty())
            continue;
        const QString key = upperCase(filterWord(word));
        // found holds upper-cased keys, so "Paris" and "PARIS" give one key.
        if (key.isEmpty() || found.contains(key))
            continue;
        found.insert(key);
        result += key + QLatin1Char(' ');
    }
    return result;
}

} // namespace velarin
