/*
 * Computes the indented left margin from a paragraph's tab stops.
 */
#include "core/mainwindow/ParagraphFormatting.h"

namespace velarin {

int ParagraphFormatting::indentedLeft(int leftIndent, const QList<int>& tabStops)
{
    int n = 0;
    for (int stop : tabStops) {
        // Stops are read in list order, and counting halts at the first stop past the indent.
        // Example: indent 1500 with stops {1134, 2268} gives n = 1, so 2268.
        if (stop > leftIndent)
            break;
        ++n;
    }
    return (n + 1) * kIndentStep;
}

} // namespace velarin
