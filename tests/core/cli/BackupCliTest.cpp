// velarin-cli backup, backups and restore, as a script runs them.
#include "support/CliRunner.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using velarin::test::runCli;

namespace {

TEST(BackupCli, BackupListRestoreWithConfirmation)
{
    QTemporaryDir dir;
    ASSERT_EQ(runCli({"create", dir.path()}).code, 0);
    ASSERT_EQ(runCli({"add", dir.path(), "--title", "Avant l'erreur"}).code, 0);

    const auto taken = runCli({"backup", dir.path()});
    ASSERT_EQ(taken.code, 0) << taken.err.toStdString();
    const QString backup = taken.out.trimmed();
    EXPECT_TRUE(backup.startsWith(dir.filePath("Sauvegardes/IDEES-"))) << backup.toStdString();
    const auto elsewhere = runCli({"backup", dir.path(), "--to", dir.filePath("copie.MDB")});
    EXPECT_EQ(elsewhere.out.trimmed(), dir.filePath("copie.MDB"));
    EXPECT_NE(runCli({"backup", dir.path(), "--to", dir.filePath("copie.MDB")}).code, 0) << "an existing file stays";

    ASSERT_EQ(runCli({"sql", dir.path(), "DELETE * FROM Idée", "--yes"}).code, 0);
    const auto listed = runCli({"backups", dir.path()});
    ASSERT_EQ(listed.code, 0);
    // The action query's own backup, newest first, then the one taken by hand.
    const QStringList lines = listed.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << listed.out.toStdString();
    EXPECT_TRUE(lines[1].endsWith("\t1\t" + backup)) << lines[1].toStdString();

    const auto unconfirmed = runCli({"restore", dir.path(), backup});
    EXPECT_NE(unconfirmed.code, 0);
    EXPECT_TRUE(unconfirmed.err.contains("ajoutez --yes")) << unconfirmed.err.toStdString();
    const auto restored = runCli({"restore", dir.path(), backup, "--yes"});
    ASSERT_EQ(restored.code, 0) << restored.err.toStdString();
    const auto ideas = runCli({"sql", dir.path(), "SELECT Titre FROM Idée"});
    EXPECT_TRUE(ideas.out.contains("Avant l'erreur")) << ideas.out.toStdString();
    // Of the day's backups, the first and the last stay: the emptied base, kept by the restore, is the last.
    const QStringList after = runCli({"backups", dir.path()}).out.trimmed().split('\n');
    ASSERT_EQ(after.size(), 2);
    EXPECT_TRUE(after[0].contains("\t0\t")) << after[0].toStdString();
    EXPECT_TRUE(after[1].endsWith("\t1\t" + backup)) << after[1].toStdString();
}

} // namespace
