/*
 * Checks PlanEditor, which changes a PlanDocument's lines in place and moves blocks through a
 * shared PlanClipboard. Each table case runs one operation on a fresh document. It then checks the
 * outline, that the return value is true exactly when the outline changed, and where the current
 * line ended up. EditorFixture keeps one document, clipboard and editor across a sequence of
 * calls, so clipboard contents carry from one step to the next.
 */
#include "PlanFixture.h"

using namespace velarin;
using namespace velarin::test;

namespace {

enum class Op { Right, Left, Up, Down, Remove, Paste };

struct EditCase {
    const char* name;
    const char* before;
    Op op;
    int s;
    const char* after;
    // -1 means the current line should still be s, the line the operation was given.
    int currentAfter; // -1: unchanged
};

bool apply(PlanEditor& editor, Op op, int s)
{
    switch (op) {
    case Op::Right: return editor.moveRight(s);
    case Op::Left: return editor.moveLeft(s);
    case Op::Up: return editor.moveUp(s);
    case Op::Down: return editor.moveDown(s);
    case Op::Remove: return editor.remove(s);
    case Op::Paste: return editor.paste(s);
    }
    // Reached only for a value outside the enumerators, since every case returns.
    return false;
}

TEST(PlanEditor, MovesFollowTheOutlineRules)
{
    // A block is a line plus the deeper lines after it, and right, left, up and down move the
    // whole block. "right indents the block": B0 C1 D2 becomes B1 C2 D3. "left outdents and
    // adopts": B and its child drop one level, and D1 now hangs under B. "down of the last
    // sub-line": C1 jumps past D0's block and becomes D's last child at index 4. "up skips deeper
    // lines": D1 swaps with the whole A1 B2 C3 block.
    const EditCase cases[] = {
        {"right on the first line", "A0 B0", Op::Right, 0, "A0 B0", -1},
        {"right on a first sub-line", "A0 B1 C0", Op::Right, 1, "A0 B1 C0", -1},
        {"right indents the block", "A0 B0 C1 D2 E0", Op::Right, 1, "A0 B1 C2 D3 E0", -1},
        {"right under a deeper line", "A0 B1 C0", Op::Right, 2, "A0 B1 C1", -1},
        {"left on level 0", "A0 B0", Op::Left, 1, "A0 B0", -1},
        {"left on the first line", "A1 B1", Op::Left, 0, "A1 B1", -1},
        {"left outdents and adopts", "A0 B1- C2 D1 E0", Op::Left, 1, "A0 B0 C1 D1 E0", -1},
        {"down swaps with the next block", "A0 B1 C0 D1 E0", Op::Down, 0, "C0 D1 A0 B1 E0", 2},
        {"down of the last sub-line", "A0 B1 C1 D0 E1 F0", Op::Down, 2, "A0 B1 D0 E1 C1 F0", 4},
        {"down of the last line", "A0 B0", Op::Down, 1, "A0 B0", -1},
        {"down with nothing after the block", "A0 B1 C1", Op::Down, 0, "A0 B1 C1", -1},
        {"up swaps with the previous sibling", "A0 B1 C0 D1 E0", Op::Up, 2, "C0 D1 A0 B1 E0", 0},
        {"up skips deeper lines", "A1 B2 C3 D1", Op::Up, 3, "D1 A1 B2 C3", 0},
        {"up of a first sub-line", "A0 B1 C1", Op::Up, 1, "A0 B1 C1", -1},
        {"up of the first line", "A0 B0", Op::Up, 0, "A0 B0", -1},
        {"up with only deeper lines before", "A2 B2 C1", Op::Up, 2, "A2 B2 C1", -1},
        {"remove takes the block", "A0 B1 C2 D1 E0", Op::Remove, 1, "A0 D1 E0", -1},
    };
    for (const EditCase& c : cases) {
        PlanDocument doc;
        PlanClipboard clipboard;
        doc.lines = planLines(c.before);
        doc.currentLine = c.s;
        PlanEditor editor(doc, clipboard);
        const bool changed = apply(editor, c.op, c.s);
        EXPECT_EQ(planOutline(doc.lines), c.after) << c.name;
        // Cases whose outline does not change must return false.
        EXPECT_EQ(changed, QString(c.before) != c.after) << c.name;
        EXPECT_EQ(doc.currentLine, c.currentAfter < 0 ? c.s : c.currentAfter) << c.name;
    }
}

// doc and clipboard are declared before editor so they are built first; editor keeps them by
// reference.
struct EditorFixture : ::testing::Test {
    PlanDocument doc;
    PlanClipboard clipboard;
    PlanEditor editor{doc, clipboard};
};

TEST_F(EditorFixture, MoveLeftExpandsTheLineItMoves)
{
    // B was compressed; after moving left it is expanded and keeps C as its sub-line.
    doc.lines = planLines("A0 B1- C2");
    editor.moveLeft(1);
    EXPECT_EQ(planOutline(doc.lines), "A0 B0 C1");
}

TEST_F(EditorFixture, ExpansionCommands)
{
    doc.lines = planLines("A0 B1 C2 D3 E0");
    // expandToLevel(n) shows n levels of rows: at 1 only the level-0 lines, at 2 the level-1 lines
    // as well. A repeat call with nothing to change returns false. compressAll marks every line,
    // even those without sub-lines.
    EXPECT_TRUE(editor.expandToLevel(1));
    EXPECT_EQ(doc.visibleLines(), (QList<int>{0, 4}));
    EXPECT_FALSE(editor.expandToLevel(1));
    editor.expandToLevel(2);
    EXPECT_EQ(doc.visibleLines(), (QList<int>{0, 1, 4}));
    EXPECT_EQ(planOutline(doc.lines), "A0 B1- C2- D3- E0");
    EXPECT_TRUE(editor.expandAll());
    EXPECT_EQ(doc.visibleLines().size(), 5);
    editor.compressAll();
    EXPECT_EQ(planOutline(doc.lines), "A0- B1- C2- D3- E0-");
    EXPECT_TRUE(editor.toggle(0));
    EXPECT_TRUE(doc.lines[0].expanded);
    EXPECT_FALSE(editor.expand(0));
    EXPECT_TRUE(editor.compress(0));
}

TEST_F(EditorFixture, DeleteThenPasteAboveReLevelsTheBlock)
{
    doc.lines = planLines("A0 B1 C0 D1 E2 F0");
    editor.remove(3);
    EXPECT_EQ(planOutline(doc.lines), "A0 B1 C0 F0");
    EXPECT_EQ(planOutline(clipboard.lines), "D1 E2");
    editor.paste(1);
    EXPECT_EQ(planOutline(doc.lines), "A0 B1 D1 E2 C0 F0");
    // Paste again elsewhere: the clipboard kept the block, shifted to its last use.
    editor.paste(0);
    EXPECT_EQ(planOutline(doc.lines), "A0 D0 E1 B1 D1 E2 C0 F0");
    EXPECT_EQ(planOutline(clipboard.lines), "D0 E1");
}

TEST_F(EditorFixture, PasteOnACompressedLineGoesBeforeItsHiddenSubLines)
{
    doc.lines = planLines("A0- B1 C0");
    editor.copy(2);
    EXPECT_TRUE(editor.paste(0));
    // The pasted line takes the level of A, so the hidden B now hangs under it.
    EXPECT_EQ(planOutline(doc.lines), "A0- C0 B1 C0");
    // The pasted C0 is expanded and sits between A and B, so A now has no sub-line to hide and all
    // four lines show.
    EXPECT_EQ(doc.visibleLines(), (QList<int>{0, 1, 2, 3}));

    PlanClipboard empty;
    // Pasting from an empty clipboard changes nothing and returns false.
    EXPECT_FALSE(PlanEditor(doc, empty).paste(0));
}

TEST_F(EditorFixture, LevelsAndLengthStayWithinSixteenBits)
{
    doc.lines = planLines("A32767 B32767");
    // Raising a line already at 32767 is refused.
    EXPECT_FALSE(editor.moveRight(1));
    EXPECT_EQ(doc.lines[1].level, 32767);

    doc.lines = planLines("A0 B0 C9 D0");
    doc.lines[2].level = 32767;
    editor.copy(1); // B0 C32767
    doc.lines[3].level = 5;
    // Pasting at level 5 would push C past 32767, so the whole paste is refused and the line count
    // stays 4.
    EXPECT_FALSE(editor.paste(3));
    EXPECT_EQ(doc.count(), 4);

    // The document is filled to kMaxLines, so both insert and paste must refuse to add a line.
    doc.lines = QList<PlanLine>(PlanDocument::kMaxLines, planLines("A0").first());
    EXPECT_FALSE(editor.insert(0, PlanLine{}));
    editor.copy(0);
    EXPECT_FALSE(editor.paste(0));
    EXPECT_EQ(doc.count(), PlanDocument::kMaxLines);
}

} // namespace
