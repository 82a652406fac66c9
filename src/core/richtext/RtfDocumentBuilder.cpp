#include "core/richtext/RtfDocumentBuilder.h"

namespace velarin {

namespace {

// A list text made of one sign that is not a letter or a digit (or the "o"
// that word processors use as a hollow bullet) is a bullet; "1." or "a)" are
// numbers.
bool isBulletText(const QString& text)
{
    const QString sign = text.trimmed();
    return sign.size() == 1 && (!sign[0].isLetterOrNumber() || sign[0] == u'o');
}

} // namespace

int RtfDocumentBuilder::codePageOf(int font) const
{
    const auto it = m_fonts.constFind(font >= 0 ? font : m_defaultFont);
    return it == m_fonts.cend() ? 0 : it->codePage;
}

void RtfDocumentBuilder::addColor(std::optional<RgbColor> color)
{
    // Documents name a handful of colours; a table that grows without end is
    // not one a person made.
    if (m_colors.size() < 4096)
        m_colors.append(color);
}

void RtfDocumentBuilder::appendListText(const QString& text, const RtfCharState& state)
{
    if (isBulletText(text)) {
        m_listBullet = true;
        return;
    }
    for (const QChar ch : text)
        appendText(ch.unicode(), state);
}

void RtfDocumentBuilder::endParagraph(const ParagraphFormat& format)
{
    flush();
    m_paragraph.format = format;
    if (m_listBullet)
        m_paragraph.format.bullet = true;
    m_document.paragraphs.append(std::move(m_paragraph));
    m_paragraph = {};
    m_listBullet = false;
}

void RtfDocumentBuilder::endRow(const ParagraphFormat& format)
{
    flush();
    if (!m_paragraph.runs.isEmpty() && m_paragraph.runs.last().text.endsWith(u'\t')) {
        m_paragraph.runs.last().text.chop(1);
        if (m_paragraph.runs.last().text.isEmpty())
            m_paragraph.runs.removeLast();
    }
    endParagraph(format);
}

RichDocument RtfDocumentBuilder::finish(const ParagraphFormat& lastFormat)
{
    flush();
    if (!m_paragraph.runs.isEmpty() || m_document.paragraphs.isEmpty())
        endParagraph(lastFormat);
    return std::move(m_document);
}

void RtfDocumentBuilder::flush()
{
    if (m_pending.isEmpty())
        return;
    m_paragraph.append(m_pending, resolve(m_pendingState));
    m_pending.clear();
}

CharFormat RtfDocumentBuilder::resolve(const RtfCharState& state) const
{
    CharFormat format;
    format.fontName = m_fonts.value(state.font >= 0 ? state.font : m_defaultFont).name;
    format.pointSize = state.halfPoints / 2.0;
    format.bold = state.bold;
    format.italic = state.italic;
    format.underline = state.underline;
    format.strikeThru = state.strikeThru;
    if (state.color > 0 && state.color < m_colors.size())
        format.color = m_colors[state.color];
    return format;
}

} // namespace velarin
