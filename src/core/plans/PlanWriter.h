#pragma once
// Writes a plan in the plan file format (see PlanReader.h), in UTF-8 with CR LF
// line ends.  The text of a line is written trimmed, its double quotes as "~".
#include "core/plans/PlanLine.h"

#include <QByteArray>
#include <QList>

namespace velarin {

class PlanWriter {
public:
    static QByteArray write(const QList<PlanLine>& lines, int currentLine);
};

} // namespace velarin
