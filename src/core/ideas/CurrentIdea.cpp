/*
 * Looks up key lines by name and formats the idea's creation and update dates for display.
 */
#include "core/ideas/CurrentIdea.h"

#include "core/shell/DateFormats.h"

namespace velarin {

KeyLine* CurrentIdea::keyLine(const QString& name)
{
    // The first line whose label or field matches wins; nullptr when none does.
    for (KeyLine& line : keyLines)
        if (line.label.compare(name, Qt::CaseInsensitive) == 0 || line.field.compare(name, Qt::CaseInsensitive) == 0)
            return &line;
    return nullptr;
}

namespace {

QString label(const std::optional<DayCount>& date) { return date ? formatDisplayDate(*date) : QString(); }

} // namespace

QString CurrentIdea::creationLabel() const { return label(created); }

QString CurrentIdea::updateLabel() const { return label(updated); }

} // namespace velarin
