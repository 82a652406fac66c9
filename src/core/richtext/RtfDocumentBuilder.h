#pragma once
// Gathers what the RTF reader finds (font and colour tables, characters with
// their formatting state, paragraph ends) into a RichDocument.
#include "core/richtext/RichDocument.h"

#include <QHash>

namespace velarin {

// Character formatting as RTF states it: indexes into the font and colour tables.
struct RtfCharState {
    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThru = false;
    int color = 0; // 0: automatic
    bool hidden = false;

    bool operator==(const RtfCharState&) const = default;
};

struct RtfFont {
    QString name;
    int codePage = 0; // 0: the document's code page
};

class RtfDocumentBuilder {
public:
    void setFont(int index, const RtfFont& font) { m_fonts.insert(index, font); }
    void setDefaultFont(int index) { m_defaultFont = index; }
    // The code page of the font's characters, or 0 for the document's.
    int codePageOf(int font) const;
    void addColor(std::optional<RgbColor> color);
    void setBackground(RgbColor color) { m_document.background = color; }

    void appendText(char16_t ch, const RtfCharState& state)
    {
        if (state.hidden)
            return;
        if (!m_pending.isEmpty() && !(state == m_pendingState))
            flush();
        if (m_pending.isEmpty())
            m_pendingState = state;
        m_pending += QChar(ch);
    }
    // The text that a list gives its paragraph ("·\t", "1.\t"): a bullet marks
    // the paragraph as bulleted, anything else is kept as text.
    void appendListText(const QString& text, const RtfCharState& state);
    void endParagraph(const ParagraphFormat& format);
    // The end of a table row: the cells' separating tab is not kept at its end.
    void endRow(const ParagraphFormat& format);
    bool paragraphIsEmpty() const { return m_pending.isEmpty() && m_paragraph.runs.isEmpty(); }

    // The document; a last paragraph left empty after the last paragraph mark is
    // not a paragraph of its own.
    RichDocument finish(const ParagraphFormat& lastFormat);

private:
    void flush();
    CharFormat resolve(const RtfCharState& state) const;

    QHash<int, RtfFont> m_fonts;
    int m_defaultFont = -1;
    QList<std::optional<RgbColor>> m_colors;
    RichDocument m_document;
    Paragraph m_paragraph;
    QString m_pending;
    RtfCharState m_pendingState;
    bool m_listBullet = false;
};

} // namespace velarin
