/*
 * Applies structural edits to the lines of a PlanDocument and to the plan clipboard. Levels are
 * qint16. Every shift or paste checks that each line fits before changing any line, so a refused
 * edit leaves everything as it was. Moves swap whole blocks with std::rotate and set currentLine
 * to where the moved block now starts. Callers pass the index of an existing selected line.
 */
#include "core/plans/PlanEditor.h"

#include <algorithm>
#include <limits>

namespace velarin {

namespace {
constexpr int kMinLevel = std::numeric_limits<qint16>::min();
constexpr int kMaxLevel = std::numeric_limits<qint16>::max();

bool levelFits(int level) { return level >= kMinLevel && level <= kMaxLevel; }
} // namespace

bool PlanEditor::setExpanded(int s, bool expanded)
{
    PlanLine& line = m_doc.lines[s];
    if (line.expanded == expanded)
        return false;
    line.expanded = expanded;
    return true;
}

bool PlanEditor::setAllExpanded(bool expanded)
{
    bool changed = false;
    for (PlanLine& line : m_doc.lines) {
        // Every line is assigned; the result is false only when all lines already had the value.
        changed = changed || line.expanded != expanded;
        line.expanded = expanded;
    }
    return changed;
}

bool PlanEditor::expandToLevel(int k)
{
    bool changed = false;
    for (PlanLine& line : m_doc.lines) {
        // For example, k=2 expands only the level-0 lines, so levels 0 and 1 are shown; k=1
        // compresses every line.
        const bool expanded = line.level < k - 1;
        changed = changed || line.expanded != expanded;
        line.expanded = expanded;
    }
    return changed;
}

bool PlanEditor::shiftBlock(int s, int delta)
{
    const int size = m_doc.blockSize(s);
    for (int i = s; i < s + size; ++i)
        if (!levelFits(m_doc.lines[i].level + delta))
            return false;
    for (int i = s; i < s + size; ++i)
        m_doc.lines[i].level = static_cast<qint16>(m_doc.lines[i].level + delta);
    return true;
}

bool PlanEditor::moveRight(int s)
{
    // The line must be no deeper than the line above it, so after the shift it is at most one
    // level deeper; for example, a line at level 1 under a line at level 1 goes to level 2.
    if (s <= 0 || m_doc.lines[s - 1].level < m_doc.lines[s].level)
        return false;
    return shiftBlock(s, 1);
}

bool PlanEditor::moveLeft(int s)
{
    if (s <= 0 || m_doc.lines[s].level <= 0)
        return false;
    // This shift cannot fail: the sub-lines are deeper than line s, whose level is at least 1, so
    // every level minus one still fits. The moved line is then left expanded.
    shiftBlock(s, -1);
    m_doc.lines[s].expanded = true;
    return true;
}

void PlanEditor::rotate(int first, int middle, int end)
{
    auto begin = m_doc.lines.begin();
    std::rotate(begin + first, begin + middle, begin + end);
}

bool PlanEditor::moveDown(int s)
{
    const int t = s + m_doc.blockSize(s);
    if (t >= m_doc.count())
        return false;
    const int b = m_doc.blockSize(t);
    rotate(s, t, t + b);
    m_doc.currentLine = s + b;
    return true;
}

bool PlanEditor::moveUp(int s)
{
    const qint16 level = m_doc.lines[s].level;
    int p = s - 1;
    // The walk goes back past deeper lines to the previous line at the same level; a shallower
    // line means s is first under its parent and cannot move.
    while (p >= 0 && m_doc.lines[p].level > level)
        --p;
    if (p < 0 || m_doc.lines[p].level != level)
        return false;
    rotate(p, s, s + m_doc.blockSize(s));
    m_doc.currentLine = p;
    return true;
}

void PlanEditor::copy(int s)
{
    m_clipboard.lines = m_doc.lines.mid(s, m_doc.blockSize(s));
}

bool PlanEditor::remove(int s)
{
    copy(s);
    // The clipboard now holds exactly the block, so its count is the number of lines to remove.
    m_doc.lines.remove(s, m_clipboard.count());
    return true;
}

bool PlanEditor::paste(int s)
{
    if (m_clipboard.isEmpty() || m_doc.count() + m_clipboard.count() > PlanDocument::kMaxLines)
        return false;
    // The block is re-levelled so its first line takes line s's level; for example, clipboard
    // levels 3,4 pasted at a level-1 line become 1,2. The clipboard keeps these new levels for
    // later pastes.
    const int delta = m_doc.lines[s].level - m_clipboard.lines.first().level;
    for (const PlanLine& line : std::as_const(m_clipboard.lines))
        if (!levelFits(line.level + delta))
            return false;
    for (PlanLine& line : m_clipboard.lines)
        line.level = static_cast<qint16>(line.level + delta);
    // The block goes right after line s, not after line s's own block.
    m_doc.lines.insert(s + 1, m_clipboard.count(), PlanLine{});
    std::copy(m_clipboard.lines.cbegin(), m_clipboard.lines.cend(), m_doc.lines.begin() + s + 1);
    return true;
}

bool PlanEditor::insert(int at, const PlanLine& line)
{
    // Rejects the insert once the plan reaches kMaxLines, the most a plan file can count.
    if (m_doc.count() >= PlanDocument::kMaxLines)
        return false;
    m_doc.lines.insert(at, line);
    m_doc.currentLine = at;
    return true;
}

} // namespace velarin
