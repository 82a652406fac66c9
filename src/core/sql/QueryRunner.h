#pragma once
// Running SQL as the editor, the builder and the saved-query menus do: a
// selection fills the idea list (or the answer sheet), an action changes the
// base once confirmed, a parameterised text is prepared first.  Statements are
// told apart by their first word.
#include "core/sql/QueryKind.h"
#include "core/sql/QueryParameters.h"

#include <QString>
#include <functional>
#include <optional>

namespace velarin {

class Database;
class IdeaBase;
class QueryViews;
class SelectionList;
class Session;

// Throws DbError (kRowLocked) while another program edits a row of the table
// that an action statement changes.
void requireTableFree(Database& db, const QString& actionSql);

// The session parameters' values for the session now.
SessionParameters sessionParametersOf(Session& session);

class QueryRunner {
public:
    static constexpr int kConfirmed = 0;
    static constexpr int kCancelled = -1;
    static constexpr int kIdeaOpened = 999;

    QueryRunner(IdeaBase& base, QueryViews& views, std::function<SessionParameters()> session)
        : m_base(base), m_views(views), m_session(std::move(session)) {}

    // The statement last opened, typed, built or run.
    QString currentSql;
    // 0 confirmed, -1 cancelled, 999 an idea was opened from the answer sheet.
    int dialogState = kConfirmed;

    // Runs currentSql: a PARAMETERS text is offered for saving and never run;
    // an action or a change of the schema (a table, field or index added, an
    // index removed) is confirmed and run; a selection fills list (or goes to the
    // answer sheet); anything else is "Instruction non reconnue.".  Returns dialogState.
    int runQueryText(SelectionList& list, bool answerSheet);
    // Confirms and runs an action or a change of the schema: the shown idea is saved before and read
    // again after; refused while another program edits a row of its table.
    bool runActionQuery(const QString& sql, const QList<FieldValue>& values = {});
    // A saved selection into list; the number of identifiers (0 when
    // cancelled, failed or empty: dialogState and the report tell which).
    int runSavedSelection(const QString& name, SelectionList& list);
    // A saved action, prepared then confirmed.
    void runSavedAction(const QString& name);
    // A saved query prepared with its parameters (the exchanges run IMP and
    // EXP queries this way); none when cancelled or failed (reported).
    std::optional<PreparedQuery> prepareSaved(const QString& name, const QString& failureContext);

private:
    int runSelection(const QString& sql, const QList<FieldValue>& values, SelectionList& list, bool answerSheet);
    bool executeAction(const QString& sql, const QList<FieldValue>& values);
    QList<ParameterQuestion> withProposals(QList<ParameterQuestion> questions);

    IdeaBase& m_base;
    QueryViews& m_views;
    std::function<SessionParameters()> m_session;
};

inline const QString kNoRecordMessage = QStringLiteral("Aucun enregistrement trouvé.");
inline const QString kSaveParameterisedQuestion = QStringLiteral(
    "Une requête paramétrée ne peut être exécutée directement et doit être enregistrée au préalable.\r\n"
    "Voulez vous enregistrer la requête?");
inline const QString kConfirmActionQuestion = QStringLiteral(
    "Cette requête est une action qui va modifier définitivement la base de données.\r\n"
    "Voulez-vous continuer?");
inline const QString kNotAnActionMessage = QStringLiteral("Cette requête n'est pas une action.");

} // namespace velarin
