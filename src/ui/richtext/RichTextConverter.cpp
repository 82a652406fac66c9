/*
 * Converts between Qt text documents and the RichDocument model. Reading walks the blocks and
 * fragments between two positions: each block's format becomes a ParagraphFormat, and each
 * fragment's character format becomes a CharFormat, with unstated attributes taken from the
 * document's default font. Writing inserts the paragraphs and runs through a cursor inside one
 * edit block. Lengths change at 15 twips to the pixel, rounded to whole twips, and bullets are
 * kept as membership in a QTextList.
 */
#include "ui/richtext/RichTextConverter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace velarin {

namespace {

// 720 twips become 48 pixels; 10 pixels become 150 twips.
constexpr double kTwipsPerPixel = 15.0;

double toPixels(int twips) { return twips / kTwipsPerPixel; }
int toTwips(double pixels) { return qRound(pixels * kTwipsPerPixel); }

// The order matters when several bits are set: centre wins, then justify, then right or trailing.
// Left, leading and absolute alignments all give Left.
Alignment alignmentOf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return Alignment::Center;
    if (alignment & Qt::AlignJustify)
        return Alignment::Justify;
    if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        return Alignment::Right;
    return Alignment::Left;
}

Qt::Alignment qtAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Justify: return Qt::AlignJustify;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

// A newly bulleted paragraph joins the previous paragraph's list when it has one, so consecutive
// bullets share one list; otherwise a disc list starts.
void setBullet(QTextCursor& cursor, bool bullet)
{
    QTextList* list = cursor.currentList();
    if (bullet && !list) {
        const QTextBlock previous = cursor.block().previous();
        if (previous.isValid() && previous.textList())
            previous.textList()->add(cursor.block());
        else
            cursor.createList(QTextListFormat::ListDisc);
    } else if (!bullet && list) {
        list->remove(cursor.block());
        QTextBlockFormat format = cursor.blockFormat();
        format.setIndent(0);
        cursor.setBlockFormat(format);
    }
}

// The size of characters in points.  HTML states sizes in pixels (at 96 dots
// to the inch, 0.75 points each) or as a step of its scale of seven sizes,
// which Qt shows as these fractions of the default size.
double pointSizeOf(const QTextCharFormat& format, const QFont& font, const QFont& defaultFont)
{
    if (format.hasProperty(QTextFormat::FontSizeAdjustment)
        && !format.hasProperty(QTextFormat::FontPointSize)
        && !format.hasProperty(QTextFormat::FontPixelSize)) {
        static constexpr double kScale[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
        // The adjustment is 0 at the medium step, so adding 2 gives its index in the scale. With a
        // 12-point default, +1 gives 1.2 × 12 = 14.4 points, and -2 gives 8.4; steps beyond the
        // scale clamp to its ends.
        const int step = std::clamp(format.intProperty(QTextFormat::FontSizeAdjustment) + 2, 0, 6);
        const double base = defaultFont.pointSizeF() > 0 ? defaultFont.pointSizeF() : 12.0;
        return kScale[step] * base;
    }
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    // 16 pixels give 12 points.
    if (font.pixelSize() > 0)
        return font.pixelSize() * 0.75;
    return 12.0;
}

// Each fragment is cut to the range [from, to): a fragment at 10 of length 5, read from 12 to 20,
// gives text.mid(2, 3).
Paragraph paragraphOf(const QTextBlock& block, int from, int to, const QFont& defaultFont)
{
    Paragraph paragraph;
    paragraph.format = RichTextConverter::paragraphFormat(block);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = std::max(from, fragment.position());
        const int end = std::min(to, fragment.position() + fragment.length());
        if (start >= end)
            continue;
        QString text = fragment.text().mid(start - fragment.position(), end - start);
        text.remove(QChar::ObjectReplacementCharacter); // pictures are not kept
        paragraph.append(text, RichTextConverter::fromCharFormat(fragment.charFormat(),
                                                                 defaultFont));
    }
    return paragraph;
}

} // namespace

// A to that lands exactly on a paragraph's start still adds that paragraph, empty, so a selected
// paragraph mark shows as one more paragraph. For "ab" and "cd", from 0 to 3 gives "ab" and "".
// For the same text, from 1 to 4 gives "b" and "c".
RichDocument RichTextConverter::toRichDocument(const QTextDocument& document, int from, int to)
{
    const int last = document.characterCount() - 1; // without the final paragraph mark
    if (to < 0 || to > last)
        to = last;
    from = std::clamp(from, 0, to);
    RichDocument rich;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next())
        rich.paragraphs.append(paragraphOf(block, from, to, document.defaultFont()));
    return rich;
}

void RichTextConverter::insert(QTextCursor& cursor, const RichDocument& document)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // A single paragraph inserted into a non-empty paragraph goes in as text and keeps the
    // target's paragraph format. It sets its own format when there are several paragraphs, or when
    // the target holds only its mark (length 1).
    const bool wholeParagraphs = document.paragraphs.size() > 1 || cursor.block().length() <= 1;
    for (qsizetype i = 0; i < document.paragraphs.size(); ++i) {
        const Paragraph& paragraph = document.paragraphs[i];
        // A new paragraph's own format (that of its bullet, and of the text
        // typed once it is empty) is that of its first run, not of the one before.
        if (i > 0)
            cursor.insertBlock(cursor.blockFormat(), paragraph.runs.isEmpty()
                                                         ? QTextCharFormat()
                                                         : toCharFormat(paragraph.runs.first().format));
        if (i > 0 || wholeParagraphs)
            applyParagraphFormat(cursor, paragraph.format);
        for (const TextRun& run : paragraph.runs)
            cursor.insertText(run.text, toCharFormat(run.format));
    }
    cursor.endEditBlock();
}

// Size, weight and the flags are always stated, so inserted text does not take them from its
// surroundings. An empty font name leaves the family, and a missing colour the foreground, to the
// document.
QTextCharFormat RichTextConverter::toCharFormat(const CharFormat& format)
{
    QTextCharFormat qt;
    if (!format.fontName.isEmpty())
        qt.setFontFamilies({format.fontName});
    qt.setFontPointSize(format.pointSize);
    qt.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    qt.setFontItalic(format.italic);
    qt.setFontUnderline(format.underline);
    qt.setFontStrikeOut(format.strikeThru);
    if (format.color)
        qt.setForeground(toColor(*format.color));
    return qt;
}

CharFormat RichTextConverter::fromCharFormat(const QTextCharFormat& format,
                                             const QFont& defaultFont)
{
    // resolve fills every property the format leaves unstated from the default font. The size is
    // then rounded to half points: 14.4 gives qRound(28.8) / 2 = 14.5.
    const QFont font = format.font().resolve(defaultFont);
    CharFormat rich;
    rich.fontName = font.families().value(0, font.family());
    rich.pointSize = qRound(pointSizeOf(format, font, defaultFont) * 2) / 2.0;
    rich.bold = font.bold();
    rich.italic = font.italic();
    rich.underline = font.underline();
    rich.strikeThru = font.strikeOut();
    // Only a set foreground brush gives a colour; otherwise the run states none.
    if (format.foreground().style() != Qt::NoBrush)
        rich.color = fromColor(format.foreground().color());
    return rich;
}

ParagraphFormat RichTextConverter::paragraphFormat(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    ParagraphFormat rich;
    rich.alignment = alignmentOf(format.alignment());
    rich.leftIndent = toTwips(format.leftMargin());
    rich.rightIndent = toTwips(format.rightMargin());
    rich.firstLineIndent = toTwips(format.textIndent());
    // Any list counts, numbered ones included, and is read as a bullet.
    rich.bullet = block.textList() != nullptr;
    for (const QTextOption::Tab& tab : format.tabPositions())
        rich.tabStops.append(toTwips(tab.position));
    return rich;
}

// Merging keeps the block properties that ParagraphFormat does not cover. The tab stops are
// replaced as a whole, all as left tabs.
void RichTextConverter::applyParagraphFormat(QTextCursor& cursor, const ParagraphFormat& format)
{
    QTextBlockFormat qt;
    qt.setAlignment(qtAlignment(format.alignment));
    qt.setLeftMargin(toPixels(format.leftIndent));
    qt.setRightMargin(toPixels(format.rightIndent));
    qt.setTextIndent(toPixels(format.firstLineIndent));
    QList<QTextOption::Tab> tabs;
    for (const int stop : format.tabStops)
        tabs.append(QTextOption::Tab(toPixels(stop), QTextOption::LeftTab));
    qt.setTabPositions(tabs);
    cursor.mergeBlockFormat(qt);
    setBullet(cursor, format.bullet);
}

} // namespace velarin
