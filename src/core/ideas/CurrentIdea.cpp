#include "core/ideas/CurrentIdea.h"

namespace velarin {

KeyLine* CurrentIdea::keyLine(const QString& name)
{
    for (KeyLine& line : keyLines)
        if (line.label.compare(name, Qt::CaseInsensitive) == 0 || line.field.compare(name, Qt::CaseInsensitive) == 0)
            return &line;
    return nullptr;
}

} // namespace velarin
