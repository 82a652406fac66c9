#pragma once
// Between the program's rich-text model and Qt's text documents.  Lengths:
// 15 twips to the pixel.
#include "core/richtext/RichDocument.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace velarin {

class RichTextConverter {
public:
    // The paragraphs and runs between two positions of the document (to < 0:
    // its end).  Attributes the text does not state come from the document's
    // default font.
    static RichDocument toRichDocument(const QTextDocument& document, int from = 0, int to = -1);
    // Replaces the cursor's selection by the document's paragraphs; the cursor
    // ends after them.
    static void insert(QTextCursor& cursor, const RichDocument& document);

    static QTextCharFormat toCharFormat(const CharFormat& format);
    static CharFormat fromCharFormat(const QTextCharFormat& format, const QFont& defaultFont);
    static ParagraphFormat paragraphFormat(const QTextBlock& block);
    // Gives the cursor's block the paragraph format, bullet included.
    static void applyParagraphFormat(QTextCursor& cursor, const ParagraphFormat& format);

    static QColor toColor(RgbColor color) { return QColor(color.red, color.green, color.blue); }
    static RgbColor fromColor(const QColor& color)
    {
        return {quint8(color.red()), quint8(color.green()), quint8(color.blue())};
    }
};

} // namespace velarin
