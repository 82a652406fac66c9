#include "core/plans/PlanDocument.h"

#include <algorithm>

namespace velarin {

int PlanDocument::findIdeaLine(const QString& identifier) const
{
    const QString wanted = identifier.trimmed();
    for (int i = 0; i < count(); ++i)
        if (lines[i].cluq.trimmed() == wanted)
            return i;
    return -1;
}

int PlanDocument::blockSize(int i) const
{
    if (i < 0 || i >= count())
        return 0;
    const qint16 level = lines[i].level;
    int end = i + 1;
    // For example, with levels 0,1,2,1,0, blockSize(0) is 4 and blockSize(1) is 2.
    while (end < count() && lines[end].level > level)
        ++end;
    return end - i;
}

bool PlanDocument::hasSubLines(int i) const
{
    return i >= 0 && i + 1 < count() && lines[i + 1].level > lines[i].level;
}

int PlanDocument::nextVisibleLine(int i) const
{
    if (i < 0 || i >= count())
        return count();
    return lines[i].expanded ? i + 1 : i + blockSize(i);
}

int PlanDocument::rowOfLine(int i) const
{
    if (i < 0 || isEmpty())
        return -1;
    i = std::min(i, count() - 1);
    int row = -1;
    for (int line = 0; line <= i; line = nextVisibleLine(line))
        ++row;
    return row;
}

int PlanDocument::lineOfRow(int r) const
{
    if (r < 0)
        return -1;
    int line = 0;
    for (int step = 0; step < r && line < count(); ++step)
        line = nextVisibleLine(line);
    return line < count() ? line : -1;
}

QString PlanDocument::rowText(int i) const
{
    const PlanLine& line = lines[i];
    // For example, level -1 gives no indent, and level 30 is capped at 22 steps, which is 88
    // spaces.
    const int steps = std::clamp(line.level + 1, 0, kMaxIndent);
    QString text = QString(4 * steps, u' ');
    text += hasSubLines(i) ? QStringLiteral("+ ") : QStringLiteral("- ");
    text += line.text;
    return text;
}

QList<int> PlanDocument::visibleLines() const
{
    QList<int> visible;
    for (int line = 0; line < count(); line = nextVisibleLine(line))
        visible.append(line);
    return visible;
}

QStringList PlanDocument::rowTexts() const
{
    QStringList texts;
    for (int line : visibleLines())
        texts.append(rowText(line));
    return texts;
}

} // namespace velarin
