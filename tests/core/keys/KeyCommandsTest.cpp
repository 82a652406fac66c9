// velarin-cli analyse, keys, info, eliminate and replace, run as scripts run them.
#include "support/CliRunner.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// Runs an SQL statement on the base through the CLI with --yes; a failed assertion returns only
// from this helper, and the calling test goes on.
void sql(const QString& dir, const QString& statement)
{
    const auto r = runCli({"sql", dir, statement, "--yes"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
}

TEST(KeyCommands, AnalyseListEliminateReplaceAndInfo)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    ASSERT_EQ(runCli({"create", dir}).code, 0);
    // Two ideas and their key rows are inserted directly, so keys counts PARIS twice and LYON
    // once.
    sql(dir, "INSERT INTO Idée (Cluq, Titre, Texte, Analyse, DteMaj) VALUES "
             "('1A', 'a', 'b', 'PARIS LYON ', 35136.5), ('2B', 'c', 'd', 'PARIS ', 35200.25)");
    sql(dir, "INSERT INTO Analyse (Clef, Cluq) VALUES ('PARIS','1A'), ('LYON','1A'), ('PARIS','2B')");

    // The base's options: initial capitals make keys.
    QFile ini(dir + "/IDEES.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // -1 turns on the initial-capital rule, so Paris and Marseille become keys, and lyon in lower
    // case is found because it is already a known key.
    ini.write("[Analyse]\nInitialeMaj=-1\n");
    ini.close();
    const auto analysed = runCli({"analyse", dir, "Le voyage de Paris à lyon et Marseille"});
    ASSERT_EQ(analysed.code, 0) << analysed.err.toStdString();
    EXPECT_EQ(analysed.out, "PARIS LYON MARSEILLE\n");

    EXPECT_EQ(runCli({"keys", dir}).out, "PARIS\t2\nLYON\t1\n");

    ASSERT_EQ(runCli({"eliminate", dir, "lyon"}).code, 0);
    EXPECT_EQ(runCli({"keys", dir}).out, "PARIS\t2\n");
    // An eliminated key is not found again, even with a capital.
    EXPECT_EQ(runCli({"analyse", dir, "Lyon"}).out, "\n") << "an eliminated key stays out";

    ASSERT_EQ(runCli({"replace", dir, "PARIS", "ROME"}).code, 0);
    EXPECT_EQ(runCli({"keys", dir}).out, "ROME\t2\n");
    // replace also rewrites each idea's Analyse text.
    EXPECT_EQ(runCli({"sql", dir, "SELECT Analyse FROM Idée ORDER BY Cluq"}).out,
              "Analyse\n ROME\n ROME\n");

    const auto info = runCli({"info", dir});
    // info reports the number of ideas, the oldest and newest DteMaj values as dates, and the
    // distinct keys left after the replace.
    EXPECT_EQ(info.out, QStringLiteral("Idées : 2\nPlus ancienne mise à jour : 12 mars 96 12:00\n"
                                       "Plus récente mise à jour : 15 mai 96 06:00\n"
                                       "Clefs distinctes : 1\n"));
}

TEST(KeyCommands, MissingBaseAndWrongArguments)
{
    QTemporaryDir tmp;
    const auto missing = runCli({"keys", tmp.path()});
    EXPECT_NE(missing.code, 0);
    EXPECT_TRUE(missing.err.contains("aucune base d'idées"));
    // replace with a single key is refused.
    EXPECT_NE(runCli({"replace", tmp.path(), "SEUL"}).code, 0);
}

} // namespace
} // namespace velarin::test
