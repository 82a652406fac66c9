/*
 * Runs saved and typed queries through QueryRunner against the SQL fixture's three ideas. The
 * fixture's views, list, ui and session answer prompts, sheets and confirmations, and keep the
 * messages so they can be read back. Saved queries are stored with SavedQueries. Each test checks
 * what the runner returned or selected and, through ideaCount or the rows, that refused, cancelled
 * or interrupted actions left the ideas as they were. The views record their calls in order,
 * showing when a prompt, a save or a reload of the shown idea happened.
 */
#include "SqlFixture.h"

#include "core/search/SelectionQuery.h"
#include "core/sql/SavedQueries.h"
#include "core/storage/base/BaseOptions.h"
#include "core/storage/base/BaseSchema.h"
#include "core/storage/DbError.h"

#include <QDateTime>

namespace velarin::test {
namespace {

class QueryRunnerTest : public SqlFixture {
protected:
    // A fresh SavedQueries over the fixture's database is made for each save, and the name carries
    // the type prefix.
    void save(const QString& name, const QString& sql) { SavedQueries(*base.database()).create(name, sql); }
};

TEST_F(QueryRunnerTest, ParametersWithApostrophesDatesAndValueLists)
{
    // The option under the parameter's name supplies the proposals: split at semicolons, trimmed,
    // with empty items dropped and the rest sorted, as the two-item list checked below shows.
    BaseOptions(base).writeOption(QStringLiteral("STD"), QStringLiteral("Mot clé"), QStringLiteral("zèbre; Arc ;"));
    // [MOT CLÉ] in the text differs in case from the declared [Mot clé] and must still be
    // replaced. The typed d'Arc keeps its apostrophe inside the LIKE pattern.
    save(QStringLiteral("SELMot"), QStringLiteral("PARAMETERS [Mot clé] Text, Depuis DateTime; SELECT Cluq FROM Idée "
                                                  "WHERE Titre LIKE '*[MOT CLÉ]*' AND DteMaj >= [Depuis]"));
    views.typed = {{QStringLiteral("Mot clé"), QStringLiteral("d'Arc")}, {QStringLiteral("Depuis"), QStringLiteral("3/2/2026")}};
    EXPECT_EQ(runner.runSavedSelection(QStringLiteral("SELMot"), list), 1);
    EXPECT_EQ(list.selection(), QStringList{"A1"});
    // The prompt is titled with the query name without its SEL prefix.
    EXPECT_EQ(views.calls.first(), QStringLiteral("ask Mot"));
    ASSERT_EQ(views.asked.size(), 2);
    EXPECT_EQ(views.asked[0].label, QStringLiteral("Mot clé"));
    EXPECT_EQ(views.asked[0].proposals, (QStringList{"Arc", "zèbre"}));

    // The day comes first: 4/3/2026 is the 4th of March, not the 3rd of April.
    views.typed[QStringLiteral("Mot clé")] = QString();
    // An empty keyword leaves only the stars in the pattern, so the date alone selects 2 ideas.
    views.typed[QStringLiteral("Depuis")] = QStringLiteral("4/3/2026");
    EXPECT_EQ(runner.runSavedSelection(QStringLiteral("SELMot"), list), 2);
}

TEST_F(QueryRunnerTest, SessionDatesReadTheSameInDateLiteralsAndCVDate)
{
    // 3 February 2026: day and month can be swapped by a careless reader.
    session.today = 46056.75;
    // The parameter named jour is filled from session.today, so nothing is asked. A1 matching in
    // all three forms shows that the .75 fraction is dropped and that day and month are read the
    // same way everywhere.
    save(QStringLiteral("SELJour"), QStringLiteral("PARAMETERS jour DateTime; SELECT Cluq FROM Idée "
                                                   "WHERE DteMaj = #[jour]# AND DteMaj = CVDate('[jour]') "
                                                   "AND DteMaj = [jour]"));
    EXPECT_EQ(runner.runSavedSelection(QStringLiteral("SELJour"), list), 1);
    EXPECT_EQ(list.selection(), QStringList{"A1"});
    EXPECT_TRUE(views.calls.isEmpty()) << views.calls.join(',').toStdString(); // nothing asked
}

TEST_F(QueryRunnerTest, EveryParameterIsAskedBeyondSeventeen)
{
    QStringList names;
    QStringList conditions;
    // 18 text parameters, one more than seventeen, must each be asked. All but p18 get the title
    // rien, while p18 excludes A3, the idea titled Autre chose.
    for (int i = 1; i <= 18; ++i) {
        names << QStringLiteral("p%1 Text").arg(i);
        conditions << QStringLiteral("Titre <> [p%1]").arg(i);
        views.typed[QStringLiteral("p%1").arg(i)] = QStringLiteral("rien");
    }
    views.typed[QStringLiteral("p18")] = QStringLiteral("Autre chose");
    save(QStringLiteral("SELBeaucoup"), QStringLiteral("PARAMETERS %1; SELECT Cluq FROM Idée WHERE %2")
                                           .arg(names.join(", "), conditions.join(" AND ")));
    EXPECT_EQ(runner.runSavedSelection(QStringLiteral("SELBeaucoup"), list), 2);
    EXPECT_EQ(views.asked.size(), 18);
    EXPECT_FALSE(list.selection().contains(QStringLiteral("A3")));
}

TEST_F(QueryRunnerTest, ACancelledPromptRunsNothingAndSaysNothing)
{
    save(QStringLiteral("ACTEffacer"), QStringLiteral("PARAMETERS Nom Text; DELETE FROM Idée WHERE Titre = [Nom]"));
    // The parameter prompt is refused, so the action does not run, no message is shown and
    // dialogState reads kCancelled.
    views.answerParameters = false;
    runner.runSavedAction(QStringLiteral("ACTEffacer"));
    EXPECT_EQ(runner.dialogState, QueryRunner::kCancelled);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ideaCount(), 3);
}

TEST_F(QueryRunnerTest, AConfirmedActionRunsBetweenSavingAndReloadingTheShownIdea)
{
    save(QStringLiteral("ACTRenommer"),
         QStringLiteral("PARAMETERS Nom Text; UPDATE Idée SET Titre = 'Renommée' WHERE Titre = [Nom]"));
    views.typed[QStringLiteral("Nom")] = QStringLiteral("Autre chose");
    // No at the confirmation leaves only the prompt in the call log. Yes saves the shown idea,
    // runs the update and reloads the idea, in that order.
    ui.answers = {Msg::AnswerNo};
    runner.runSavedAction(QStringLiteral("ACTRenommer"));
    EXPECT_EQ(ui.lastText(), kConfirmActionQuestion);
    EXPECT_EQ(views.calls, QStringList{"ask Renommer"}); // No: the shown idea is left alone

    ui.answers = {Msg::AnswerYes};
    views.calls.clear();
    runner.runSavedAction(QStringLiteral("ACTRenommer"));
    EXPECT_EQ(views.calls, (QStringList{"ask Renommer", "save idea", "reload idea"}));
    // A3 is the idea titled Autre chose, so its new title shows the update ran.
    EXPECT_EQ(base.database()->openSnapshot(QStringLiteral("SELECT Titre FROM Idée WHERE Cluq = 'A3'"))->value(0),
              FieldValue("Renommée"));
}

TEST_F(QueryRunnerTest, ASelectionQueryHoldingAnActionNeverRunsIt)
{
    // Saved by another program under a selection's name.
    save(QStringLiteral("SELPiège"), QStringLiteral("DELETE FROM Idée"));
    EXPECT_EQ(runner.runSavedSelection(QStringLiteral("SELPiège"), list), 0);
    EXPECT_EQ(ideaCount(), 3);
    EXPECT_TRUE(list.lastQueryFailed());

    // A typed selection followed by a second statement must not run the DELETE either.
    runner.currentSql = QStringLiteral("SELECT Cluq FROM Idée; DELETE FROM Idée");
    runner.runQueryText(list, false);
    EXPECT_EQ(ideaCount(), 3);
}

TEST_F(QueryRunnerTest, TypedTextsByTheirFirstWord)
{
    // This Yes answers the question about saving a parameterised text, which opens the save-query
    // view instead of running anything.
    ui.answers = {Msg::AnswerYes};
    runner.currentSql = QStringLiteral("PARAMETERS n Text; SELECT Cluq FROM Idée WHERE Titre = n");
    EXPECT_EQ(runner.runQueryText(list, false), QueryRunner::kCancelled);
    EXPECT_EQ(ui.lastText(), kSaveParameterisedQuestion);
    EXPECT_EQ(views.calls, QStringList{"save query"});

    runner.currentSql = QStringLiteral("VACUUM");
    EXPECT_EQ(runner.runQueryText(list, false), QueryRunner::kCancelled);
    EXPECT_EQ(ui.lastText(), kUnknownStatementMessage);

    // A selection that finds nothing reports no record and returns kCancelled, even though its
    // quoted text contains UPDATE.
    runner.currentSql = QStringLiteral("SELECT Cluq FROM Idée WHERE Titre = 'UPDATE'");
    EXPECT_EQ(runner.runQueryText(list, false), QueryRunner::kCancelled);
    EXPECT_EQ(ui.lastText(), kNoRecordMessage);

    runner.currentSql = QStringLiteral("SELECT Cluq FROM Idée");
    EXPECT_EQ(runner.runQueryText(list, false), QueryRunner::kConfirmed);
    EXPECT_EQ(list.selection().size(), 3);

    // With a sheet asked for and views.sheet set, the runner reports an opened idea, and the sheet
    // receives the statement text.
    views.sheet = {0, true};
    EXPECT_EQ(runner.runQueryText(list, true), QueryRunner::kIdeaOpened);
    EXPECT_EQ(views.calls.last(), QStringLiteral("sheet SELECT Cluq FROM Idée"));
}

TEST_F(QueryRunnerTest, ATypedFieldAndIndexOfIdeasBecomeAKeyFieldOnceConfirmed)
{
    // The table name idée is written in another case. No at the confirmation leaves the field
    // absent.
    runner.currentSql = QStringLiteral("ALTER TABLE idée ADD COLUMN Thème TEXT(24)");
    ui.answers = {Msg::AnswerNo};
    runner.runQueryText(list, false);
    EXPECT_EQ(ui.lastText(), kConfirmActionQuestion);
    EXPECT_LT(base.database()->tableDef(QStringLiteral("Idée")).fieldIndex(QStringLiteral("Thème")), 0);

    ui.answers = {Msg::AnswerYes};
    // Even confirmed, the run returns kCancelled. The CREATE INDEX that follows, written again in
    // other cases, then makes Thème a key field.
    EXPECT_EQ(runner.runQueryText(list, false), QueryRunner::kCancelled);
    ui.answers = {Msg::AnswerYes};
    runner.currentSql = QStringLiteral("CREATE INDEX Thème ON IDÉE (thème)");
    runner.runQueryText(list, false);
    EXPECT_TRUE(BaseSchema::keyFields(*base.database()).contains(QStringLiteral("Thème")));

    // A refused statement is told with its reason and changes nothing.
    ui.answers = {Msg::AnswerYes};
    // The base's own SYS index may not be dropped. The message gives the reason, and the index
    // count stays at 7.
    runner.currentSql = QStringLiteral("DROP INDEX SYSCluqIdx ON Idée");
    runner.runQueryText(list, false);
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Erreur au cours d'une action.")));
    EXPECT_TRUE(ui.lastText().contains(QStringLiteral("fait partie de la base d'idées")));
    EXPECT_EQ(base.database()->tableDef(QStringLiteral("Idée")).indexes.size(), 7);
}

TEST_F(QueryRunnerTest, AMisspeltNameIsAnErrorNotAText)
{
    // [Tittre] goes to the engine as "Tittre": never read as the text 'Tittre'.
    EXPECT_THROW(base.database()->openSnapshot(QStringLiteral("SELECT Cluq FROM Idée WHERE [Tittre] = 'Tittre'")),
                 DbError);
}

TEST_F(QueryRunnerTest, ASelectionStopsAtTheLimitWithoutReadingFurther)
{
    addNumbers(200);
    // The rows after the 32768th fail when they are computed.
    runner.currentSql = QStringLiteral("SELECT a.N * 200 + b.N AS Cluq, Mid('x', IIf(a.N * 200 + b.N >= 32768, 0, 1)) "
                                       "AS Erreur FROM Nombres AS a, Nombres AS b");
    // Returning kConfirmed shows that reading stopped at kMaxIdentifiers before any failing row
    // was computed, and the too-many message is shown.
    EXPECT_EQ(runner.runQueryText(list, false), QueryRunner::kConfirmed);
    EXPECT_EQ(list.selection().size(), SelectionQuery::kMaxIdentifiers);
    EXPECT_EQ(ui.lastText(), kTooManyIdeasMessage);
}

TEST_F(QueryRunnerTest, CancellingARunningActionInterruptsIt)
{
    addNumbers(300);
    // The ui cancels at its first poll, and the cross join over 300 numbers keeps the action busy
    // in the count so that the poll can interrupt it.
    ui.cancelAfterPolls = 0;
    EXPECT_FALSE(runner.runActionQuery(QStringLiteral("DELETE FROM Idée WHERE (SELECT count(*) FROM Nombres AS a, "
                                                      "Nombres AS b WHERE a.N <> b.N) > 0")));
    EXPECT_EQ(ideaCount(), 3);
    EXPECT_TRUE(ui.lastText().contains(QStringLiteral("interrompue"))) << ui.lastText().toStdString();
}

TEST_F(QueryRunnerTest, AnActionWaitsWhileAnotherProgramEditsItsTable)
{
    Database& db = *base.database();
    ASSERT_FALSE(db.tableLockedByOther(QStringLiteral("Idée")));
    // A lock row on Idée naming another host, with Taken set to the current time.
    db.execute(QStringLiteral("INSERT INTO MSysLocks (TableName, RowKey, Host, Pid, Started, Token, Taken) "
                              "VALUES ('Idée', 1, 'autre-poste', 1, 1, 'jeton', ?)"),
               {QDateTime::currentSecsSinceEpoch()});
    EXPECT_FALSE(runner.runActionQuery(QStringLiteral("DELETE FROM Idée")));
    EXPECT_EQ(ideaCount(), 3);
    EXPECT_TRUE(ui.lastText().contains(QStringLiteral("autre programme"))) << ui.lastText().toStdString();
    // The lock covers Idée only, so an action on Analyse still runs.
    EXPECT_TRUE(runner.runActionQuery(QStringLiteral("DELETE FROM Analyse")));
}

} // namespace
} // namespace velarin::test
