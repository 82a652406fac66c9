/*
 * Applies one RTF control word to the current character state or paragraph format. Keywords that a
 * switch does not handle leave the state unchanged, so the caller can pass every keyword to both
 * functions. Toggle words follow RTF: a bare word or a nonzero parameter turns the property on,
 * and 0 turns it off.
 */
#include "core/richtext/RtfFormatKeywords.h"

#include <algorithm>

namespace velarin {

namespace {

// Word processors keep at most a few dozen tab stops in a paragraph.
constexpr qsizetype kMaxTabStops = 64;
constexpr int kMaxHalfPoints = 3276; // 1638 points

// For example, \b turns bold on, \b0 turns it off, and \b2 turns it on.
bool toggleValue(bool hasParameter, int parameter) { return !hasParameter || parameter != 0; }

void addTabStop(QList<int>& stops, int position)
{
    // lower_bound keeps the stops ascending and finds duplicates. Adding 1080 to {720, 1440} gives
    // {720, 1080, 1440}, and adding 720 again changes nothing; once 64 stops are held, further
    // ones are dropped.
    const auto at = std::lower_bound(stops.begin(), stops.end(), position);
    if (stops.size() < kMaxTabStops && (at == stops.end() || *at != position))
        stops.insert(at, position);
}

} // namespace

void applyCharacterKeyword(RtfCharState& chars, RtfKeyword word, bool hasParameter, int parameter)
{
    const bool on = toggleValue(hasParameter, parameter);
    switch (word) {
    // A reset also returns to the default font (-1), 24 half-points, and visible text.
    case RtfKeyword::Plain: chars = RtfCharState{}; break;
    case RtfKeyword::Bold: chars.bold = on; break;
    case RtfKeyword::Italic: chars.italic = on; break;
    case RtfKeyword::Underline: chars.underline = on; break;
    // This turns underline off whatever the parameter is.
    case RtfKeyword::UnderlineNone: chars.underline = false; break;
    case RtfKeyword::StrikeThru: chars.strikeThru = on; break;
    case RtfKeyword::Hidden: chars.hidden = on; break;
    case RtfKeyword::Font:
        // A bare \f keeps the current font.
        if (hasParameter)
            chars.font = parameter;
        break;
    case RtfKeyword::FontSize:
        // The parameter is in half-points, so \fs24 is 12 points; \fs0 becomes 2 and \fs5000
        // becomes 3276.
        if (hasParameter)
            chars.halfPoints = std::clamp(parameter, 2, kMaxHalfPoints);
        break;
    // A bare \cf means the automatic colour. An index beyond the colour table is ignored later,
    // when RtfDocumentBuilder::resolve formats the text.
    case RtfKeyword::Color: chars.color = hasParameter ? parameter : 0; break;
    default: break;
    }
}

void applyParagraphKeyword(ParagraphFormat& paragraph, RtfKeyword word, int parameter)
{
    switch (word) {
    case RtfKeyword::ParagraphDefault: paragraph = ParagraphFormat{}; break;
    case RtfKeyword::AlignLeft: paragraph.alignment = Alignment::Left; break;
    case RtfKeyword::AlignCenter: paragraph.alignment = Alignment::Center; break;
    case RtfKeyword::AlignRight: paragraph.alignment = Alignment::Right; break;
    case RtfKeyword::AlignJustify: paragraph.alignment = Alignment::Justify; break;
    case RtfKeyword::LeftIndent: paragraph.leftIndent = parameter; break;
    case RtfKeyword::RightIndent: paragraph.rightIndent = parameter; break;
    case RtfKeyword::FirstLineIndent: paragraph.firstLineIndent = parameter; break;
    case RtfKeyword::TabStop: addTabStop(paragraph.tabStops, parameter); break;
    // The bullet is set whatever the level, and only ParagraphDefault clears it again.
    case RtfKeyword::BulletLevel: paragraph.bullet = true; break;
    default: break;
    }
}

} // namespace velarin
