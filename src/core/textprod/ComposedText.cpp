/*
 * Builds the text that execute strings add to a document, always writing into the last paragraph
 * of m_paragraphs. The constructor creates that paragraph, so there is always one. A new paragraph
 * inherits the style and format of the one before it, except after a heading. Pasted rich text is
 * split at its paragraph ends, and a run is merged into the previous one when their formats match.
 * Writers read the paragraphs with the empty ones at both ends trimmed, plus the fonts and colours
 * in order of first use.
 */
#include "core/textprod/ComposedText.h"

#include "core/textprod/WordCommands.h"
#include "core/textprod/XmlText.h"

#include <QRegularExpression>

namespace velarin {

// " Titre 3 " matches after trimming and gives a heading of level 3, keeping the name with its
// spaces. "titre 12" gives the deepest level, and "titre 0" gives level 1.
StyleName StyleName::of(const QString& name)
{
    // Deeper headings than the formats offer take the deepest.
    static const QRegularExpression heading(QStringLiteral("^titre (\\d{1,4})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = heading.match(name.trimmed());
    if (match.hasMatch())
        return {StyleKind::Heading, qBound(1, match.captured(1).toInt(), WordCommands::kDeepestHeading), name};
    if (name.compare(WordCommands::kNormalStyle, Qt::CaseInsensitive) == 0)
        return {StyleKind::Normal, 1, name};
    if (name.compare(WordCommands::kReferenceStyle, Qt::CaseInsensitive) == 0)
        return {StyleKind::Reference, 1, name};
    return {StyleKind::Other, 1, name};
}

// The empty paragraph gives current() a paragraph to write into from the first command on.
ComposedText::ComposedText() { m_paragraphs.append(ComposedParagraph{}); }

void ComposedText::newParagraph()
{
    // As in a word processor, the paragraph after a heading is a "Normal" one.
    ComposedParagraph next;
    // After a heading, the new paragraph keeps its defaults: the Normal kind, level 1 and an empty
    // format.
    if (current().style.kind != StyleKind::Heading) {
        next.style = current().style;
        next.format = current().format;
    }
    m_paragraphs.append(next);
}

void ComposedText::applyStyle(const QString& name)
{
    current().style = StyleName::of(name);
    // A new style drops the paragraph format that earlier pastes gave.
    current().format = {};
}

void ComposedText::insertField(const QString& name)
{
    // Only the legal numbering field is recorded; any other field name is ignored.
    if (name.compare(WordCommands::kLegalNumberingField, Qt::CaseInsensitive) == 0)
        current().numbered = true;
}

void ComposedText::paste(const RichDocument& text)
{
    for (qsizetype i = 0; i < text.paragraphs.size(); ++i) {
        const Paragraph& p = text.paragraphs[i];
        // A paragraph that holds nothing yet takes the format of the first one pasted.
        if (i == 0 && current().runs.isEmpty() && current().style.kind != StyleKind::Heading)
            current().format = p.format;
        // Each further pasted paragraph starts a new one. It keeps the style that newParagraph
        // passes on, but takes its own format and no numbering.
        if (i > 0) {
            newParagraph();
            current().numbered = false;
            current().format = p.format;
        }
        for (TextRun run : p.runs) {
            run.text = xmlText(run.text);
            // A run whose format matches the previous one is merged into it, even when it is
            // empty. An empty run is never added on its own.
            if (!current().runs.isEmpty() && current().runs.last().format == run.format)
                current().runs.last().text += run.text;
            else if (!run.text.isEmpty())
                current().runs.append(run);
        }
    }
}

void ComposedText::insertText(const QString& text) { paste(RichDocument::fromPlainText(text)); }

// A numbered paragraph counts as not empty, and empty paragraphs in the middle are kept. If every
// paragraph is empty, the list is empty.
QList<ComposedParagraph> ComposedText::paragraphs() const
{
    qsizetype first = 0;
    qsizetype end = m_paragraphs.size();
    while (first < end && m_paragraphs[first].isEmpty())
        ++first;
    while (end > first && m_paragraphs[end - 1].isEmpty())
        --end;
    return m_paragraphs.mid(first, end - first);
}

// Runs with no font name are skipped, and each name appears once.
QStringList ComposedText::fonts() const
{
    QStringList out;
    for (const ComposedParagraph& p : m_paragraphs)
        for (const TextRun& run : p.runs)
            if (!run.format.fontName.isEmpty() && !out.contains(run.format.fontName))
                out.append(run.format.fontName);
    return out;
}

QList<RgbColor> ComposedText::colours() const
{
    QList<RgbColor> out;
    for (const ComposedParagraph& p : m_paragraphs)
        for (const TextRun& run : p.runs)
            if (run.format.color && !out.contains(*run.format.color))
                out.append(*run.format.color);
    return out;
}

} // namespace velarin
