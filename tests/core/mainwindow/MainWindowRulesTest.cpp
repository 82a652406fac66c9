/*
 * Checks the main window's pure rules through table and value tests. These cover which Edit
 * entries are enabled for a given focus, selection, clipboard and idea state, the Format menu's
 * captions, and the one-slot text undo. They also cover the simplified and complete menu sets, the
 * left indent derived from tab stops, and the title and text box rectangles computed from the
 * window's inside. Every expectation calls a free function or a static method directly, so no
 * window is built.
 */
#include "core/mainwindow/EditMenuState.h"
#include "core/mainwindow/MainLayout.h"
#include "core/mainwindow/MenuSet.h"
#include "core/mainwindow/ParagraphFormatting.h"
#include "core/mainwindow/TextUndo.h"

#include <gtest/gtest.h>

using namespace velarin;

namespace {

// Baseline in which every input favours editing: focus in the text box, a non-empty selection and
// box, editing allowed, plain text on the clipboard, a saved idea's identifier and an undo copy.
// Each case below changes one or a few of these.
EditMenuInputs editable()
{
    EditMenuInputs in;
    in.focus = FocusedBox::Text;
    in.selectionEmpty = false;
    in.boxTextEmpty = false;
    in.mayEdit = true;
    in.clipboardText = "du texte";
    in.currentIdentifier = "1A2B";
    in.undoCopyEmpty = false;
    return in;
}

TEST(EditMenuState, Enabling)
{
    // A case pairs a label, printed when the comparison fails, with a function that edits a copy
    // of the baseline and the whole state expected from it.
    struct Case {
        const char* what;
        void (*change)(EditMenuInputs&);
        EditMenuState expected;
    };
    // Order: undo, cut, copy, paste, pasteLink, erase, selectAll, replace, copyIdea,
    // pasteIdea, pasteSplitting.
    const Case cases[] = {
        {"everything possible but a link", [](EditMenuInputs&) {},
         {true, true, true, true, false, true, true, true, true, false, true}},
        {"a link on the clipboard", [](EditMenuInputs& in) { in.clipboardHasLink = true; },
         {true, true, true, true, true, true, true, true, true, false, true}},
        {"an idea on the clipboard", [](EditMenuInputs& in) { in.clipboardText = "IDEA=12"; },
         {true, true, true, true, false, true, true, true, true, true, true}},
        {"the idea may not be edited", [](EditMenuInputs& in) { in.mayEdit = false; },
         {true, false, true, false, false, false, true, false, true, false, false}},
        {"empty selection", [](EditMenuInputs& in) { in.selectionEmpty = true; },
         {true, false, false, true, false, false, true, true, true, false, true}},
        {"the title focused", [](EditMenuInputs& in) { in.focus = FocusedBox::Title; },
         {false, true, true, true, false, true, true, true, true, false, true}},
        {"nothing to undo, empty box, empty clipboard",
         [](EditMenuInputs& in) {
             in.undoCopyEmpty = true;
             in.boxTextEmpty = true;
             in.clipboardText.clear();
         },
         {false, true, true, false, false, true, false, false, true, false, false}},
        {"a provisional idea", [](EditMenuInputs& in) { in.currentIdentifier = "P1F"; },
         {true, true, true, true, false, true, true, true, false, false, true}},
        {"no idea", [](EditMenuInputs& in) { in.currentIdentifier.clear(); },
         {true, true, true, true, false, true, true, true, false, false, true}},
    };
    // Each case starts from a fresh baseline, so one case's change cannot leak into the next.
    for (const Case& c : cases) {
        EditMenuInputs in = editable();
        c.change(in);
        EXPECT_EQ(editMenuState(in), c.expected) << c.what;
    }
}

TEST(FormatMenuState, CaptionsFollowTheFocusAndTheSelection)
{
    // With no box focused, none of the three flags is set and the colour caption is the generic
    // one. Once a box is focused, a true second argument turns the caption into the background's,
    // as the last two lines show.
    EXPECT_EQ(formatMenuState(FocusedBox::None, true),
              (FormatMenuState{false, false, false, "C&ouleur..."}));
    EXPECT_EQ(formatMenuState(FocusedBox::Title, false),
              (FormatMenuState{true, false, true, "C&ouleur du titre..."}));
    EXPECT_EQ(formatMenuState(FocusedBox::Text, false),
              (FormatMenuState{true, true, true, "C&ouleur du texte..."}));
    EXPECT_EQ(formatMenuState(FocusedBox::Title, true).colourCaption, "C&ouleur du fond...");
    EXPECT_EQ(formatMenuState(FocusedBox::Text, true).colourCaption, "C&ouleur du fond...");
}

TEST(TextUndo, TwoUndosBringBackTheTextAfterTheCommand)
{
    // The undo holds one text. take stores it, and exchange hands it back while keeping the given
    // text in its place, so a second exchange restores the text from before the first.
    TextUndo undo;
    EXPECT_TRUE(undo.empty());
    undo.take("avant");
    EXPECT_EQ(undo.caption(), "&Annuler");
    EXPECT_EQ(undo.exchange("après"), "avant");
    // After an exchange the entry would undo the undo, and its caption says so.
    EXPECT_EQ(undo.caption(), "&Annuler annuler");
    EXPECT_EQ(undo.exchange("avant"), "après");

    // A caption given to take replaces the default one until clear.
    undo.take("police", TextUndo::kFontCaption);
    EXPECT_EQ(undo.caption(), "&Annuler police");
    undo.clear();
    EXPECT_TRUE(undo.empty());
    EXPECT_EQ(undo.caption(), "&Annuler");
}

TEST(MenuSet, SimplifiedHidesTheAdvancedPartsAndTicksTheAutomaticEntries)
{
    // The first argument picks complete menus. A false second argument hides the action menu even
    // there, as the message below states.
    const MenuSetView complete = menuSetView(true, true);
    EXPECT_EQ(complete.toggleCaption, "&Menus simplifiés");
    EXPECT_TRUE(complete.buttonBarAllowed && complete.autoEntriesShown && complete.actionMenu
                && complete.editConfiguration && complete.reference && complete.similar
                && complete.sql && complete.ddeServer && complete.exchanges);
    EXPECT_FALSE(complete.autoEntriesTicked);
    EXPECT_FALSE(menuSetView(true, false).actionMenu) << "maintenance only in exclusive mode";

    // Simplified menus hide every advanced part and tick the automatic entries instead of showing
    // them.
    const MenuSetView simple = menuSetView(false, true);
    EXPECT_EQ(simple.toggleCaption, "&Menus complets");
    EXPECT_TRUE(simple.autoEntriesTicked);
    EXPECT_FALSE(simple.buttonBarAllowed || simple.autoEntriesShown || simple.actionMenu
                 || simple.editConfiguration || simple.reference || simple.similar || simple.sql
                 || simple.ddeServer || simple.exchanges);
}

TEST(ParagraphFormatting, IndentCountsTabStopsAtOrBeforeTheIndent)
{
    // As these expectations read, the result is 1134 times one more than the number of stops
    // counted. That count is zero for an empty list or an indent below every stop, one for 567
    // against {567, 1134}, and two for 1134 against {567, 1134, 1701}.
    EXPECT_EQ(ParagraphFormatting::indentedLeft(0, {}), 1134);
    EXPECT_EQ(ParagraphFormatting::indentedLeft(1134, {}), 1134) << "however often it is chosen";
    EXPECT_EQ(ParagraphFormatting::indentedLeft(0, {567, 1134}), 1134);
    EXPECT_EQ(ParagraphFormatting::indentedLeft(567, {567, 1134}), 2268);
    EXPECT_EQ(ParagraphFormatting::indentedLeft(1134, {567, 1134, 1701}), 3402);
    // Here 500 is counted, then 2000 lies beyond 600 and ends the count, so 550 is never reached:
    // one stop, giving 2268.
    EXPECT_EQ(ParagraphFormatting::indentedLeft(600, {500, 2000, 550}), 2268)
        << "counting stops at the first stop beyond the indent";

}

TEST(MainLayout, BoxesFollowTheInsideAndStayWhenTooLow)
{
    // The result tests as a boolean and is read through ->. It is empty when the inside is too low
    // to hold the boxes.
    const auto boxes = MainLayout::boxes(QSize(9000, 6000), 0);
    ASSERT_TRUE(boxes);
    EXPECT_EQ(boxes->title, QRect(0, 870, 8740, 465));
    EXPECT_EQ(boxes->text, QRect(0, 1320, 9000, 4680));
    // The second argument is taken off the text box's height: 4680 - 300 = 4380.
    EXPECT_EQ(MainLayout::boxes(QSize(9000, 6000), 300)->text.height(), 4380);
    // An inside only 870 high, the title box's top, gives no boxes. A height of 1000 also gives
    // none once 200 is taken, yet with nothing taken it gives a text box of height 0 rather than a
    // negative one.
    EXPECT_FALSE(MainLayout::boxes(QSize(9000, 870), 0));
    EXPECT_FALSE(MainLayout::boxes(QSize(9000, 1000), 200));
    EXPECT_EQ(MainLayout::boxes(QSize(9000, 1000), 0)->text.height(), 0);
}

} // namespace
