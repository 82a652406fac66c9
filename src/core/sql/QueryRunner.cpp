/*
 * Runs the SQL editor's current text and saved queries. runQueryText dispatches on statementKind.
 * Selections go through runSelection, either to the answer sheet or to the selection list while a
 * CancellableRun is active. Actions and schema changes go through runActionQuery, which asks for
 * confirmation, saves the shown idea, calls executeAction and reloads the idea. Saved queries
 * first pass through prepareSaved, which reads the definition, asks for the missing parameters and
 * prepares SQL and values. The members currentSql and dialogState are shared by these paths, and
 * runQueryText returns dialogState.
 */
#include "core/sql/QueryRunner.h"

#include "core/backup/BaseBackup.h"
#include "core/storage/FrenchOrder.h"
#include "core/search/SelectionList.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/Session.h"
#include "core/shell/StatusIndicator.h"
#include "core/sql/QueryViews.h"
#include "core/storage/base/BaseOptions.h"
#include "core/storage/DbError.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/jet/JetDdl.h"

namespace velarin {

namespace {

// While a statement runs, the progress window's "Annuler" interrupts it.
class CancellableRun {
public:
    CancellableRun(Database& db, StatusIndicator& status, const QString& text) : m_db(db), m_status(status)
    {
        m_status.beginCancellable(text);
        // The check captures this. It is installed for the lifetime of the object and lets the
        // progress window's cancel interrupt the database.
        m_db.setRunningCheck([this] {
            if (m_status.cancelRequested())
                m_db.interrupt();
        });
    }
    ~CancellableRun()
    {
        // The check is removed before the status ends, so the callback cannot outlive the object
        // it points into.
        m_db.setRunningCheck({});
        m_status.endCancellable();
    }
    // A copy would capture nothing of its own yet clear the check and end the status a second
    // time.
    CancellableRun(const CancellableRun&) = delete;
    CancellableRun& operator=(const CancellableRun&) = delete;

private:
    Database& m_db;
    StatusIndicator& m_status;
};

const QString kRunningText = QStringLiteral("Requête SQL en cours");

} // namespace

void requireTableFree(Database& db, const QString& actionSql)
{
    const QString table = actionTable(actionSql);
    // Only a table name that is actually found is checked. The kRowLocked error is left to the
    // caller's catch.
    if (!table.isEmpty() && db.tableLockedByOther(table))
        throw DbError(DbErr::kRowLocked,
                      QStringLiteral("Action impossible : la table « %1 » est en cours de modification dans un "
                                     "autre programme. Réessayez lorsqu'il aura enregistré.").arg(table));
}

SessionParameters sessionParametersOf(Session& session)
{
    // The user and owner keep their defaults. today carries the time of day, which valueOf floors
    // for "jour".
    SessionParameters p;
    p.today = session.now();
    p.sessionStart = session.state.sessionStart;
    p.lastSessionEnd = session.settings().profileText(ProfileKeys::DerniereSession);
    return p;
}

int QueryRunner::runQueryText(SelectionList& list, bool answerSheet)
{
    ErrorReporter& errors = m_base.errors();
    // Parameters are not skipped here, so a parameterised text offers to be saved rather than run.
    switch (statementKind(currentSql)) {
    case StatementKind::Parameters:
        if (errors.showMessage(kSaveParameterisedQuestion, Msg::YesNo | Msg::Exclamation) == Msg::AnswerYes)
            m_views.saveCurrentQuery();
        dialogState = kCancelled;
        break;
    case StatementKind::Action:
    case StatementKind::Schema:
        // The action's result is not used; the dialog ends cancelled either way.
        runActionQuery(currentSql);
        dialogState = kCancelled;
        break;
    case StatementKind::Selection:
        runSelection(currentSql, {}, list, answerSheet);
        break;
    default:
        errors.reportError(kUnknownStatementMessage, true);
        dialogState = kCancelled;
        break;
    }
    return dialogState;
}

int QueryRunner::runSelection(const QString& sql, const QList<FieldValue>& values, SelectionList& list,
                              bool answerSheet)
{
    int count = 0;
    // On the answer sheet, an idea opened from it ends the run with kIdeaOpened and a count of 0.
    if (answerSheet) {
        const AnswerSheetOutcome outcome = m_views.showAnswerSheet(sql);
        if (outcome.ideaOpened) {
            dialogState = kIdeaOpened;
            return 0;
        }
        count = outcome.transferred;
    } else if (Database* db = m_base.database()) {
        const CancellableRun run(*db, m_base.status(), kRunningText);
        count = list.runQuery(sql, values);
    }
    dialogState = count != 0 ? kConfirmed : kCancelled;
    // The no-record message appears unless the list reports that its last query failed.
    if (count == 0 && !list.lastQueryFailed())
        m_base.errors().reportError(kNoRecordMessage, true);
    return count;
}

bool QueryRunner::runActionQuery(const QString& sql, const QList<FieldValue>& values)
{
    ErrorReporter& errors = m_base.errors();
    // Parameters are skipped, so a prepared saved action that still starts with its PARAMETERS
    // clause passes.
    if (const StatementKind kind = statementKind(sql, true);
        kind != StatementKind::Action && kind != StatementKind::Schema) {
        errors.reportError(kNotAnActionMessage, true);
        return false;
    }
    if (errors.showMessage(kConfirmActionQuestion, Msg::YesNo | Msg::Exclamation) != Msg::AnswerYes)
        return false;
    // A failed save of the shown idea stops the run before any change. The idea is reloaded after
    // execution, whether it succeeded or failed.
    if (!m_views.saveShownIdea())
        return false;
    const bool done = executeAction(sql, values);
    m_views.reloadShownIdea();
    return done;
}

bool QueryRunner::executeAction(const QString& sql, const QList<FieldValue>& values)
{
    Database* db = m_base.database();
    // The backup taken before the risk must succeed, or nothing runs.
    if (!db || !BaseBackup(m_base).beforeRisk())
        return false;
    try {
        // The lock check sits inside the try, so its error is reported like an execution error.
        requireTableFree(*db, sql);
        const BusyGuard busy(m_base.status(), kRunningText);
        const CancellableRun run(*db, m_base.status(), kRunningText);
        // When runSchemaStatement returns false, the statement goes to execute with the same
        // values.
        if (!JetDdl::runSchemaStatement(*db, sql, values))
            db->execute(sql, values);
        return true;
    } catch (const DbError& e) {
        m_base.errors().reportError(errorText(QStringLiteral("Erreur au cours d'une action."), e.description()), true);
        return false;
    }
}

QList<ParameterQuestion> QueryRunner::withProposals(QList<ParameterQuestion> questions)
{
    BaseOptions options(m_base);
    for (ParameterQuestion& q : questions) {
        try {
            // Proposals come from the "STD" option named by the label, split on ';', trimmed, with
            // blanks dropped, then sorted with FrenchOrder. A DbError clears only that question's
            // list.
            for (const QString& v : options.readOption(QStringLiteral("STD"), q.label).split(QLatin1Char(';')))
                if (!v.trimmed().isEmpty())
                    q.proposals << v.trimmed();
            FrenchOrder::sort(q.proposals);
        } catch (const DbError&) {
            q.proposals.clear(); // no list: the box stays a plain box
        }
    }
    return questions;
}

std::optional<PreparedQuery> QueryRunner::prepareSaved(const QString& name, const QString& failureContext)
{
    Database* db = m_base.database();
    if (!db)
        return std::nullopt;
    try {
        const QueryDef def = db->queryDef(name);
        // currentSql holds the stored text until preparation succeeds, and then the prepared text.
        currentSql = def.sql;
        const QueryPreparation preparation(def, m_session());
        const QList<ParameterQuestion> questions = preparation.questions();
        QHash<QString, QString> answers;
        // The dialog is skipped when the session answers every parameter. Cancelling it returns
        // with no message.
        if (!questions.isEmpty()
            && !m_views.askParameters(stripQueryPrefix(name), withProposals(questions), &answers)) {
            dialogState = kCancelled;
            return std::nullopt;
        }
        // Set before prepare, so a prepare failure is turned back to kCancelled by the catch.
        dialogState = kConfirmed;
        PreparedQuery prepared = preparation.prepare(answers);
        currentSql = prepared.sql;
        return prepared;
    } catch (const DbError& e) {
        dialogState = kCancelled;
        m_base.errors().reportError(errorText(failureContext + QStringLiteral("\r\n") + name, e.description()), true);
        return std::nullopt;
    }
}

int QueryRunner::runSavedSelection(const QString& name, SelectionList& list)
{
    const auto prepared = prepareSaved(name, QStringLiteral("Pas effectué la requête: "));
    // A saved selection never uses the answer sheet. It gives 0 when preparation fails.
    return prepared ? runSelection(prepared->sql, prepared->values, list, false) : 0;
}

void QueryRunner::runSavedAction(const QString& name)
{
    if (const auto prepared = prepareSaved(name, QStringLiteral("Pas effectué l'action: ")))
        runActionQuery(prepared->sql, prepared->values);
}

} // namespace velarin
