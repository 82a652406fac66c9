/*
 * Tests where a legend is placed relative to its control, and how Legend waits for place before
 * showing anything. FakePanel stands in for the window: it reports an 800 by 600 interior, text
 * ten pixels wide per character and a panel height of 20, and records what it is asked to show.
 */
#include "core/shell/Legend.h"

#include <gtest/gtest.h>

using namespace velarin;

namespace {

struct FakePanel : LegendPanel {
    QSize inner{800, 600};
    QString shownText;
    QPoint at;
    int hides = 0;
    QSize innerSize() const override { return inner; }
    int textWidth(const QString& text) const override { return 10 * static_cast<int>(text.size()); }
    int panelHeight() const override { return 20; }
    void showAt(const QString& text, QPoint topLeft) override
    {
        shownText = text;
        at = topLeft;
    }
    void hidePanel() override
    {
        ++hides;
        shownText.clear();
    }
};

TEST(Legend, PlacedUnderTheControlOrInsideTheWindowNearItsEdges)
{
    const QSize inner(800, 600), legend(100, 20);
    // Under the control with a gap of 4: y = 100 + 30 + 4 = 134, and x stays at 50.
    EXPECT_EQ(legendPosition(QRect(50, 100, 80, 30), legend, inner, 4), QPoint(50, 134));
    // Near the bottom right corner: 4 above the bottom edge, ending at the right edge.
    EXPECT_EQ(legendPosition(QRect(750, 570, 40, 25), legend, inner, 4), QPoint(700, 576));
}

TEST(Legend, WaitsForTheLoopMovesWithTheMouseAndHidesOnTheBackground)
{
    FakePanel panel;
    Legend legend;
    legend.show("Nouvelle idée", QRect(10, 10, 30, 20), &panel);
    EXPECT_TRUE(panel.shownText.isEmpty()) << "shown only by the next pass of the loop";
    legend.place();
    EXPECT_EQ(panel.shownText, "Nouvelle idée");

    legend.show("Nouvelle idée", QRect(10, 10, 30, 20), &panel); // same control: nothing
    EXPECT_TRUE(legend.shown());
    legend.show("Enregistrer", QRect(50, 10, 30, 20), &panel);
    // A different control hides the old legend until the next place shows the new one.
    EXPECT_FALSE(legend.shown());
    legend.place();
    EXPECT_EQ(panel.shownText, "Enregistrer");
    // Placed under the new control: x = 50, y = 10 + 20 + 4 = 34.
    EXPECT_EQ(panel.at, QPoint(50, 34));

    legend.hide();
    EXPECT_TRUE(panel.shownText.isEmpty());
    // After hide, a pass of place shows nothing again.
    legend.place();
    EXPECT_TRUE(panel.shownText.isEmpty());
}

} // namespace
