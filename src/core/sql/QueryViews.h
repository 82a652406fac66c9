#pragma once
// What running SQL asks of the windows.
#include "core/sql/QueryParameters.h"

#include <QHash>

namespace velarin {

struct AnswerSheetOutcome {
    int transferred = 0;     // identifiers put in the selection
    bool ideaOpened = false; // an idea was opened from a row
};

class QueryViews {
public:
    virtual ~QueryViews() = default;

    // The prompt "Paramètres" titled with the query's label: every question,
    // with its proposed values.  The answers by parameter name; false when cancelled.
    virtual bool askParameters(const QString& title, const QList<ParameterQuestion>& questions,
                               QHash<QString, QString>* answers) = 0;
    // The save dialog over the current SQL text; true when it was saved.
    virtual bool saveCurrentQuery() = 0;
    // The answer sheet over a selection statement.
    virtual AnswerSheetOutcome showAnswerSheet(const QString& statement) = 0;
    // Saves the shown idea before an action changes the base; false stops the action.
    virtual bool saveShownIdea() = 0;
    // Reads the shown idea again once an action has run.
    virtual void reloadShownIdea() = 0;
};

} // namespace velarin
