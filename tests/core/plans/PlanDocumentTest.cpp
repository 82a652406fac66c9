/*
 * Checks how PlanDocument maps lines to rows, builds row texts and finds idea lines, then how
 * PlanModel, driven through PlanFixture, keeps the selected row, the current line and the current
 * idea in step. Plans are written in the fixture's outline notation, so "A0 B1- C2" means
 * identifier, level, and a trailing "-" for a compressed line. Rows count only visible lines, and
 * a line hidden by a compressed ancestor maps to that ancestor's row. The fixture's tests read the
 * effects back from the model's list, the document and the FakeIdeas counters.
 */
#include "PlanFixture.h"

using namespace velarin;
using namespace velarin::test;

namespace {

// Only the lines are set; current line, name and flags keep the defaults of a fresh PlanDocument.
PlanDocument document(const QString& outline)
{
    PlanDocument doc;
    doc.lines = planLines(outline);
    return doc;
}

TEST(PlanDocument, VisibleLinesSkipWhatCompressedLinesHide)
{
    struct Case {
        const char* outline;
        QList<int> visible;
    };
    const Case cases[] = {
        {"", {}},
        {"A0 B1 C2 D0", {0, 1, 2, 3}},
        {"A0- B1 C2 D0", {0, 3}},
        {"A0 B1- C2 C2 D1 E0", {0, 1, 4, 5}},
        {"A0 B1- C2- D1", {0, 1, 3}},
        {"A0- B0 C1", {0, 1, 2}},           // a compressed line without sub-lines hides nothing
        {"A2- B1 C3", {0, 1, 2}},           // loaded levels need not start at 0
        {"A0 B1- C2 D2- E3 F1", {0, 1, 5}},
    };
    for (const Case& c : cases) {
        const PlanDocument doc = document(c.outline);
        EXPECT_EQ(doc.visibleLines(), c.visible) << c.outline;
        // Walking with NextVisibleLine, LineOfRow and RowOfLine agree with them.
        for (int row = 0; row < c.visible.size(); ++row) {
            EXPECT_EQ(doc.lineOfRow(row), c.visible[row]) << c.outline << " row " << row;
            EXPECT_EQ(doc.rowOfLine(c.visible[row]), row) << c.outline;
        }
        // One row past the last visible line has no line, just like row -1 below.
        EXPECT_EQ(doc.lineOfRow(static_cast<int>(c.visible.size())), -1) << c.outline;
    }
}

TEST(PlanDocument, HiddenLineBelongsToTheRowOfItsVisibleAncestor)
{
    const PlanDocument doc = document("A0 B1- C2 D3 E1 F0");
    EXPECT_EQ(doc.rowOfLine(2), 1);
    EXPECT_EQ(doc.rowOfLine(3), 1);
    EXPECT_EQ(doc.rowOfLine(4), 2);
    EXPECT_EQ(doc.rowOfLine(-1), -1);
    EXPECT_EQ(doc.lineOfRow(-1), -1);
    EXPECT_EQ(doc.nextVisibleLine(1), 4);
    EXPECT_EQ(doc.nextVisibleLine(5), 6);
    EXPECT_EQ(doc.blockSize(1), 3);
    EXPECT_EQ(doc.blockSize(0), 5);
    EXPECT_EQ(doc.blockSize(5), 1);
}

TEST(PlanDocument, RowTextsShowDepthAndWhetherALineHasSubLines)
{
    PlanDocument doc = document("A0- B1 C0 D30 E21");
    doc.lines[0].text = "Introduction";
    doc.lines[2].text = "  Suite  ";
    const QString step = "    ";
    EXPECT_EQ(doc.rowText(0), step + "+ Introduction"); // compressed, still "+"
    EXPECT_EQ(doc.rowText(1), step.repeated(2) + "- b");
    EXPECT_EQ(doc.rowText(2), step + "+ " + "  Suite  ");
    EXPECT_EQ(doc.rowText(3), step.repeated(22) + "- d");
    EXPECT_EQ(doc.rowText(4), step.repeated(22) + "- e");
    EXPECT_EQ(document("A0").rowTexts(), QStringList{step + "- a"});
}

TEST(PlanDocument, FindIdeaLineComparesTrimmedIdentifiersAndTakesTheFirst)
{
    PlanDocument doc = document("A0 B1 C0 B0");
    doc.lines[1].cluq = " 1F2 ";
    doc.lines[3].cluq = "1F2";
    EXPECT_EQ(doc.findIdeaLine("1F2 "), 1);
    EXPECT_EQ(doc.findIdeaLine("C"), 2);
    EXPECT_EQ(doc.findIdeaLine("ZZ"), -1);
}

TEST_F(PlanFixture, RefreshSelectsTheVisibleRowOfTheCurrentLineAndFollowsIt)
{
    struct Case {
        const char* outline;
        int current;
        int selectedRow;
        int currentAfter;
    };
    const Case cases[] = {
        {"A0 B1 C1", 2, 2, 2},
        {"A0- B1 C1 D0", 2, 0, 0},   // hidden: its visible ancestor
        {"A0 B1 C1", -1, 0, 0},      // none: the first row
        {"A0 B1- C2", 99, 1, 1},     // past the end: the last visible line
    };
    for (const Case& c : cases) {
        // The current idea is reset before each case. setPlan then clears whatever requests the
        // refresh made.
        ideas.current = "A";
        setPlan(c.outline, c.current);
        EXPECT_EQ(model.list().selectedRow(), c.selectedRow) << c.outline;
        EXPECT_EQ(doc().currentLine, c.currentAfter) << c.outline;
    }
    // The current idea follows the selected row when it differs.
    ideas.current = "A";
    doc().currentLine = 2;
    model.refreshPlanList();
    EXPECT_EQ(ideas.requests, QStringList{"B"});
    EXPECT_TRUE(doc().modified);
}

TEST_F(PlanFixture, FollowingTheCurrentIdeaAndItsTitle)
{
    setPlan("A0 B1- C2 D0", 0);
    model.followCurrentIdea("C");
    EXPECT_EQ(doc().currentLine, 2);
    EXPECT_EQ(model.list().selectedRow(), 1);
    model.followCurrentIdea("Z");
    EXPECT_EQ(doc().currentLine, -1);
    EXPECT_EQ(model.list().selectedRow(), -1);

    model.followCurrentIdea("D");
    // updateTitle reports true only when the title of a line in the plan actually changes.
    // Repeating the same title, or giving an idea that is not in the plan, returns false. Neither
    // marks the plan modified nor requests an idea.
    EXPECT_TRUE(model.updateTitle("D", "Conclusion"));
    EXPECT_FALSE(model.updateTitle("D", "Conclusion"));
    EXPECT_FALSE(model.updateTitle("Z", "Autre"));
    EXPECT_EQ(model.list().rows().last(), "    - Conclusion");
    EXPECT_EQ(model.list().selectedRow(), 2);
    EXPECT_FALSE(doc().modified);
    EXPECT_TRUE(ideas.requests.isEmpty());
}

TEST_F(PlanFixture, ClickOnARowChangesTheIdeaOnlyWithoutModifier)
{
    ideas.current = "A";
    setPlan("A0 B0 C0", 0);
    // A Control click moves the current line without asking for the idea, and an Other click asks
    // for nothing. A Plain click asks for the row's idea only when it differs from the current
    // one, so the second Plain click on C adds no request.
    model.clickRow(1, PlanModel::Click::Control);
    EXPECT_EQ(doc().currentLine, 1);
    EXPECT_TRUE(ideas.requests.isEmpty());
    model.clickRow(2, PlanModel::Click::Other);
    EXPECT_TRUE(ideas.requests.isEmpty());
    model.clickRow(2, PlanModel::Click::Plain);
    EXPECT_EQ(ideas.requests, QStringList{"C"});
    ideas.current = "C";
    model.clickRow(2, PlanModel::Click::Plain);
    EXPECT_EQ(ideas.requests.size(), 1);
}

TEST_F(PlanFixture, NewPlanStartsFromTheCurrentIdea)
{
    session.state.baseDirectory = "/base";
    ideas.current = "P1A";
    ideas.title = "Première idée";
    setPlan("X0 Y0");
    doc().editable = false;
    // The expected plan is a single line whose identifier drops the leading P of "P1A". The
    // current idea is renamed to match, and the name becomes the base directory's Prov.pln. The
    // old plan's lock is lifted, and the plan marks are refreshed once.
    model.newPlan();
    EXPECT_EQ(outline(), "1A0");
    EXPECT_EQ(doc().lines[0].text, "Première idée");
    EXPECT_EQ(ideas.renames, QStringList{"1A"});
    EXPECT_EQ(doc().name, "/base/Prov.pln");
    EXPECT_TRUE(doc().modified);
    EXPECT_TRUE(doc().editable);
    EXPECT_EQ(ideas.markRefreshes, 1);
    EXPECT_EQ(model.list().selectedRow(), 0);

    ideas.current.clear();
    // With no current idea, newPlan leaves an empty, unmodified plan with no rows and no
    // selection.
    model.newPlan();
    EXPECT_TRUE(doc().isEmpty());
    EXPECT_FALSE(doc().modified);
    EXPECT_EQ(model.list().rowCount(), 0);
    EXPECT_EQ(model.list().selectedRow(), -1);
}

TEST_F(PlanFixture, PlanHasContentWhenWorthASaveQuestion)
{
    struct Case {
        const char* outline;
        bool worth;
    };
    // A lone visible row counts only if its identifier does not begin with P. "PA0- B1" shows one
    // row because B is hidden, so it is not worth asking about. Two visible rows always count,
    // even when both are provisional.
    const Case cases[] = {
        {"", false},       {"A0", true},      {"PA0", false},   {"PA0 B0", true},
        {"PA0- B1", false}, {"A0- B1", true}, {"PA0 PB1", true},
    };
    for (const Case& c : cases) {
        setPlan(c.outline);
        EXPECT_EQ(model.planHasContent(), c.worth) << c.outline;
    }
    setPlan("A0 B0");
    // A lone line whose identifier is blank is also not worth asking about. The lines are edited
    // directly, so refreshPlanList rebuilds the rows before the check.
    doc().lines[0].cluq = " ";
    model.document().lines.removeLast();
    model.refreshPlanList();
    EXPECT_FALSE(model.planHasContent());
}

} // namespace
