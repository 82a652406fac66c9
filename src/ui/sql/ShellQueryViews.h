#pragma once
// What running SQL asks of the running program's windows: the parameter
// prompt, the save dialog, the answer sheet and the shown idea around an action.
#include "core/sql/QueryViews.h"

#include <functional>

class QWidget;

namespace velarin {
class IdeaWorkspace;
}

namespace velarin::ui {

class AnswerSheetShellHost;

class ShellQueryViews final : public QueryViews {
public:
    ShellQueryViews(IdeaWorkspace& ideas, AnswerSheetShellHost& sheets, std::function<QWidget*()> parent,
                    std::function<bool()> saveQuery)
        : m_ideas(ideas), m_sheets(sheets), m_parent(std::move(parent)), m_saveQuery(std::move(saveQuery)) {}

    bool askParameters(const QString& title, const QList<ParameterQuestion>& questions,
                       QHash<QString, QString>* answers) override;
    bool saveCurrentQuery() override { return m_saveQuery(); }
    AnswerSheetOutcome showAnswerSheet(const QString& statement) override;
    bool saveShownIdea() override;
    void reloadShownIdea() override;

private:
    IdeaWorkspace& m_ideas;
    AnswerSheetShellHost& m_sheets;
    std::function<QWidget*()> m_parent;
    std::function<bool()> m_saveQuery;
};

} // namespace velarin::ui
