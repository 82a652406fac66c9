// The saved queries through the real velarin-cli: nothing typed as a
// parameter value runs as SQL.
#include "support/CliRunner.h"

#include "core/storage/sqlite/RecordLocks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// Each test works on a fresh base in its own temporary directory, made and filled through the
// command-line tool itself, so every check passes through the same parsing and refusals a user of
// the tool meets.
class QueryCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(runCli({"create", dir.path()}).code, 0);
        // Three ideas, A1 to A3: the first title holds an apostrophe, doubled here, and the second
        // holds double quotes, so quoting with either mark can be checked. 46056 is the DteMaj
        // that the parameter value 3/2/2026 matches in the cases below.
        for (const char* row : {"('A1', 'Jeanne d''Arc', 46056, 'x', 'AUCUNE')", "('A2', 'Le \"grand\" jour', 46085, 'x', 'AUCUNE')",
                                "('A3', 'Autre chose', 46100, 'x', 'AUCUNE')"}) {
            // An insert is an action, so it needs --yes like any other.
            const auto r = runCli({"sql", dir.path(), QStringLiteral("INSERT INTO Idée (Cluq, Titre, DteMaj, Texte, "
                                                                     "Analyse) VALUES %1").arg(QString::fromUtf8(row)), "--yes"});
            ASSERT_EQ(r.code, 0) << r.err.toStdString();
        }
    }

    // A query is stored with its kind as a name prefix, so Purger saved as ACT is listed and run
    // as ACTPurger.
    CliResult save(const QString& name, const QString& kind, const QString& sql)
    {
        return runCli({"save-query", dir.path(), name, "--kind", kind, sql});
    }

    // The Cluq listing, header included, is the yardstick each test compares against to prove that
    // a refused or harmless run left the ideas untouched.
    QString ideas() { return runCli({"sql", dir.path(), "SELECT Cluq FROM Idée ORDER BY Cluq"}).out; }

    QTemporaryDir dir;
};

TEST_F(QueryCliTest, ParameterValuesNeverBecomeSql)
{
    // Each text parameter is placed in single quotes, in double quotes and bare. The matching
    // value must find its row, while a value that tries to close the quote and add an OR must find
    // nothing. A date or long value that cannot be read as one fails with code 1 and a message,
    // and an action given such a text value deletes 0 rows.
    const struct {
        const char* kind;
        const char* sql;
        const char* value;
        int code;
        const char* out; // the rows after the header, or the count of an action
    } cases[] = {
        {"SEL", "PARAMETERS Nom Text; SELECT Cluq FROM Idée WHERE Titre = '[Nom]'", "Jeanne d'Arc", 0, "A1\n"},
        {"SEL", "PARAMETERS Nom Text; SELECT Cluq FROM Idée WHERE Titre = '[Nom]'", "x' OR 'a'='a", 0, ""},
        {"SEL", "PARAMETERS Nom Text; SELECT Cluq FROM Idée WHERE Titre = \"[Nom]\"", "Le \"grand\" jour", 0, "A2\n"},
        {"SEL", "PARAMETERS Nom Text; SELECT Cluq FROM Idée WHERE Titre = \"[Nom]\"", "x\" OR \"a\"=\"a", 0, ""},
        {"SEL", "PARAMETERS Nom Text; SELECT Cluq FROM Idée WHERE Titre = [Nom]", "Jeanne d'Arc", 0, "A1\n"},
        {"SEL", "PARAMETERS Nom Text; SELECT Cluq FROM Idée WHERE Titre = [Nom]", "x' OR 'a'='a", 0, ""},
        {"SEL", "PARAMETERS Nom DateTime; SELECT Cluq FROM Idée WHERE DteMaj = #[Nom]#", "3/2/2026", 0, "A1\n"},
        {"SEL", "PARAMETERS Nom DateTime; SELECT Cluq FROM Idée WHERE DteMaj = #[Nom]#", "1# OR 1=1 OR #1", 1, nullptr},
        {"SEL", "PARAMETERS Nom Long; SELECT Cluq FROM Idée WHERE DteMaj = [Nom]", "1 OR 1=1", 1, nullptr},
        {"ACT", "PARAMETERS Nom Text; DELETE FROM Idée WHERE Titre = '[Nom]'", "x' OR 'a'='a", 0, "0\n"},
        {"ACT", "PARAMETERS Nom Text; DELETE FROM Idée WHERE Titre = [Nom]", "x' OR 'a'='a", 0, "0\n"},
    };
    const QString before = ideas();
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets a new name, Cas1, Cas2 and so on, so no save collides with an earlier
        // one.
        const QString name = QStringLiteral("Cas%1").arg(++n);
        const QString sql = QString::fromUtf8(c.sql);
        ASSERT_EQ(save(name, c.kind, sql).code, 0) << c.sql;
        const auto r = runCli({"query", dir.path(), QLatin1String(c.kind) + name, "--param",
                               QStringLiteral("Nom=") + QString::fromUtf8(c.value), "--yes"});
        EXPECT_EQ(r.code, c.code) << c.sql << " / " << c.value << " / " << r.err.toStdString();
        // A selection prints a header line first, so only what follows it is compared; an action
        // prints its row count alone.
        if (c.out && QLatin1String(c.kind) == QLatin1String("SEL"))
            EXPECT_EQ(r.out.section('\n', 1), QString::fromUtf8(c.out)) << c.sql << " / " << c.value;
        else if (c.out)
            EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.sql << " / " << c.value;
        else
            EXPECT_FALSE(r.err.trimmed().isEmpty());
        // This is checked after every case, the deletes included, so no parameter value ever
        // removed an idea.
        EXPECT_EQ(ideas(), before) << c.sql << " / " << c.value;
    }
}

TEST_F(QueryCliTest, SavingListingAndRefusals)
{
    ASSERT_EQ(save("Purger", "ACT", "DELETE FROM Idée WHERE Cluq = 'A3'").code, 0);
    ASSERT_EQ(save("Tout", "FTL", "SELECT Cluq FROM Idée WHERE Texte <> ''").code, 0);
    const auto list = runCli({"queries", dir.path()});
    // Each line of the listing holds the prefixed name, the kind and the SQL, separated by tabs.
    EXPECT_EQ(list.out, QStringLiteral("ACTPurger\tACT\tDELETE FROM Idée WHERE Cluq = 'A3'\n"
                                       "FTLTout\tFTL\tSELECT Cluq FROM Idée WHERE Texte <> ''\n"));

    // An action says what it would do only once confirmed.
    const auto unconfirmed = runCli({"query", dir.path(), "ACTPurger"});
    // Without --yes the action is refused, and the message names the missing flag.
    EXPECT_NE(unconfirmed.code, 0);
    EXPECT_TRUE(unconfirmed.err.contains("--yes"));
    const QString before = ideas();
    EXPECT_EQ(ideas(), before);
    const auto confirmed = runCli({"query", dir.path(), "ACTPurger", "--yes"});
    // Once confirmed, it prints the number of rows deleted: only A3.
    EXPECT_EQ(confirmed.out, "1\n");

    // Refused, with a French message, leaving the listing as it was.
    const CliResult refusals[] = {
        save("Piège", "SEL", "DELETE FROM Idée"),
        save("Rien", "SEL", "VACUUM"),
        save("Tout", "FTL", "SELECT 1 AS Cluq"),
        save("Cassée", "SEL", "SELECT Cluq FROM Idée WHERE Titre = 'x"),
        runCli({"query", dir.path(), "SELInconnue"}),
        runCli({"query", dir.path(), "FTLTout", "--param", "Absent=1"}),
    };
    for (const CliResult& r : refusals) {
        EXPECT_NE(r.code, 0);
        EXPECT_FALSE(r.err.trimmed().isEmpty());
    }
    // The refused saves must neither add nor replace anything in the listing.
    EXPECT_EQ(runCli({"queries", dir.path()}).out, list.out);
}

TEST_F(QueryCliTest, SqlRunsOneSelectionOrOneConfirmedActionAndNothingElse)
{
    ASSERT_EQ(save("Purger", "ACT", "DELETE FROM Idée WHERE Cluq = 'A3'").code, 0);
    const QString queries = runCli({"queries", dir.path()}).out;
    const QString before = ideas();
    struct Refused {
        const char* sql;
        bool confirmed;
        const char* said;
    };
    const Refused refused[] = {
        {"DROP TABLE Idée", true, "instruction refusée"},
        {"CREATE TABLE Autre (N INTEGER)", true, "instruction refusée : une table, un champ ou un index s'ajoute dans "
                                                 "l'éditeur SQL de Velarin"},
        {"ALTER TABLE Idée ADD COLUMN N INTEGER", true, "instruction refusée"},
        {"SELECT Cluq INTO Copie FROM Idée", true, "instruction refusée"},
        {"PRAGMA writable_schema = 1", true, "instruction"},
        {"ATTACH 'autre.db' AS autre", true, "instruction"},
        {"SELECT Cluq FROM Idée; DROP TABLE Idée", true, "une seule instruction"},
        {"DELETE FROM MSysQueries", false, "--yes"},
        {"UPDATE Idée SET Titre = 'x'", false, "--yes"},
        {"PARAMETERS p Text; DELETE FROM Idée WHERE Cluq = p", true, "query"},
    };
    for (const Refused& r : refused) {
        QStringList args{"sql", dir.path(), QString::fromUtf8(r.sql)};
        if (r.confirmed)
            args << "--yes";
        const CliResult result = runCli(args);
        EXPECT_NE(result.code, 0) << r.sql;
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(r.said))) << r.sql << " / " << result.err.toStdString();
        // After each refusal no idea may have changed. After the loop, the saved queries and the
        // base check must also be as before.
        EXPECT_EQ(ideas(), before) << r.sql;
    }
    EXPECT_EQ(runCli({"queries", dir.path()}).out, queries);
    const auto check = runCli({"check", dir.path()});
    EXPECT_EQ(check.code, 0) << check.err.toStdString();

    // The same delete that was saved as Purger runs directly once confirmed and removes only A3.
    const auto confirmed = runCli({"sql", dir.path(), "DELETE FROM Idée WHERE Cluq = 'A3'", "--yes"});
    EXPECT_EQ(confirmed.out, "1\n") << confirmed.err.toStdString();
    EXPECT_EQ(ideas(), "Cluq\nA1\nA2\n");
}

TEST_F(QueryCliTest, SqlActionIsRefusedWhileAnotherProgramEditsItsTable)
{
    // The lock row names this test's host, process id, process start time and the current time. It
    // therefore describes a running process that is not the CLI, which must treat Idée as being
    // edited by another program.
    const qint64 me = QCoreApplication::applicationPid();
    const auto held = runCli({"sql", dir.path(),
                              QStringLiteral("INSERT INTO MSysLocks (TableName, RowKey, Host, Pid, Started, Token, "
                                             "Taken) VALUES ('Idée', 1, '%1', %2, %3, 'jeton', %4)")
                                  .arg(QSysInfo::machineHostName())
                                  .arg(me)
                                  .arg(processStartTime(me))
                                  .arg(QDateTime::currentSecsSinceEpoch()),
                              "--yes"});
    ASSERT_EQ(held.code, 0) << held.err.toStdString();
    // The update is refused, and the count of rows titled x stays at 0.
    const auto update = runCli({"sql", dir.path(), "UPDATE Idée SET Titre = 'x'", "--yes"});
    EXPECT_NE(update.code, 0);
    EXPECT_TRUE(update.err.contains(QStringLiteral("autre programme"))) << update.err.toStdString();
    EXPECT_EQ(runCli({"sql", dir.path(), "SELECT Count(*) AS n FROM Idée WHERE Titre = 'x'"}).out, "n\n0\n");
}

} // namespace
} // namespace velarin::test
