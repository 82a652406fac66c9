#include "core/richtext/RtfParser.h"

#include "core/richtext/RtfFormatKeywords.h"
#include "core/shell/TextDecoding.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace velarin {

namespace {

// Deeper groups than this are counted but share the state of the deepest one:
// no document a person wrote nests this deep, and the state stays small.
constexpr size_t kMaxDepth = 512;

// Only ASCII letters count, so a non-ASCII character ends a control word's name.
bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Returns -1 for anything that is not a hex digit, so hexEscape can stop on a cut escape; for
// example 'B' gives 11.
int hexValue(char16_t c)
{
    if (isDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

// m_end points one past the last code unit. QStringView does not own the text, so the caller's
// string must stay alive until parse() returns.
RtfParser::RtfParser(QStringView rtf)
    : m_p(rtf.utf16()), m_end(rtf.utf16() + rtf.size())
{
    // closeGroup never pops this base group, so top() always has an element.
    m_groups.emplace_back(); // the state outside of the document's group
    m_groups.reserve(64);
}

RichDocument RtfParser::parse()
{
    // The loop stops when the document's outermost group closes, so anything after its final brace
    // is ignored.
    while (m_p < m_end && !m_finished) {
        const char16_t c = *m_p;
        if (c == u'\\') {
            ++m_p;
            // \'hh is handled before flushBytes, so consecutive escapes of a multi-byte code page
            // gather in m_bytes. Every other token flushes first, which keeps decoded characters
            // in order with the rest of the text.
            if (m_p < m_end && *m_p == u'\'') {
                ++m_p;
                hexEscape();
                continue;
            }
            flushBytes();
            if (m_p < m_end && isLetter(*m_p))
                controlWord();
            else
                controlSymbol();
            continue;
        }
        flushBytes();
        ++m_p;
        if (c == u'{')
            openGroup();
        else if (c == u'}')
            m_finished = closeGroup();
        else if (c != u'\r' && c != u'\n' && !skipsCharacter())
            character(c);
    }
    // Bytes still waiting at the end of the input are decoded. The paragraph format passed on is
    // that of the group still open, which is the base group when the document closed normally.
    flushBytes();
    return m_builder.finish(top().paragraph);
}

void RtfParser::openGroup()
{
    m_skip = 0;
    m_ignorable = false;
    // m_overflow pairs each extra opening brace with its closing brace, so closeGroup pops only
    // groups that were really pushed.
    if (m_groups.size() >= kMaxDepth) {
        ++m_overflow;
        return;
    }
    // The parent is copied before push_back because push_back may reallocate the vector and
    // invalidate the reference that top() returned. The inner group starts with the parent's
    // destination and formats.
    Group inner = top();
    m_groups.push_back(std::move(inner));
}

// True when the document's own group closes: nothing after it is read.
bool RtfParser::closeGroup()
{
    m_skip = 0;
    m_ignorable = false;
    if (m_overflow > 0) {
        --m_overflow;
        return false;
    }
    if (m_groups.size() == 1)
        return false; // a stray brace before the document
    const Group closed = std::move(m_groups.back());
    m_groups.pop_back();
    // A destination that differs from the parent's marks the group that started it. Nested groups
    // inside a font table share FontTable, so in {\fonttbl{\f0 Arial;}} the inner close commits
    // nothing, since ';' already committed the entry. The outer close reaches endDestination.
    if (closed.destination != top().destination)
        endDestination(closed);
    else if (closed.destination == Destination::FontTable)
        commitFont(); // {\f1 Arial} without its semicolon
    // After the pop, a size of 1 means the group just closed was the document's own.
    return m_groups.size() == 1;
}

// Called only when a group closes whose destination differs from its parent's.
void RtfParser::endDestination(const Group& closed)
{
    switch (closed.destination) {
    case Destination::FontTable:
        commitFont();
        break;
    case Destination::ListText:
        if (top().destination == Destination::Text)
            m_builder.appendListText(m_capture, closed.chars);
        m_capture.clear();
        break;
    case Destination::ShapeName:
        m_shapeName = m_capture.trimmed();
        m_capture.clear();
        break;
    case Destination::ShapeValue:
        // The name comes from the sibling {\sn} group that was read earlier. The value is a
        // decimal BGR number; text that is not a number leaves the background unchanged.
        if (m_shapeName == u"fillColor") {
            bool ok = false;
            const uint bgr = m_capture.trimmed().toUInt(&ok);
            if (ok)
                m_builder.setBackground(RgbColor::fromBgr(bgr));
        }
        m_capture.clear();
        break;
    default: // a skipped part inside a font name keeps the name
        break;
    }
}

bool RtfParser::skipsCharacter()
{
    if (m_skip == 0)
        return false;
    --m_skip;
    return true;
}

void RtfParser::controlSymbol()
{
    if (m_p >= m_end)
        return;
    const char16_t c = *m_p++;
    // \* is checked before skipsCharacter, so it never counts as a fallback character.
    if (c == u'*') {
        m_ignorable = true;
        return;
    }
    if (skipsCharacter())
        return;
    switch (c) {
    case u'\\':
    case u'{':
    case u'}':
        character(c);
        break;
    case u'~':
        character(u'\u00a0');
        break;
    case u'_':
        character(u'\u2011');
        break;
    // A backslash followed by a line end is read as \par.
    case u'\r':
    case u'\n':
        textKeyword(RtfKeyword::Par, false, 0);
        break;
    default: // \- optional hyphen, \| \: and the like: nothing to show
        break;
    }
}

// Names are kept up to 32 letters; the rest of a longer name is still consumed, and the word
// becomes Unknown.
void RtfParser::controlWord()
{
    std::array<char, 32> name{};
    size_t length = 0;
    bool tooLong = false;
    while (m_p < m_end && isLetter(*m_p)) {
        if (length < name.size())
            name[length++] = char(*m_p);
        else
            tooLong = true;
        ++m_p;
    }
    bool negative = false;
    // '-' counts as a sign only when a digit follows it, so in "\li-x" the '-' stays in the text.
    if (m_p + 1 < m_end && *m_p == u'-' && isDigit(m_p[1])) {
        negative = true;
        ++m_p;
    }
    bool hasParameter = false;
    long long value = 0;
    while (m_p < m_end && isDigit(*m_p)) {
        hasParameter = true;
        if (value <= std::numeric_limits<int>::max())
            value = value * 10 + (*m_p - u'0');
        ++m_p;
    }
    // One space after the word belongs to it as its delimiter; any other character stays for the
    // main loop.
    if (m_p < m_end && *m_p == u' ')
        ++m_p;
    value = std::min<long long>(value, std::numeric_limits<int>::max());
    const int parameter = int(negative ? -value : value);
    const RtfKeyword word =
        tooLong ? RtfKeyword::Unknown : rtfKeyword(std::string_view(name.data(), length));
    // \bin is handled before fallback skipping, so its data is always jumped over and uses up no
    // fallback count.
    if (word == RtfKeyword::Binary) {
        skipBinary(parameter);
        return;
    }
    if (skipsCharacter())
        return;
    keyword(word, hasParameter, parameter);
    // \* covers only the first control word after it.
    m_ignorable = false;
}

void RtfParser::hexEscape()
{
    int byte = 0;
    for (int i = 0; i < 2; ++i) {
        // Exactly two hex digits are read.
        const int digit = m_p < m_end ? hexValue(*m_p) : -1;
        if (digit < 0) {
            flushBytes();
            // The character that is not a hex digit stays unconsumed, so the main loop reads it as
            // ordinary input.
            return; // a cut escape gives no character
        }
        byte = byte * 16 + digit;
        ++m_p;
    }
    if (skipsCharacter())
        return;
    if (top().destination == Destination::FontTable) {
        // \'3b is a semicolon inside a font name, not the end of the entry.
        if (byte >= 0x20)
            m_capture += QChar(windows1252ToUnicode(quint8(byte)));
        return;
    }
    // The code page comes from the current font's charset; 0 means the font gave none, and then
    // the document's \ansicpg or \ansi/\mac/\pc/\pca setting applies.
    const int fontCodePage = m_builder.codePageOf(top().chars.font);
    const int effective = fontCodePage == 0 ? m_codePage : fontCodePage;
    if (RtfCodePage::isWindows1252(effective)) {
        flushBytes();
        character(windows1252ToUnicode(quint8(byte)));
        return;
    }
    // A change of code page flushes the buffer first, so each run of bytes is decoded with its own
    // page. A two-byte character written as two \'hh escapes is appended byte by byte and decoded
    // as one character.
    if (!m_bytes.isEmpty() && m_bytesCodePage != effective)
        flushBytes();
    m_bytesCodePage = effective;
    m_bytes.append(char(byte));
}

void RtfParser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    // The decoded characters go through character(), so they follow the same destination routing
    // as plain text.
    const QString text = m_codePages.decode(m_bytes, m_bytesCodePage);
    m_bytes.clear();
    for (const QChar ch : text)
        character(ch.unicode());
}

void RtfParser::character(char16_t ch)
{
    if (ch < 0x20 && ch != u'\t')
        return; // control characters are not text
    switch (top().destination) {
    case Destination::Text:
        m_builder.appendText(ch, top().chars);
        break;
    case Destination::FontTable:
        // ';' ends the font entry; every other character goes into its name.
        if (ch == u';')
            commitFont();
        else
            m_capture += QChar(ch);
        break;
    case Destination::ColorTable:
        // Only ';' matters in the colour table; the colour components come from \red, \green and
        // \blue.
        if (ch == u';')
            commitColor();
        break;
    case Destination::ListText:
    case Destination::ShapeName:
    case Destination::ShapeValue:
        // These captures keep at most 1024 code units, and later characters are dropped.
        if (m_capture.size() < 1024)
            m_capture += QChar(ch);
        break;
    default:
        break;
    }
}

// The order of checks matters. Skipped groups ignore every word, an object waits only for \result,
// and background groups react only to sn and sv. Destination words are tested before the \* check,
// so known destinations after \* are still read, while any other word right after \* skips the
// whole group. All remaining words go to the three handlers, and each one ignores words that are
// not its own.
void RtfParser::keyword(RtfKeyword word, bool hasParameter, int parameter)
{
    const Destination destination = top().destination;
    if (destination == Destination::Skip)
        return;
    if (destination == Destination::Object) {
        if (word == RtfKeyword::Result)
            top().destination = Destination::Text;
        return;
    }
    if (destination == Destination::Background || destination == Destination::ShapeName
        || destination == Destination::ShapeValue) {
        backgroundKeyword(word);
        return;
    }
    if (destinationKeyword(word))
        return;
    if (m_ignorable) {
        top().destination = Destination::Skip;
        return;
    }
    textKeyword(word, hasParameter, parameter);
    formatKeyword(word, hasParameter, parameter);
    tableKeyword(word, parameter);
}

bool RtfParser::destinationKeyword(RtfKeyword word)
{
    Group& group = top();
    switch (word) {
    case RtfKeyword::FontTable:
        group.destination = Destination::FontTable;
        // No font entry is open until the first \fN.
        m_fontIndex = -1;
        break;
    case RtfKeyword::ColorTable:
        group.destination = Destination::ColorTable;
        m_colorGiven = false;
        break;
    case RtfKeyword::SkippedDestination:
    case RtfKeyword::Shape:
        group.destination = Destination::Skip;
        break;
    case RtfKeyword::Object:
        group.destination = Destination::Object;
        break;
    case RtfKeyword::ListText:
        // \pntext and \listtext are captured only within running text. Elsewhere the word is still
        // consumed, and the group keeps its destination.
        if (group.destination == Destination::Text) {
            group.destination = Destination::ListText;
            m_capture.clear();
        }
        break;
    case RtfKeyword::Pn:
        group.destination = Destination::Pn;
        // m_groups.size() - 1 is this group, so this is the index of its parent. For example,
        // base(0), {\rtf(1), {\*\pn(2) give 1.
        m_pnOwner = int(m_groups.size()) - 2;
        break;
    case RtfKeyword::Background:
        group.destination = Destination::Background;
        break;
    default:
        return false;
    }
    return true;
}

void RtfParser::backgroundKeyword(RtfKeyword word)
{
    // The background is a shape whose property "fillColor" gives the colour;
    // everything else in it is left aside.
    if (word == RtfKeyword::ShapeName || word == RtfKeyword::ShapeValue) {
        top().destination =
            word == RtfKeyword::ShapeName ? Destination::ShapeName : Destination::ShapeValue;
        m_capture.clear();
    }
}

void RtfParser::textKeyword(RtfKeyword word, bool hasParameter, int parameter)
{
    const bool inText = top().destination == Destination::Text;
    switch (word) {
    case RtfKeyword::Par:
        if (inText)
            m_builder.endParagraph(top().paragraph);
        break;
    case RtfKeyword::Row:
        if (inText)
            m_builder.endRow(top().paragraph);
        break;
    case RtfKeyword::Section:
    case RtfKeyword::Page:
        // \sect and \page end the paragraph only when it has content, so they never add empty
        // paragraphs.
        if (inText && !m_builder.paragraphIsEmpty())
            m_builder.endParagraph(top().paragraph);
        break;
    case RtfKeyword::Cell:
        // \cell gives a tab only in text. The characters below go through character(), which
        // routes them by destination.
        if (inText)
            character(u'\t');
        break;
    case RtfKeyword::Line: character(kLineBreak); break;
    case RtfKeyword::Tab: character(u'\t'); break;
    case RtfKeyword::EmDash: character(u'\u2014'); break;
    case RtfKeyword::EnDash: character(u'\u2013'); break;
    case RtfKeyword::Bullet: character(u'\u2022'); break;
    case RtfKeyword::LeftQuote: character(u'\u2018'); break;
    case RtfKeyword::RightQuote: character(u'\u2019'); break;
    case RtfKeyword::LeftDoubleQuote: character(u'\u201c'); break;
    case RtfKeyword::RightDoubleQuote: character(u'\u201d'); break;
    case RtfKeyword::EmSpace: character(u'\u2003'); break;
    case RtfKeyword::EnSpace: character(u'\u2002'); break;
    case RtfKeyword::QuarterEmSpace: character(u'\u2005'); break;
    case RtfKeyword::Unicode:
        if (hasParameter)
            unicodeCharacter(parameter);
        break;
    default:
        break;
    }
}

void RtfParser::formatKeyword(RtfKeyword word, bool hasParameter, int parameter)
{
    Group& group = top();
    if (group.destination != Destination::FontTable) // there \fN numbers a font entry
        applyCharacterKeyword(group.chars, word, hasParameter, parameter);
    // Every word goes to both apply functions; each ignores words that are not its own.
    applyParagraphKeyword(group.paragraph, word, parameter);
    // The bullet of an old-style numbering group belongs to its paragraph.
    if (word == RtfKeyword::BulletLevel && group.destination == Destination::Pn && m_pnOwner > 0)
        m_groups[size_t(m_pnOwner)].paragraph.bullet = true;
}

void RtfParser::tableKeyword(RtfKeyword word, int parameter)
{
    // The value is computed for every word but used only by \red, \green and \blue; \red300 gives
    // 255 and \red-5 gives 0.
    const quint8 component = quint8(std::clamp(parameter, 0, 255));
    switch (word) {
    case RtfKeyword::AnsiCodePage: m_codePage = parameter; break;
    case RtfKeyword::Ansi: m_codePage = 1252; break;
    case RtfKeyword::Mac: m_codePage = 10000; break;
    case RtfKeyword::Pc: m_codePage = 437; break;
    case RtfKeyword::Pca: m_codePage = 850; break;
    case RtfKeyword::DefaultFont:
        m_builder.setDefaultFont(parameter);
        break;
    case RtfKeyword::UnicodeSkip: top().unicodeSkip = std::clamp(parameter, 0, 16); break;
    case RtfKeyword::Font:
        if (top().destination == Destination::FontTable) {
            // A new \fN commits the previous entry, which also covers entries written without a
            // ';'. The charset resets until the entry's own \fcharset.
            commitFont();
            m_fontIndex = parameter;
            m_fontCharset = 0;
        }
        break;
    case RtfKeyword::FontCharset: m_fontCharset = parameter; break;
    case RtfKeyword::Red: m_color.red = component; m_colorGiven = true; break;
    case RtfKeyword::Green: m_color.green = component; m_colorGiven = true; break;
    case RtfKeyword::Blue: m_color.blue = component; m_colorGiven = true; break;
    default:
        break;
    }
}

void RtfParser::commitFont()
{
    // Text captured before any \fN (index -1) is dropped; the capture is cleared either way.
    if (m_fontIndex >= 0)
        m_builder.setFont(m_fontIndex, {m_capture.trimmed(), RtfCodePage::forCharset(m_fontCharset)});
    m_fontIndex = -1;
    m_capture.clear();
}

void RtfParser::commitColor()
{
    // Each ';' adds one entry in order. An entry with no \red, \green or \blue is nullopt, so the
    // leading ';' of "{\colortbl;" makes entry 0 the automatic colour.
    m_builder.addColor(m_colorGiven ? std::optional<RgbColor>(m_color) : std::nullopt);
    m_color = {};
    m_colorGiven = false;
}

void RtfParser::unicodeCharacter(int value)
{
    // \uN is a signed 16-bit number; characters beyond U+FFFF come as two
    // surrogates, each its own \uN, which join again in the UTF-16 text.
    if (value < 0)
        value += 65536;
    if (value >= 0 && value <= 0xffff)
        character(char16_t(value));
    // The fallback count is set even when the value was out of range and no character was added.
    m_skip = top().unicodeSkip;
}

void RtfParser::skipBinary(int length)
{
    const qsizetype available = m_end - m_p;
    // N raw code units are skipped, clamped to what remains; a negative N skips nothing.
    m_p += std::clamp<qsizetype>(length, 0, available);
}

} // namespace velarin
