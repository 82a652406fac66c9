#include "ui/richtext/RichTextHtml.h"

#include "ui/richtext/RichTextConverter.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace velarin {

namespace {

// Qt reads HTML in a time that grows with the square of its depth; pages and
// mails stay far below this.
constexpr int kMaxDepth = 400;

// The size that browsers give text of no stated size: 16 pixels.
constexpr double kMediumPoints = 12.0;

// The deepest nesting of the elements, counting every opened element that is
// not empty by nature and every closed one (unclosed paragraphs and list items
// count as open: an estimate from above).
int nestingDepth(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral(
        "<!--.*?-->|<(/?)(?!(?:area|base|br|col|embed|hr|img|input|link|meta|param|source|track|wbr)\\b)"
        "[a-zA-Z][^>]*?(/?)>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    int depth = 0;
    int deepest = 0;
    for (const QRegularExpressionMatch& match : tag.globalMatch(html)) {
        if (match.captured(0).startsWith(u"<!") || !match.captured(2).isEmpty())
            continue; // a comment, or an element closed where it opens
        depth += match.captured(1).isEmpty() ? 1 : -1;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

// The text as a reader sees it, numbers of numbered lists included.
QString shownText(const QTextDocument& document)
{
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (const QTextList* list = block.textList())
            text += list->itemText(block);
        text += block.text();
    }
    return text;
}

QString foldedLettersAndDigits(const QString& text)
{
    QString kept;
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            kept.append(c);
    }
    return kept.toCaseFolded();
}

// Whether every letter and digit of the plain text is found, in its order, in
// the text read from the HTML.  Signs are left out: bullets may stand in the
// plain text only.
bool keepsLettersOf(const QString& read, const QString& plainText)
{
    const QString have = foldedLettersAndDigits(read);
    qsizetype at = 0;
    for (const QChar c : foldedLettersAndDigits(plainText)) {
        at = have.indexOf(c, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// Qt keeps the line end that often follows the last element as a blank, and
// puts an empty paragraph before and after a table.
void trimEdges(RichDocument& document)
{
    QList<Paragraph>& paragraphs = document.paragraphs;
    while (!paragraphs.isEmpty() && paragraphs.first().runs.isEmpty())
        paragraphs.removeFirst();
    while (!paragraphs.isEmpty() && isBlank(paragraphs.last().plainText()))
        paragraphs.removeLast();
    if (paragraphs.isEmpty())
        return;
    QList<TextRun>& runs = paragraphs.last().runs;
    while (isBlank(runs.last().text))
        runs.removeLast();
}

QFont unnamedMediumFont()
{
    QFont font;
    font.setFamilies({});
    font.setFamily(QString());
    font.setPointSizeF(kMediumPoints);
    return font;
}

} // namespace

QString RichTextHtml::write(const RichDocument& document)
{
    QTextDocument html;
    html.setDefaultFont(unnamedMediumFont());
    QTextCursor cursor(&html);
    RichTextConverter::insert(cursor, document);
    return html.toHtml();
}

std::optional<RichDocument> RichTextHtml::read(const QString& html, const QString& plainText)
{
    if (nestingDepth(html) > kMaxDepth)
        return std::nullopt;
    QTextDocument parsed;
    parsed.setDefaultFont(unnamedMediumFont());
    parsed.setHtml(html);
    if (!keepsLettersOf(shownText(parsed), plainText))
        return std::nullopt;
    RichDocument document = RichTextConverter::toRichDocument(parsed);
    trimEdges(document);
    if (document.paragraphs.isEmpty())
        return std::nullopt;
    return document;
}

} // namespace velarin
