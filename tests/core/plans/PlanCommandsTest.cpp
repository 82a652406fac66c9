/*
 * Drives plan commands through PlanFixture, which supplies the plan document, its list model, a
 * recording ideas side and messages. outline() writes each line as an identifier followed by its
 * level, with "-" marking a compressed line. Each test sets a plan and a selected row, runs
 * commands, then checks the plan, the shown list and what was asked of the ideas side.
 */
#include "PlanFixture.h"

using namespace velarin;
using namespace velarin::test;

namespace {

TEST_F(PlanFixture, CommandsOnARowNeedASelectedRow)
{
    setPlan("A0 B1 C0");
    model.followCurrentIdea("Z"); // the shown idea is not in the plan: no selection
    using Command = bool (PlanCommands::*)();
    // Every command acting on one row refuses with the same exclamation notice when no row is
    // selected. The plan, its modified flag and the idea count stay untouched.
    const Command needing[] = {&PlanCommands::expand,   &PlanCommands::compress,
                               &PlanCommands::toggle,   &PlanCommands::copy,
                               &PlanCommands::cut,      &PlanCommands::remove,
                               &PlanCommands::paste,    &PlanCommands::insertNewIdea,
                               &PlanCommands::moveLeft, &PlanCommands::moveRight,
                               &PlanCommands::moveUp,   &PlanCommands::moveDown};
    for (Command command : needing) {
        ui.messages.clear();
        EXPECT_FALSE((commands.*command)());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Sélectionnez d'abord une idée dans le plan");
        EXPECT_EQ(ui.messages[0].flags, Msg::Exclamation);
    }
    EXPECT_EQ(outline(), "A0 B1 C0");
    EXPECT_FALSE(doc().modified);
    EXPECT_EQ(ideas.newIdeas, 0);
    // Whole-plan commands need none.
    EXPECT_TRUE(commands.expandToLevel(1));
    EXPECT_EQ(model.list().rowCount(), 2);
    EXPECT_TRUE(doc().modified);
}

TEST_F(PlanFixture, MovesRefreshTheListAndKeepTheMovedLineSelected)
{
    ideas.current = "A";
    setPlan("A0 B1 C0 D0", 0);
    // A moves down with its child B, past C. The moved line stays selected at its new row 1, and
    // since the current idea is unchanged, no idea is requested.
    EXPECT_TRUE(commands.moveDown());
    EXPECT_EQ(outline(), "C0 A0 B1 D0");
    EXPECT_EQ(model.list().selectedRow(), 1);
    EXPECT_EQ(model.list().rows()[1], "    + a");
    EXPECT_TRUE(ideas.requests.isEmpty()); // still the same idea
    EXPECT_TRUE(doc().modified);
    EXPECT_TRUE(commands.moveUp());
    EXPECT_EQ(outline(), "A0 B1 C0 D0");
    EXPECT_EQ(model.list().selectedRow(), 0);

    doc().modified = false;
    EXPECT_FALSE(commands.moveLeft()); // level 0: nothing, not even a refresh
    EXPECT_FALSE(doc().modified);
}

TEST_F(PlanFixture, CutAndPasteThroughTheSelection)
{
    ideas.current = "C";
    setPlan("A0 B1 C0 D1 E0", 2);
    // Cutting C takes its child D too. The selection stays at index 2, now E, which becomes the
    // requested idea.
    EXPECT_TRUE(commands.cut());
    EXPECT_EQ(outline(), "A0 B1 E0");
    EXPECT_EQ(model.list().selectedRow(), 2); // the same index, now E
    EXPECT_EQ(ideas.requests, QStringList{"E"});
    model.clickRow(1, PlanModel::Click::Control);
    // After a Control click on B, the pasted block goes under B one level deeper: C1 D2.
    EXPECT_TRUE(commands.paste());
    EXPECT_EQ(outline(), "A0 B1 C1 D2 E0");
    EXPECT_EQ(ideas.markRefreshes, 2);
}

TEST_F(PlanFixture, InsertNewIdeaComesAfterTheVisibleBlock)
{
    setPlan("A0- B1 C0", 0);
    ideas.current = "A";
    // A is compressed, so the new line goes after its hidden child B, at document index 2 but list
    // row 1.
    EXPECT_TRUE(commands.insertNewIdea());
    ASSERT_EQ(doc().count(), 4);
    const PlanLine& inserted = doc().lines[2];
    EXPECT_EQ(inserted.cluq, "A0"); // the new idea "PA0" loses its "P"
    EXPECT_EQ(inserted.level, 0);
    EXPECT_TRUE(inserted.text.isEmpty());
    EXPECT_EQ(ideas.renames, QStringList{"A0"});
    EXPECT_EQ(doc().currentLine, 2);
    EXPECT_EQ(model.list().selectedRow(), 1);

    // When the new idea cannot be shown, nothing is inserted.
    ideas.refusedIdeas = QStringList{"NEW"};
    EXPECT_FALSE(commands.insertNewIdea());
    EXPECT_EQ(doc().count(), 4);
}

TEST_F(PlanFixture, InsertNewIdeaKeepsAnExistingIdeaWholeWhenItStaysShown)
{
    setPlan("A0 1A2B0", 1);
    ideas.current = "1A2B";
    ideas.keepShown = true; // its save failed and the person chose to stay on it
    EXPECT_FALSE(commands.insertNewIdea());
    EXPECT_EQ(ideas.current, "1A2B");
    EXPECT_TRUE(ideas.renames.isEmpty());
    EXPECT_EQ(outline(), "A0 1A2B0");
}

TEST_F(PlanFixture, InsertCurrentIdea)
{
    setPlan("A0 B1 C0", 0);
    ideas.current = "P2F";
    ideas.title = "Nouvelle";
    EXPECT_TRUE(commands.insertCurrentIdea());
    // The provisional P2F is inserted as 2F after the selected A, at A's level.
    EXPECT_EQ(outline(), "A0 2F0 B1 C0");
    EXPECT_EQ(doc().lines[1].text, "Nouvelle");
    EXPECT_EQ(ideas.renames, QStringList{"2F"});
    EXPECT_EQ(model.list().selectedRow(), 1);

    // Already there: a notice, nothing changes.
    EXPECT_FALSE(commands.insertCurrentIdea());
    EXPECT_EQ(ui.lastText(), "L'idée est déjà dans le plan");
    EXPECT_EQ(doc().count(), 4);

    // A given level and a compressed line, as the idea list's Alt+click asks.
    ideas.current = "3C";
    // Inserted after the selected 2F at the given level 3, and compressed because of false.
    EXPECT_TRUE(commands.insertCurrentIdea(3, false));
    EXPECT_EQ(outline(), "A0 2F0 3C3- B1 C0");

    model.followCurrentIdea("ZZ");
    ideas.current = "4D";
    EXPECT_FALSE(commands.insertCurrentIdea());
    EXPECT_EQ(ui.lastText(), PlanCommands::kNoSelection);
    // The no-selection notice spans three lines.
    EXPECT_EQ(ui.lastText().split("\r\n").size(), 3);
}

TEST_F(PlanFixture, InsertTheListPutsItsIdeasUnderTheSelectedLineInOrder)
{
    ideas.current = "B";
    // Inserted ideas go straight after B at B's level, ahead of B's child C, in the list's order.
    setPlan("A0 B1 C2 D0", 1);
    for (int i = 0; i < 10; ++i)
        ideas.results << QStringLiteral("I%1").arg(i);
    ideas.results << "C";                   // already in the plan: notice, skipped
    ideas.refusedIdeas = QStringList{"I3"}; // cannot be shown: skipped silently
    commands.insertList();
    QStringList identifiers;
    for (const PlanLine& line : doc().lines) {
        identifiers << line.cluq;
        if (line.cluq.startsWith(u'I')) {
            EXPECT_EQ(line.level, 1) << line.cluq.toStdString();
        }
    }
    EXPECT_EQ(identifiers.join(u' '), "A B I0 I1 I2 I4 I5 I6 I7 I8 I9 C D");
    EXPECT_EQ(doc().lines[2].text, "Titre de I0");
    EXPECT_EQ(ui.texts(), QStringList{"L'idée est déjà dans le plan"});
}

TEST_F(PlanFixture, InsertTheListWhenEmpty)
{
    setPlan("A0");
    commands.insertList();
    commands.insertList(); // the same notice is not repeated at once
    EXPECT_EQ(ui.texts(), QStringList{"La liste est vide"});
}

} // namespace
