// velarin-cli create, sql, compact, check and repair, run as scripts run them.
#include "IdeaBaseFixture.h"
#include "support/CliRunner.h"
#include "core/storage/sqlite/SqliteConnection.h"
#include "core/storage/sqlite/SqliteEngine.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// Each command runs as a separate program on the same directory, so every step sees only what the
// earlier ones left in the files.
TEST(StorageCommands, CreateFillQueryCompactAndCheck)
{
    QTemporaryDir tmp;
    // The directory two levels down does not exist yet, and create must still succeed and print
    // the path of IDEES.MDB inside it.
    const QString dir = tmp.filePath(QStringLiteral("nouvelle/base"));
    const auto created = runCli({"create", dir});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    EXPECT_EQ(created.out.trimmed(), QDir(dir).filePath(QStringLiteral("IDEES.MDB")));
    // A second create on the same directory must fail, with the reason on standard error.
    const auto again = runCli({"create", dir});
    EXPECT_NE(again.code, 0);
    EXPECT_TRUE(again.err.contains(QStringLiteral("une base d'idées existe déjà")));

    // The title holds a real tab character. --yes goes with this write statement, and the output
    // is the number of rows inserted, 2.
    const auto insert = runCli({"sql", dir, "INSERT INTO Idée (Cluq, Titre, Texte) VALUES ('1A', 'Deux\tmots', 'x'), "
                                            "('P2', 'Provisoire', 'y')", "--yes"});
    ASSERT_EQ(insert.code, 0) << insert.err.toStdString();
    EXPECT_EQ(insert.out, "2\n");
    const auto select = runCli({"sql", dir, "SELECT Cluq, Titre, DteMaj FROM Idée ORDER BY Cluq"});
    ASSERT_EQ(select.code, 0) << select.err.toStdString();
    // The output is tab-separated with a header line. The tab inside the title comes out as a
    // backslash followed by t, so the columns stay apart, and the null DteMaj is an empty field at
    // the end of its line.
    EXPECT_EQ(select.out, "Cluq\tTitre\tDteMaj\n1A\tDeux\\tmots\t\nP2\tProvisoire\t\n");

    // An unknown table fails with a message on standard error and nothing at all on standard
    // output, not even a header.
    const auto wrong = runCli({"sql", dir, "SELECT * FROM Absente"});
    EXPECT_NE(wrong.code, 0);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("Table introuvable")));
    EXPECT_TRUE(wrong.out.isEmpty());

    // Of the two rows inserted, only one is counted after compact.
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
    // 4096 bytes of the letter z, with no valid header, make a base file that cannot be read.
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

using StorageRepairCommand = IdeaBaseFixture;

TEST_F(StorageRepairCommand, RepairKeepsTheReadableRowsOfADamagedBase)
{
    openStandard();
    damageRows();
    const auto damaged = runCli({"check", dir.path()});
    EXPECT_NE(damaged.code, 0);
    // The message for a damaged base names the exact repair command to run, with the directory
    // between French quotation marks.
    EXPECT_TRUE(damaged.err.contains(QStringLiteral("« velarin-cli repair %1 »").arg(dir.path())))
        << damaged.err.toStdString();

    const auto repaired = runCli({"repair", dir.path()});
    ASSERT_EQ(repaired.code, 0) << repaired.err.toStdString();
    EXPECT_TRUE(repaired.out.contains(QStringLiteral("a été réparée"))) << repaired.out.toStdString();
    // Repair keeps the damaged file under the name damagedCopyName gives.
    EXPECT_TRUE(QFile::exists(SqliteEngine::damagedCopyName(file)));
    EXPECT_EQ(runCli({"check", dir.path()}).code, 0);
    // The count is on the second output line, because the first is the header n.
    const int kept = runCli({"sql", dir.path(), "SELECT Count(*) AS n FROM Idée"}).out.section('\n', 1, 1).toInt();
    // Some damaged rows may be lost, so the rows kept must be more than 200 and no more than
    // kDamagedRowsIdeas.
    EXPECT_GT(kept, 200);
    EXPECT_LE(kept, kDamagedRowsIdeas);

    // A second repair on the now sound base succeeds and says there is nothing to repair.
    const auto sound = runCli({"repair", dir.path()});
    EXPECT_EQ(sound.code, 0);
    EXPECT_TRUE(sound.out.contains(QStringLiteral("rien à réparer"))) << sound.out.toStdString();
}

TEST_F(StorageRepairCommand, CheckFindsAMissingStandardTableThatRepairMakesAgain)
{
    createStandard();
    {
        // The connection lives in its own block, so it is closed before the command opens the
        // file.
        SqliteConnection c(file, SQLITE_OPEN_READWRITE);
        c.exec(QStringLiteral("DROP TABLE \"Référence\""));
    }
    const auto check = runCli({"check", dir.path()});
    EXPECT_NE(check.code, 0);
    EXPECT_TRUE(check.err.contains(QStringLiteral("La table « Référence » manque."))) << check.err.toStdString();

    const auto repaired = runCli({"repair", dir.path()});
    ASSERT_EQ(repaired.code, 0) << repaired.err.toStdString();
    EXPECT_TRUE(repaired.out.contains(QStringLiteral("a été réparée"))) << repaired.out.toStdString();
    // When only a table was missing, repair's output does not speak of damage and it leaves no
    // damaged copy.
    EXPECT_FALSE(repaired.out.contains(QStringLiteral("endommagé"))) << repaired.out.toStdString();
    EXPECT_FALSE(QFile::exists(SqliteEngine::damagedCopyName(file)));
    const auto after = runCli({"check", dir.path()});
    EXPECT_EQ(after.code, 0) << after.err.toStdString();
}

TEST(StorageCommands, RepairRefusesAForeignFileAndAMissingBase)
{
    QTemporaryDir tmp;
    QFile f(tmp.filePath(QStringLiteral("IDEES.MDB")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'z'));
    f.close();
    // Repair refuses a file it cannot read as a base and leaves that file where it was.
    const auto foreign = runCli({"repair", tmp.path()});
    EXPECT_NE(foreign.code, 0);
    EXPECT_TRUE(foreign.err.contains(QStringLiteral("trop endommagée"))) << foreign.err.toStdString();
    EXPECT_TRUE(QFile::exists(f.fileName()));

    const auto missing = runCli({"repair", tmp.filePath(QStringLiteral("rien"))});
    EXPECT_NE(missing.code, 0);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("aucune base d'idées")));
}

} // namespace
} // namespace velarin::test
