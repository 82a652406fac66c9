/*
 * Splits a pasted text into paragraphs at lines whose leading number continues a legal numbering
 * such as "1.", "1.1.", "1.2.", "2.". numberOf takes the number token from a line. start sets the
 * counters from the first line's number. follows accepts only the next number at some depth and
 * then advances the counters. Lines that do not continue the numbering stay in the current
 * paragraph's text.
 */
#include "core/ideas/LegalNumbering.h"

#include "core/mainwindow/EditCommand.h"
#include "core/shell/LeadingNumber.h"

#include <QStringList>

namespace velarin {

namespace {

// The dot and the digits are absent, so "  (1.2.) Titre" yields "1.2.": the leading " (" is
// skipped and reading stops at ")".
const QString kSeparators = QStringLiteral(" <>,?;:/!§%*$=}]+)°@\\_`|[({'#&£-");
const QString kCrLf = QStringLiteral("\r\n");

// Drops every character below space, so a title loses its trailing CR LF.
QString withoutControls(const QString& line)
{
    QString out;
    for (const QChar c : line)
        if (c >= u' ')
            out += c;
    return out;
}

// The lines of the text, each with its line break (CR LF) but the last.
QStringList linesOf(const QString& text)
{
    QString normal = text;
    normal.replace(kCrLf, QStringLiteral("\n"));
    QStringList lines = normal.split(QLatin1Char('\n'));
    // Each line but the last gets CR LF back, so joining paragraph text restores the breaks.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        lines[i] += kCrLf;
    return lines;
}

} // namespace

QString LegalNumbering::numberOf(const QString& line)
{
    if (line.trimmed().isEmpty() || leadingNumber(line) == 0)
        return {};
    qsizetype start = 0;
    while (start < line.size() && kSeparators.contains(line.at(start)))
        ++start;
    qsizetype end = start;
    while (end < line.size() && !kSeparators.contains(line.at(end)))
        ++end;
    return line.mid(start, end - start);
}

bool LegalNumbering::start(const QString& number)
{
    const int depth = depthOf(number);
    if (depth > kLevels)
        return false;
    const QStringList parts = number.split(QLatin1Char('.'));
    std::array<int, kLevels> counters{};
    for (int i = 0; i < depth; ++i) {
        bool ok = false;
        counters[i] = parts[i].toInt(&ok);
        // toInt accepts a leading '+', so it is refused separately.
        if (!ok || counters[i] <= 0 || parts[i].startsWith(u'+'))
            return false;
    }
    m_counters = counters;
    m_lastLevel = depth > 0 ? depth - 1 : 0;
    return true;
}

bool LegalNumbering::follows(const QString& number)
{
    const int depth = depthOf(number);
    if (depth < 1 || depth > kLevels)
        return false;
    std::array<int, kLevels> next = m_counters;
    // The counter at the number's depth is incremented and the levels above it are kept: after
    // {1,2}, "1.3.", "2." and "1.2.1." all match, but "1.4." does not.
    ++next[depth - 1];
    QString expected;
    for (int i = 0; i < depth; ++i)
        expected += QString::number(next[i]) + QLatin1Char('.');
    if (number != expected)
        return false;
    // Going up a level clears the deeper counters: after {1,3}, "2." gives {2,0}, so "2.1." comes
    // next.
    if (depth - 1 < m_lastLevel)
        std::fill(next.begin() + depth, next.end(), 0);
    m_counters = next;
    m_lastLevel = depth - 1;
    return true;
}

NumberedText LegalNumbering::cut(const QString& text)
{
    const QStringList lines = linesOf(text.trimmed());
    // split always yields at least one line, so an empty text gives one empty line and kNoNumber.
    const QString first = numberOf(lines.first());
    if (first.isEmpty())
        return {{}, kNoNumber};
    LegalNumbering sequence;
    if (!sequence.start(first))
        return {{}, kUnknownFormat};
    NumberedText out;
    NumberedParagraph paragraph{withoutControls(lines.first()), {}, depthOf(first)};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString number = numberOf(lines[i]);
        // A numbered line that breaks the sequence, such as "3." after "1.", stays in the current
        // paragraph's text.
        if (number.isEmpty() || !sequence.follows(number)) {
            paragraph.text += lines[i];
            continue;
        }
        paragraph.text = joinBrokenLines(paragraph.text);
        out.paragraphs << paragraph;
        paragraph = {withoutControls(lines[i]), {}, depthOf(number)};
    }
    // The last paragraph is always added, so a single numbered line gives one paragraph.
    paragraph.text = joinBrokenLines(paragraph.text);
    out.paragraphs << paragraph;
    return out;
}

} // namespace velarin
