#pragma once
// The editing rules of a plan, as pure operations on the document and the plan
// clipboard.  Each takes the selected line s (a valid line index) and returns
// whether the plan changed; the caller refreshes the plan list afterwards.
#include "core/plans/PlanClipboard.h"
#include "core/plans/PlanDocument.h"

namespace velarin {

class PlanEditor {
public:
    PlanEditor(PlanDocument& doc, PlanClipboard& clipboard) : m_doc(doc), m_clipboard(clipboard) {}

    // Shows, hides or switches the sub-lines of s.
    bool expand(int s) { return setExpanded(s, true); }
    bool compress(int s) { return setExpanded(s, false); }
    bool toggle(int s) { return setExpanded(s, !m_doc.lines[s].expanded); }
    bool expandAll() { return setAllExpanded(true); }
    bool compressAll() { return setAllExpanded(false); }
    // Level k (1 to 4 on the buttons): lines of level k-1 or more are compressed,
    // the others expanded, so that levels 0 to k-1 are shown.
    bool expandToLevel(int k);

    // Indents the block of s; nothing when s is the first line or already the
    // first sub-line of the line before it.
    bool moveRight(int s);
    // Outdents the block of s and expands s; the lines that followed the block at
    // its former depth become its sub-lines.  Nothing for the first line or level 0.
    bool moveLeft(int s);
    // Exchanges the block of s with the block that follows it, whatever its level;
    // currentLine follows s.
    bool moveDown(int s);
    // Exchanges the block of s with the block of its previous sibling; nothing when
    // a shallower line or the start of the plan comes first.  currentLine follows s.
    bool moveUp(int s);

    // The clipboard receives copies of the block of s.
    void copy(int s);
    // Copies the block of s, then removes it; currentLine keeps its value.
    bool remove(int s);
    // Inserts the clipboard right after s, before the sub-lines of s, its levels
    // shifted so that its first line takes the level of s (the clipboard keeps the
    // shifted levels).  Nothing when the clipboard is empty or the plan would be
    // too long.
    bool paste(int s);
    // Inserts line at index at and makes it current; false when the plan is full.
    bool insert(int at, const PlanLine& line);

private:
    bool setExpanded(int s, bool expanded);
    bool setAllExpanded(bool expanded);
    // Adds delta to the level of every line of the block of s.
    bool shiftBlock(int s, int delta);
    // Moves the lines [first, middle) after the lines [middle, end).
    void rotate(int first, int middle, int end);

    PlanDocument& m_doc;
    PlanClipboard& m_clipboard;
};

} // namespace velarin
