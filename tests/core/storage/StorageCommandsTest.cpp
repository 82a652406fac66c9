// velarin-cli create, sql, compact and check, run as scripts run them.
#include "support/CliRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velarin::test {
namespace {

TEST(StorageCommands, CreateFillQueryCompactAndCheck)
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("nouvelle/base"));
    const auto created = runCli({"create", dir});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    EXPECT_EQ(created.out.trimmed(), QDir(dir).filePath(QStringLiteral("IDEES.MDB")));
    const auto again = runCli({"create", dir});
    EXPECT_NE(again.code, 0);
    EXPECT_TRUE(again.err.contains(QStringLiteral("une base d'idées existe déjà")));

    const auto insert = runCli({"sql", dir, "INSERT INTO Idée (Cluq, Titre, Texte) VALUES ('1A', 'Deux\tmots', 'x'), "
                                            "('P2', 'Provisoire', 'y')"});
    ASSERT_EQ(insert.code, 0) << insert.err.toStdString();
    EXPECT_EQ(insert.out, "2\n");
    const auto select = runCli({"sql", dir, "SELECT Cluq, Titre, DteMaj FROM Idée ORDER BY Cluq"});
    ASSERT_EQ(select.code, 0) << select.err.toStdString();
    EXPECT_EQ(select.out, "Cluq\tTitre\tDteMaj\n1A\tDeux\\tmots\t\nP2\tProvisoire\t\n");

    const auto wrong = runCli({"sql", dir, "SELECT * FROM Absente"});
    EXPECT_NE(wrong.code, 0);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("Table introuvable")));
    EXPECT_TRUE(wrong.out.isEmpty());

    ASSERT_EQ(runCli({"compact", dir}).code, 0);
    EXPECT_EQ(runCli({"sql", dir, "SELECT Count(*) AS n FROM Idée"}).out, "n\n1\n");
    const auto check = runCli({"check", dir});
    EXPECT_EQ(check.code, 0) << check.err.toStdString();
}

TEST(StorageCommands, CheckFailsOnDamagedBaseAndMissingBase)
{
    QTemporaryDir tmp;
    QFile f(tmp.filePath(QStringLiteral("idees.mdb"))); // found whatever its letter case
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'z'));
    f.close();
    const auto damaged = runCli({"check", tmp.path()});
    EXPECT_NE(damaged.code, 0);
    EXPECT_TRUE(damaged.err.contains(QStringLiteral("endommagée")));
    const auto sql = runCli({"sql", tmp.path(), "SELECT * FROM Idée"});
    EXPECT_NE(sql.code, 0);
    EXPECT_FALSE(sql.err.isEmpty());

    const auto missing = runCli({"check", tmp.filePath(QStringLiteral("rien"))});
    EXPECT_NE(missing.code, 0);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("aucune base d'idées")));
}

} // namespace
} // namespace velarin::test
