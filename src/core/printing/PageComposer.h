#pragma once
// Where the lines of a print job go: each text is wrapped to the page width
// and placed below what the job already holds; a line that would pass the
// bottom of the page starts the next page.  Positions are in the printer's
// units from the top left corner of the printable area.
#include "core/printing/PrintMetrics.h"

#include <vector>

namespace velarin {

struct PlacedLine {
    int page = 0; // 0 for the job's first page
    double y = 0; // the top of the line
    QString text;
    PrintFont font;
};

class PageComposer {
public:
    PageComposer(const PrintMetrics& metrics, double width, double height)
        : m_metrics(metrics), m_width(width), m_height(height)
    {
    }

    // The lines of text, wrapped, in font, below the lines placed before.
    std::vector<PlacedLine> place(const QString& text, const PrintFont& font);

private:
    const PrintMetrics& m_metrics;
    double m_width;
    double m_height;
    int m_page = 0;
    double m_y = 0;
};

} // namespace velarin
