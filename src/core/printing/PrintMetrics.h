#pragma once
// What the page layout needs to know of the printer's fonts: how wide a text
// is and how tall a line is, in the printer's units.
#include <QString>

namespace velarin {

// The printed idea uses one family in three sizes: the title in bold.
struct PrintFont {
    int pointSize = 10;
    bool bold = false;

    bool operator==(const PrintFont&) const = default;
};

class PrintMetrics {
public:
    virtual ~PrintMetrics() = default;
    virtual double textWidth(const QString& text, const PrintFont& font) const = 0;
    virtual double lineHeight(const PrintFont& font) const = 0;
};

} // namespace velarin
