#include "core/printing/PrintWrapping.h"
#include "core/printing/PrintedIdea.h"

#include <gtest/gtest.h>

using namespace velarin;

namespace {

// Every character is one unit wide; a line is as tall as its point size.
struct GridMetrics : PrintMetrics {
    double textWidth(const QString& text, const PrintFont&) const override { return double(text.size()); }
    double lineHeight(const PrintFont& font) const override { return font.pointSize; }
};

const GridMetrics metrics;

TEST(PrintWrapping, LinesBreakAfterTheLastWordThatFitsAndKeepTheTextsBreaks)
{
    struct Case {
        QString text;
        double width;
        QStringList lines;
    };
    const Case cases[] = {
        {"un deux trois", 13, {"un deux trois"}},
        {"un deux trois", 12, {"un deux", "trois"}},
        {"un deux  trois quatre", 9, {"un deux", "trois", "quatre"}},
        {"un\r\ndeux\n\ntrois", 20, {"un", "deux", "", "trois"}},
        // A word wider than the page is cut, so that every line advances.
        {"anticonstitutionnellement ici", 10, {"anticonsti", "tutionnell", "ement ici"}},
        {"a abcdefghij", 4, {"a", "abcd", "efgh", "ij"}},
        {"xyz", 0.5, {"x", "y", "z"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapForPrinter(c.text, kTextFont, c.width, metrics), c.lines) << c.text.toStdString();
}

TEST(PrintWrapping, ALongParagraphFillsEveryLineAsFarAsItsWordsGo)
{
    QString text;
    for (int i = 0; text.size() < 20000; ++i)
        text += QString(i % 7 + 1, QChar(u'a' + i % 26)) + u' ';
    text = text.trimmed();
    for (const double width : {30.0, 300.0, 700.0}) { // lines shorter and longer than the first piece measured
        const QStringList lines = wrapForPrinter(text, kTextFont, width, metrics);
        QString joined;
        for (int i = 0; i < lines.size(); ++i) {
            ASSERT_LE(lines[i].size(), width) << i;
            ASSERT_FALSE(lines[i].startsWith(u' ')) << i;
            if (i + 1 < lines.size()) { // the next word would not have fitted
                ASSERT_GT(lines[i].size() + 1 + lines[i + 1].section(u' ', 0, 0).size(), width) << i;
            }
            joined += lines[i];
        }
        EXPECT_EQ(joined.remove(u' '), QString(text).remove(u' '));
    }
}

TEST(PageComposer, ALineThatWouldPassTheBottomStartsTheNextPage)
{
    PageComposer composer(metrics, 100, 35); // three lines of 10 and a little more
    const std::vector<PlacedLine> lines = composer.place("1\n2\n3\n4\n5\n6\n7", kTextFont);
    std::vector<std::pair<int, double>> places;
    for (const PlacedLine& line : lines)
        places.emplace_back(line.page, line.y);
    const std::vector<std::pair<int, double>> expected{{0, 0}, {0, 10}, {0, 20}, {1, 0},
                                                       {1, 10}, {1, 20}, {2, 0}};
    EXPECT_EQ(places, expected);
    // Later texts of the same job go on below.
    const PlacedLine next = composer.place("8", kFooterFont).front();
    EXPECT_EQ(std::make_pair(next.page, next.y), std::make_pair(2, 10.0));
    // A line taller than a page still moves the job on, one page each.
    const std::vector<PlacedLine> tall = composer.place("9\n10", PrintFont{50, false});
    EXPECT_EQ(std::make_pair(tall[0].page, tall[1].page), std::make_pair(3, 4));
}

TEST(PrintedIdea, TitleTextAndFooterComeInOrderInTheirFonts)
{
    PageComposer composer(metrics, 200, 1000);
    const PrintedIdea idea{"1A2B", "  Le titre ", "\nLe texte.\n", "12 mars 96 14:05", "3 avr. 97 09:00"};
    std::vector<std::pair<QString, int>> printed;
    for (const PlacedLine& line : composeIdea(composer, idea, "14 déc. 26 07:00"))
        printed.emplace_back(line.text, line.font.pointSize * (line.font.bold ? -1 : 1));
    const QString footer =
        "Morvelle: # 1A2B  Création: 12 mars 96 14:05  Mise à jour: 3 avr. 97 09:00  Edition: 14 déc. 26 07:00";
    const std::vector<std::pair<QString, int>> expected{
        {"", -12}, {"Le titre", -12}, {"", -12}, {"Le texte.", 10}, {"", 8}, {footer, 8}};
    EXPECT_EQ(printed, expected);
}

} // namespace
