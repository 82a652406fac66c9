/*
 * Keeps the plan document, its list of rows and the idea shown by the host in step.
 * refreshPlanList is the central step: it rebuilds rows, chooses the selection, fixes the current
 * line from it and requests that line's idea. newPlan and reset both empty the document under the
 * provisional name; newPlan then seeds it with the current idea. Title updates and idea changes
 * from outside adjust the selection without requesting ideas.
 */
#include "core/plans/PlanModel.h"

#include "core/ideas/IdGenerator.h"

#include <QDir>

#include <algorithm>

namespace velarin {

QString PlanModel::provisionalName() const
{
    const QString& directory = m_session.state.baseDirectory;
    // Without a base directory, the bare provisional name is used.
    if (directory.isEmpty())
        return PlanDocument::kProvisionalName;
    return QDir(directory).filePath(PlanDocument::kProvisionalName);
}

void PlanModel::followLine(int line)
{
    const QString identifier = m_doc.lines[line].cluq.trimmed();
    // An idea is requested only when a different one is shown, compared after trimming.
    if (identifier != m_host.currentIdentifier().trimmed())
        m_host.requestIdea(identifier);
}

void PlanModel::refreshPlanList()
{
    m_list.rebuild(m_doc);
    if (!m_doc.isEmpty()) {
        // The current line is clamped into the plan: with 5 lines and currentLine 9 it becomes 4,
        // and -1 selects row 0. A hidden line selects its visible ancestor, which then becomes
        // current.
        const int current = std::min(m_doc.currentLine, m_doc.count() - 1);
        m_list.select(current < 0 ? 0 : m_list.rowOf(current));
        m_doc.currentLine = std::max(m_list.selectedLine(), 0);
        followLine(m_doc.currentLine);
    }
    m_doc.modified = true;
}

QString PlanModel::currentIdeaForPlan()
{
    QString identifier = m_host.currentIdentifier().trimmed();
    // "P123" becomes "123", and the host renames the shown idea to match.
    if (IdGenerator::isProvisional(identifier)) {
        identifier.remove(0, 1);
        m_host.renameCurrentIdea(identifier);
    }
    return identifier;
}

void PlanModel::newPlan()
{
    const bool hadLines = !m_doc.isEmpty();
    m_doc.lines.clear();
    m_doc.currentLine = -1;
    m_doc.name = provisionalName();
    m_doc.modified = false;
    m_list.select(-1);
    const QString identifier = currentIdeaForPlan();
    if (!identifier.isEmpty()) {
        m_doc.lines.append(PlanLine{identifier, m_host.currentTitle(), 0, true});
        m_doc.currentLine = 0;
        // Through refreshPlanList, the one-line plan ends marked modified.
        refreshPlanList();
    } else {
        m_list.rebuild(m_doc);
    }
    m_doc.editable = true;
    // The idea list markers are rebuilt only when the plan had lines to lose.
    if (hadLines)
        m_host.refreshPlanMarks();
}

void PlanModel::reset()
{
    m_doc.lines.clear();
    m_doc.currentLine = -1;
    m_doc.name = provisionalName();
    m_doc.modified = false;
    m_list.select(-1);
    m_list.rebuild(m_doc);
}

bool PlanModel::planHasContent() const
{
    // A single row counts only when its idea is neither blank nor provisional (starting with "P").
    if (m_list.rowCount() > 1)
        return true;
    if (m_doc.isEmpty())
        return false;
    const QString first = m_doc.lines.first().cluq.trimmed();
    if (first.isEmpty())
        return false;
    return m_list.rowCount() == 1 && !first.startsWith(u'P');
}

void PlanModel::followCurrentIdea(const QString& identifier)
{
    m_doc.currentLine = m_doc.findIdeaLine(identifier);
    // An idea absent from the plan gives line -1. rowOf(-1) is -1, so nothing is selected.
    m_list.select(m_list.rowOf(m_doc.currentLine));
}

bool PlanModel::updateTitle(const QString& identifier, const QString& plainTitle)
{
    const int line = m_doc.findIdeaLine(identifier);
    if (line < 0 || m_doc.lines[line].text == plainTitle)
        return false;
    m_doc.lines[line].text = plainTitle;
    // Only the rows are rebuilt, not refreshPlanList, so the modified flag and selection stay as
    // they were.
    m_list.rebuild(m_doc);
    return true;
}

void PlanModel::clickRow(int row, Click click)
{
    m_list.select(row);
    const int line = m_list.selectedLine();
    // A row out of range clears the selection and changes nothing else. A Control or Other click
    // makes the line current without requesting its idea.
    if (line < 0)
        return;
    m_doc.currentLine = line;
    if (click == Click::Plain)
        followLine(line);
}

} // namespace velarin
