#pragma once
// The RTF control words that the reader acts on.
#include <string_view>

namespace velarin {

enum class RtfKeyword {
    Unknown,
    // destinations
    FontTable, ColorTable, SkippedDestination, Object, Result, ListText, Pn, Background,
    ShapeName, ShapeValue, Shape,
    // characters
    Par, Line, Tab, Cell, Row, Section, Page, EmDash, EnDash, Bullet, LeftQuote, RightQuote,
    LeftDoubleQuote, RightDoubleQuote, EmSpace, EnSpace, QuarterEmSpace, Unicode, Binary,
    // character formatting
    Plain, Bold, Italic, Underline, UnderlineNone, StrikeThru, Font, FontSize, Color, Hidden,
    // paragraph formatting
    ParagraphDefault, AlignLeft, AlignCenter, AlignRight, AlignJustify, LeftIndent, RightIndent,
    FirstLineIndent, TabStop, BulletLevel,
    // document and tables
    AnsiCodePage, Ansi, Mac, Pc, Pca, DefaultFont, UnicodeSkip, FontCharset, Red, Green, Blue,
};

RtfKeyword rtfKeyword(std::string_view word);

} // namespace velarin
