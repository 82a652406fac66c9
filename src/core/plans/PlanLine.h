#pragma once
// One line of a plan: an idea of the base, with its depth in the outline.
#include <QString>
#include <QtGlobal>

namespace velarin {

struct PlanLine {
    QString cluq;          // identifier of the idea; compared after trimming blanks
    QString text;          // the idea's title as plain text, as last seen
    qint16 level = 0;      // 0 for a top paragraph, 1 for its sub-paragraphs...
    bool expanded = true;  // false: the sub-lines are hidden (compressed)

    friend bool operator==(const PlanLine&, const PlanLine&) = default;
};

} // namespace velarin
