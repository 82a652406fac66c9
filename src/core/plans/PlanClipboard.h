#pragma once
// The plan's own clipboard (not the system one): the block of lines last copied,
// cut or deleted.  Paste leaves it as it is, so a block can be pasted again; it
// outlives new, opened and closed plans.
#include "core/plans/PlanLine.h"

#include <QList>

namespace velarin {

struct PlanClipboard {
    QList<PlanLine> lines;

    int count() const { return static_cast<int>(lines.size()); }
    bool isEmpty() const { return lines.isEmpty(); }
};

} // namespace velarin
