/*
 * Checks SelectionQuery, which runs an SQL text and turns its rows into a list of identifiers, and
 * its static orderedSql, which adds a sort to some queries. The parameterised tests run on both
 * engines, each run through a fresh query object built on the fixture's error and status objects
 * and given an ascending title sort.
 */
#include "core/search/SelectionQuery.h"

#include "core/storage/Database.h"
#include "SearchFixture.h"

namespace velarin::test {
namespace {

TEST(SelectionQueryOrder, OrderByIsAddedOnlyToQueriesNamingIdeeWithoutAccent)
{
    const QString sort = QStringLiteral("Idée.DteMaj DESC");
    // Trailing blanks and one semicolon are trimmed before " ORDER BY" and the sort are added,
    // with the semicolon put back; IDEE is matched in any letter case but not with the accent, a
    // query already holding ORDER BY is left alone, and a blank text becomes empty.
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"SELECT Cluq FROM IDEE;", "SELECT Cluq FROM IDEE ORDER BY Idée.DteMaj DESC;"},
        {"select cluq from idee where Domaine = 'X'  \r\n", "select cluq from idee where Domaine = 'X' ORDER BY Idée.DteMaj DESC;"},
        {"SELECT Cluq FROM Idée WHERE Texte <> ''", "SELECT Cluq FROM Idée WHERE Texte <> ''"},
        {"SELECT Cluq FROM idee ORDER BY Titre;", "SELECT Cluq FROM idee ORDER BY Titre;"},
        {"SELECT Cluq FROM Analyse", "SELECT Cluq FROM Analyse"},
        {" \t\r\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectionQuery::orderedSql(QString::fromUtf8(c.sql), sort), QString::fromUtf8(c.expected)) << c.sql;
}

class SelectionQueryTest : public SearchOnBothTest {
protected:
    // Each run uses a new query object and keeps its failed() flag for the test to read.
    int run(const QString& sql, QStringList& list)
    {
        SelectionQuery query(db(), errors, status);
        const int n = query.run(sql, list, QStringLiteral("idée.Titre ASC "));
        failed = query.failed();
        return n;
    }
    bool failed = false;
};

TEST_P(SelectionQueryTest, CluqRowsAreAddedInOrderAndTheSortAppliesToIdeeQueries)
{
    // The list starts with an old entry that the result does not keep.
    QStringList list{QStringLiteral("ancien")};
    EXPECT_EQ(run(QStringLiteral("SELECT Idée.Cluq FROM Idée, Analyse WHERE Idée.Cluq = Analyse.Cluq AND Clef = 'IDEE' AND Domaine = 'SCIENCE'"), list), 9);
    EXPECT_EQ(list, idRange(30, 38)); // titles "Titre numéro 30" ... sorted as text
    // The query's own ORDER BY wins over the title sort, and only the Cluq column is read.
    EXPECT_EQ(run(QStringLiteral("SELECT Cluq, Titre FROM Idée WHERE Domaine = 'SCIENCE' ORDER BY DteMaj DESC"), list), 9);
    EXPECT_EQ(list.first(), id(38));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_P(SelectionQueryTest, CluqsListsAddEachIdentifierOnce)
{
    // A Cluqs column holds space-separated identifiers; 1A2B twice in R1 and 3C4D in both rows are
    // each added once, giving three.
    db().execute(QStringLiteral("UPDATE Référence SET Cluqs = '1A2B 3C4D 1A2B' WHERE DocRef = 'R1'"));
    db().execute(QStringLiteral("UPDATE Référence SET Cluqs = '3C4D 5E' WHERE DocRef = 'R2'"));
    QStringList list;
    EXPECT_EQ(run(QStringLiteral("SELECT DocRef, Cluqs FROM Référence ORDER BY DocRef"), list), 3);
    EXPECT_EQ(list, QStringList({"1A2B", "3C4D", "5E"}));
}

TEST_P(SelectionQueryTest, AResultWithoutIdentifiersOrAFailingQueryIsReported)
{
    QStringList list{QStringLiteral("ancien")};
    // No Cluq column: nothing is read, the list is emptied and the failure is reported.
    EXPECT_EQ(run(QStringLiteral("SELECT Titre FROM Idée"), list), 0);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(ui.lastText(), kNotASelectionMessage);

    EXPECT_EQ(run(QStringLiteral("SELECT Cluq FROM TableAbsente"), list), 0);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Erreur lors de la recherche Sql:\r\n"))) << ui.lastText().toStdString();
    // The status is no longer busy after a failed query.
    EXPECT_FALSE(status.busy());
}

TEST_P(SelectionQueryTest, AQueryStopsAt32767IdentifiersWithAMessage)
{
    // Fifteen aliases of a two-row table give 2^15 rows, and joining their digits with & makes
    // each Cluq a distinct 15-character string of 0s and 1s.
    db().createTable({QStringLiteral("Chiffres"), {{QStringLiteral("n"), FieldType::Text, 1}}, {}});
    db().execute(QStringLiteral("INSERT INTO Chiffres (n) VALUES ('0')"));
    db().execute(QStringLiteral("INSERT INTO Chiffres (n) VALUES ('1')"));
    QStringList tables, digits;
    for (char t = 'a'; t < 'a' + 15; ++t) {
        tables << QStringLiteral("Chiffres AS %1").arg(QLatin1Char(t));
        digits << QStringLiteral("%1.n").arg(QLatin1Char(t));
    }
    const QString from = QStringLiteral(" FROM ") + tables.join(QLatin1Char(','));
    QStringList list;
    // 2^15 = 32768 rows.
    EXPECT_EQ(run(QStringLiteral("SELECT ") + digits.join(QLatin1Char('&')) + QStringLiteral(" AS Cluq") + from, list),
              SelectionQuery::kMaxIdentifiers);
    EXPECT_EQ(list.size(), SelectionQuery::kMaxIdentifiers);
    EXPECT_EQ(ui.lastText(), kTooManyIdeasMessage);
    // Stopping at the limit shows a message but is not a failure.
    EXPECT_FALSE(failed);

    ui.messages.clear();
    // Leaving out the rows where a and b are both '1' keeps 32768 − 32768 / 4 = 24576 rows, under
    // the limit, so no message is shown.
    EXPECT_EQ(run(QStringLiteral("SELECT ") + digits.join(QLatin1Char('&')) + QStringLiteral(" AS Cluq") + from
                      + QStringLiteral(" WHERE a.n = '0' OR b.n = '0'"),
                  list),
              32768 - 8192);
    EXPECT_TRUE(ui.messages.empty());
}

VELARIN_ON_BOTH_ENGINES(SelectionQueryTest);

} // namespace
} // namespace velarin::test
