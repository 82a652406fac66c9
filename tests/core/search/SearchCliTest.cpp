/*
 * Runs the command-line "search" and "select" commands against the fixture base's directory.
 * search intersects every --key and --field criterion and applies --filter options, and its error
 * cases are checked by message text. select prints the identifiers a SQL statement returns and
 * refuses statements without an identifier field or with an SQL error.
 */
#include "SearchFixture.h"
#include "support/CliRunner.h"

namespace velarin::test {
namespace {

class SearchCliTest : public SearchFixture {
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        // The idea base is closed before each command is run on its directory.
        base.closeIdeaBase();
    }
    // Skipping empty parts drops the empty string after the final newline.
    static QStringList lines(const QString& out) { return out.split('\n', Qt::SkipEmptyParts); }
    static QStringList sorted(QStringList l)
    {
        l.sort();
        return l;
    }
};

TEST_F(SearchCliTest, SearchIntersectsEveryCriterionGivenAndAppliesTheFilters)
{
    const struct {
        QStringList args;
        QStringList expected;
    } cases[] = {
        {{"--key", "PARIS"}, ids({0, 1, 2, 3, 4, 30, 31, 32, 33, 34, 35, 36})},
        {{"--key", "paris", "--field", "Domaine=HISTOIRE"}, idRange(0, 4)},
        {{"--key", "PAR*", "--field", "domaine=SCIENCE", "--filter", "after=25/03/1996"}, idRange(30, 38)},
        {{"--key", "PAR*", "--filter", "before=02/03/1996", "--filter", "nonempty"}, idRange(0, 4)},
        {{"--field", "Genre=REVUE", "--field", "Domaine=HIST*"}, ids({0, 1, 2})},
        {{"--field", "Domaine=L'AN"}, ids({39})},
        {{"--field", "à jour du=13/03/96"}, ids({17})},
        {{"--key", "PARIS", "--field", "Domaine=ABSENT"}, {}},
    };
    // Output order is not specified for search, so both sides are compared sorted.
    for (const auto& c : cases) {
        const auto result = runCli(QStringList{"search", dir.path()} + c.args);
        EXPECT_EQ(result.code, 0) << c.args.join(' ').toStdString() << result.err.toStdString();
        EXPECT_EQ(sorted(lines(result.out)), sorted(c.expected)) << c.args.join(' ').toStdString();
    }
}

TEST_F(SearchCliTest, SearchRefusesWhatItCannotRead)
{
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--key"}, "usage : velarin-cli search"},
        {{"--field", "Inconnu=X"}, "champ de recherche inconnu « Inconnu »"},
        {{"--field", "Domaine"}, "critère illisible « Domaine »"},
        {{"--key", "A", "--filter", "after=demain"}, "date illisible « demain »"},
        {{"--key", "A", "--filter", "pendant=3"}, "filtre inconnu"},
        {{"--filter", "nonempty"}, "aucun critère"},
        {{"--key", "A", "--key", "B"}, "donné deux fois"},
    };
    for (const auto& c : cases) {
        const auto result = runCli(QStringList{"search", dir.path()} + c.args);
        EXPECT_NE(result.code, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
    }
}

TEST_F(SearchCliTest, SelectPrintsTheIdentifiersOfAStatement)
{
    auto result = runCli({"select", dir.path(), "SELECT Idée.Cluq FROM Idée, Analyse WHERE Idée.Cluq = Analyse.Cluq AND Clef = 'IDEE' AND Domaine = 'SCIENCE'"});
    EXPECT_EQ(result.code, 0) << result.err.toStdString();
    // select keeps the order the statement returns, here 38 down to 30, so this comparison is not
    // sorted.
    EXPECT_EQ(lines(result.out), QStringList({id(38), id(37), id(36), id(35), id(34), id(33), id(32), id(31), id(30)}));

    result = runCli({"select", dir.path(), "SELECT Titre FROM Idée"});
    EXPECT_NE(result.code, 0);
    // A statement must select a Cluq or Cluqs field, and an unknown table yields the SQL error
    // message.
    EXPECT_TRUE(result.err.contains("Une sélection comprend un champ Cluq ou Cluqs.")) << result.err.toStdString();

    result = runCli({"select", dir.path(), "SELECT Cluq FROM Rien"});
    EXPECT_NE(result.code, 0);
    EXPECT_TRUE(result.err.contains("Erreur lors de la recherche Sql:")) << result.err.toStdString();
}

} // namespace
} // namespace velarin::test
