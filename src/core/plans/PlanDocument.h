#pragma once
// The plan in memory: an ordered list of lines whose levels make a tree.  The
// sub-lines of line i are the lines after it that are deeper than it, up to the
// first line that is not; line i with its sub-lines is the block of i.  A line is
// visible when none of its ancestors is compressed; the plan list shows one row
// per visible line.
#include "core/plans/PlanLine.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velarin {

class PlanDocument {
public:
    // Lines are counted in 16 bits, as the plan file stores them.
    static constexpr int kMaxLines = 32767;
    // Indentation steps shown at most, whatever the level.
    static constexpr int kMaxIndent = 22;
    static inline const QString kProvisionalName = QStringLiteral("Prov.pln");

    QList<PlanLine> lines;
    int currentLine = -1;              // the line whose idea follows the selection
    QString name = kProvisionalName;   // full path of the plan file
    bool modified = false;
    bool editable = true;              // false: the plan is locked

    int count() const { return static_cast<int>(lines.size()); }
    bool isEmpty() const { return lines.isEmpty(); }

    // First line whose trimmed identifier equals the trimmed identifier; -1 if none.
    int findIdeaLine(const QString& identifier) const;
    // Lines in the block of line i (1 for a line without sub-lines).
    int blockSize(int i) const;
    // Whether the line after i is deeper than i (shown or not).
    bool hasSubLines(int i) const;
    // The first line after i that is not hidden under it; count() after the last.
    int nextVisibleLine(int i) const;
    // The row that shows line i, or its nearest visible ancestor when i is hidden.
    int rowOfLine(int i) const;
    // The line shown at row r; -1 for r < 0, an empty plan or a row past the last.
    int lineOfRow(int r) const;
    // The text of line i's row: indentation, "+ " or "- ", then the line's text.
    QString rowText(int i) const;
    // The visible lines in order (one per row).
    QList<int> visibleLines() const;
    QStringList rowTexts() const;
};

} // namespace velarin
