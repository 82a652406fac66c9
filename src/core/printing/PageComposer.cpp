#include "core/printing/PageComposer.h"

#include "core/printing/PrintWrapping.h"

namespace velarin {

std::vector<PlacedLine> PageComposer::place(const QString& text, const PrintFont& font)
{
    const double height = m_metrics.lineHeight(font);
    std::vector<PlacedLine> placed;
    for (const QString& line : wrapForPrinter(text, font, m_width, m_metrics)) {
        // A line taller than the whole page still goes on a page of its own.
        if (m_y > 0 && m_y + height > m_height) {
            ++m_page;
            m_y = 0;
        }
        placed.push_back({m_page, m_y, line, font});
        m_y += height;
    }
    return placed;
}

} // namespace velarin
