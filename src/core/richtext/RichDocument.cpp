/*
 * Converts between rich paragraphs and plain text. Paragraph::append merges adjacent text of equal
 * format, so building a document character by character still gives few runs.
 */
#include "core/richtext/RichDocument.h"

#include <QRegularExpression>

namespace velarin {

QString Paragraph::plainText() const
{
    QString text;
    for (const TextRun& run : runs)
        text += run.text;
    return text;
}

void Paragraph::append(const QString& text, const CharFormat& runFormat)
{
    if (text.isEmpty())
        return;
    // Appending "ab" and then "c" in the same format gives one run "abc".
    if (!runs.isEmpty() && runs.last().format == runFormat)
        runs.last().text += text;
    else
        runs.append({text, runFormat});
}

QString RichDocument::plainText() const
{
    static const QString crlf = QStringLiteral("\r\n");
    QString text;
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            text += crlf;
        text += paragraphs[i].plainText();
    }
    // A line break inside a paragraph and a paragraph end both become CR LF, so "a" U+2028 "b"
    // flattens like two paragraphs "a" and "b".
    text.replace(QChar(kLineBreak), crlf);
    return text;
}

RichDocument RichDocument::fromPlainText(const QString& text, const CharFormat& format)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    RichDocument document;
    // Empty text still gives one paragraph, with no runs, because append ignores empty text;
    // "a\r\n" gives two paragraphs.
    for (const QString& line : text.split(lineEnd)) {
        Paragraph paragraph;
        paragraph.append(line, format);
        document.paragraphs.append(paragraph);
    }
    return document;
}

} // namespace velarin
