#include "core/shell/WindowPlacement.h"

#include <gtest/gtest.h>

using namespace velarin;

namespace {

TEST(WindowPlacement, CentredALittleAboveTheMiddleAndNeverOffTheTopLeft)
{
    struct Case {
        QRect screen;
        QSize window;
        QPoint expected;
    };
    const Case cases[] = {
        {{0, 0, 1000, 800}, {400, 200}, {300, 240}},     // 800 x 0.85 / 2 - 100
        {{0, 0, 1000, 800}, {1200, 900}, {0, 0}},        // larger than the screen
        {{1920, 0, 1000, 800}, {400, 200}, {2220, 240}}, // on the second screen
        {{0, 30, 1000, 800}, {400, 200}, {300, 270}},    // below a top panel
    };
    for (const Case& c : cases)
        EXPECT_EQ(centeredPosition(c.screen, c.window), c.expected)
            << c.screen.x() << "," << c.screen.y() << " " << c.window.width();
}

TEST(WindowPlacement, ButtonBarStaysOnTheScreen)
{
    const QRect screen(0, 0, 1000, 800);
    const QSize bar(200, 100);
    struct Case {
        QRect window;
        QPoint offset, expected;
    };
    const Case cases[] = {
        {{100, 100, 500, 400}, {50, 60}, {150, 160}},
        {{-300, -200, 500, 400}, {50, 60}, {0, 0}},     // left of and above the screen
        {{700, 600, 500, 400}, {250, 150}, {800, 700}}, // past the right and bottom edges
    };
    for (const Case& c : cases)
        EXPECT_EQ(buttonBarPosition(screen, c.window, c.offset, bar), c.expected);
    // Larger than the screen: its top-left corner stays visible.
    EXPECT_EQ(buttonBarPosition(screen, {500, 500, 10, 10}, {0, 0}, {1200, 900}), QPoint(0, 0));
    EXPECT_EQ(buttonBarPosition({1920, 0, 1000, 800}, {1900, 10, 10, 10}, {0, 0}, bar),
              QPoint(1920, 10));
}

TEST(WindowPlacement, BevelSurroundsTheControlByOnePixel)
{
    const QRect control(10, 20, 30, 5);
    const QRect frame = bevelFrame(control);
    EXPECT_EQ(frame.topLeft(), QPoint(9, 19));
    EXPECT_EQ(frame.bottomRight(), QPoint(40, 25)); // just past the control's last pixel
    EXPECT_EQ(frame.adjusted(1, 1, -1, -1), control);
}

} // namespace
