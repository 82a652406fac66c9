#pragma once
// The rich text of a title or of an idea's text: paragraphs made of runs of
// uniformly formatted characters.  Lengths and positions of paragraphs are in
// twips (1/1440 inch, 567 twips to the centimetre), sizes of characters in
// points.
#include "core/richtext/RgbColor.h"

#include <QList>
#include <QString>

#include <optional>

namespace velarin {

struct CharFormat {
    QString fontName; // empty: the reader's default font
    double pointSize = 12.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThru = false;
    std::optional<RgbColor> color; // none: the automatic colour

    bool operator==(const CharFormat&) const = default;
};

struct TextRun {
    QString text; // may hold tabs (U+0009) and line breaks (U+2028)
    CharFormat format;

    bool operator==(const TextRun&) const = default;
};

enum class Alignment { Left, Center, Right, Justify };

struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0; // relative to leftIndent; negative for a hanging indent
    bool bullet = false;
    QList<int> tabStops; // ascending positions

    bool operator==(const ParagraphFormat&) const = default;
};

struct Paragraph {
    ParagraphFormat format;
    QList<TextRun> runs;

    bool operator==(const Paragraph&) const = default;

    QString plainText() const;
    // Appends text in the given format, joining it to the last run when the
    // formats are equal.
    void append(const QString& text, const CharFormat& runFormat);
};

struct RichDocument {
    QList<Paragraph> paragraphs;
    std::optional<RgbColor> background; // none: the box's usual background

    bool operator==(const RichDocument&) const = default;

    // The text of every paragraph, CR LF between paragraphs; line breaks inside
    // a paragraph become CR LF as well.
    QString plainText() const;
    // A document of one paragraph per line of text (CR LF, LF or CR).
    static RichDocument fromPlainText(const QString& text, const CharFormat& format = {});
};

// Fixed characters of run texts.
inline constexpr char16_t kLineBreak = u'\u2028';

} // namespace velarin
