#include "core/richtext/RtfKeyword.h"

#include <unordered_map>

namespace velarin {

namespace {

using K = RtfKeyword;

// A function-local static is built once, on the first lookup, and C++ makes that first
// initialisation thread-safe. Its keys view string literals, which have static storage, so the
// views stay valid for the whole run.
const std::unordered_map<std::string_view, RtfKeyword>& keywords()
{
    // shp, shpinst and sp all map to Shape, which makes the parser skip the group in running text.
    // Inside a \background group the parser acts only on sn and sv, so the nested shape groups of
    // a page colour are still read there.
    static const std::unordered_map<std::string_view, RtfKeyword> table = {
        {"fonttbl", K::FontTable}, {"colortbl", K::ColorTable}, {"object", K::Object},
        {"result", K::Result},
        // {\upr{ANSI text}{\*\ud{the same in Unicode}}}: only the second is read.
        {"upr", K::Object}, {"ud", K::Result},
        {"pntext", K::ListText}, {"listtext", K::ListText}, {"pn", K::Pn},
        {"background", K::Background}, {"sn", K::ShapeName}, {"sv", K::ShapeValue},
        {"shp", K::Shape}, {"shpinst", K::Shape}, {"sp", K::Shape},
        // Parts that are not the text: tables of the document, pictures,
        // headers, notes, field codes (their results are the text), list
        // numbering definitions.
        {"stylesheet", K::SkippedDestination}, {"info", K::SkippedDestination},
        {"pict", K::SkippedDestination}, {"nonshppict", K::SkippedDestination},
        {"header", K::SkippedDestination}, {"headerl", K::SkippedDestination},
        {"headerr", K::SkippedDestination}, {"headerf", K::SkippedDestination},
        {"footer", K::SkippedDestination}, {"footerl", K::SkippedDestination},
        {"footerr", K::SkippedDestination}, {"footerf", K::SkippedDestination},
        {"footnote", K::SkippedDestination}, {"annotation", K::SkippedDestination},
        {"fldinst", K::SkippedDestination}, {"xe", K::SkippedDestination},
        {"tc", K::SkippedDestination}, {"txe", K::SkippedDestination},
        {"rxe", K::SkippedDestination}, {"listtable", K::SkippedDestination},
        {"listoverridetable", K::SkippedDestination}, {"revtbl", K::SkippedDestination},
        {"rsidtbl", K::SkippedDestination}, {"generator", K::SkippedDestination},
        {"pntxta", K::SkippedDestination}, {"pntxtb", K::SkippedDestination},
        {"themedata", K::SkippedDestination}, {"colorschememapping", K::SkippedDestination},
        {"datastore", K::SkippedDestination}, {"latentstyles", K::SkippedDestination},
        {"pgdsctbl", K::SkippedDestination}, {"xmlnstbl", K::SkippedDestination},
        {"filetbl", K::SkippedDestination}, {"do", K::SkippedDestination},
        {"par", K::Par}, {"line", K::Line}, {"tab", K::Tab}, {"cell", K::Cell},
        {"nestcell", K::Cell}, {"row", K::Row}, {"nestrow", K::Row}, {"sect", K::Section},
        {"page", K::Page}, {"emdash", K::EmDash}, {"endash", K::EnDash}, {"bullet", K::Bullet},
        {"lquote", K::LeftQuote}, {"rquote", K::RightQuote}, {"ldblquote", K::LeftDoubleQuote},
        {"rdblquote", K::RightDoubleQuote}, {"emspace", K::EmSpace}, {"enspace", K::EnSpace},
        {"qmspace", K::QuarterEmSpace}, {"u", K::Unicode}, {"bin", K::Binary},
        {"plain", K::Plain}, {"b", K::Bold}, {"i", K::Italic}, {"ul", K::Underline},
        {"uld", K::Underline}, {"uldash", K::Underline}, {"uldashd", K::Underline},
        {"uldashdd", K::Underline}, {"uldb", K::Underline}, {"ulhwave", K::Underline},
        {"ulldash", K::Underline}, {"ulth", K::Underline}, {"ulthd", K::Underline},
        {"ulthdash", K::Underline}, {"ulthdashd", K::Underline}, {"ulthdashdd", K::Underline},
        {"ulthldash", K::Underline}, {"ululdbwave", K::Underline}, {"ulw", K::Underline},
        {"ulwave", K::Underline}, {"ulnone", K::UnderlineNone}, {"strike", K::StrikeThru},
        {"striked", K::StrikeThru}, {"f", K::Font}, {"fs", K::FontSize}, {"cf", K::Color},
        {"v", K::Hidden},
        {"pard", K::ParagraphDefault}, {"ql", K::AlignLeft}, {"qc", K::AlignCenter},
        {"qr", K::AlignRight}, {"qj", K::AlignJustify}, {"li", K::LeftIndent},
        {"lin", K::LeftIndent}, {"ri", K::RightIndent}, {"rin", K::RightIndent},
        {"fi", K::FirstLineIndent}, {"tx", K::TabStop}, {"pnlvlblt", K::BulletLevel},
        {"ansicpg", K::AnsiCodePage}, {"ansi", K::Ansi}, {"mac", K::Mac}, {"pc", K::Pc},
        {"pca", K::Pca}, {"deff", K::DefaultFont}, {"uc", K::UnicodeSkip},
        {"fcharset", K::FontCharset}, {"red", K::Red}, {"green", K::Green}, {"blue", K::Blue},
    };
    // A reference to the one static table is returned, so callers never copy it.
    return table;
}

} // namespace

// Lookup is exact and case-sensitive: "B" or "bold" gives Unknown. The parser does not call this
// for names longer than its 32-letter buffer; it treats those as Unknown.
RtfKeyword rtfKeyword(std::string_view word)
{
    const auto it = keywords().find(word);
    // Both calls return the same static table, so comparing with its end() is valid.
    return it == keywords().end() ? RtfKeyword::Unknown : it->second;
}

} // namespace velarin
