#pragma once
// Where the main window's controls go, in twips from the top left of its
// inside (15 twips to the pixel on a 96 dpi screen).
#include <QRect>
#include <QSize>

#include <optional>

namespace velarin {

class MainLayout {
public:
    static constexpr int kTwipsPerPixel = 15;
    static constexpr int kFirstRowTop = 45;
    static constexpr int kButtonSize = 360;
    static constexpr int kSecondRowTop = 500;
    static constexpr int kTitleTop = 870;
    static constexpr int kTitleHeight = 465;
    static constexpr int kTextTop = 1320;
    static constexpr int kRightMargin = 260;
    // The etched lines between the rows: white at 0 and 451, grey at 419 and 854.
    static constexpr int kWhiteLines[] = {0, 451};
    static constexpr int kGreyLines[] = {419, 854};

    static constexpr int pixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

    struct Boxes {
        QRect title;
        QRect text;
        bool operator==(const Boxes&) const = default;
    };
    // The boxes for an inside size (twips); none when the window is too low to
    // hold them, and the boxes keep their sizes.
    static std::optional<Boxes> boxes(QSize inside, int bottomBarHeight);
};

} // namespace velarin
