#pragma once
// Cutting a text into the lines that the printer prints.
#include "core/printing/PrintMetrics.h"

#include <QStringList>

namespace velarin {

// The lines of text printed in font within width.  Line breaks of the text
// stay; a line that is too wide breaks after the last space-separated word
// that fits, and a word wider than the page is cut wherever the width ends,
// so that each line holds at least one character.
QStringList wrapForPrinter(const QString& text, const PrintFont& font, double width,
                           const PrintMetrics& metrics);

} // namespace velarin
