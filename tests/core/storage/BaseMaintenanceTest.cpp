/*
 * Tests how BaseMaintenance compacts and repairs an idea base, on both the file engine and the
 * server engine. Subclasses pin one backend for cases only that backend has: the temporary file,
 * another open handle, damaged pages, or the server's schema check. Each test opens a standard
 * base and counts calls to the save-current-idea hook. It scripts answers through ui, runs a
 * maintenance call, then judges the result by SQL counts, the files left in the directory, the
 * backup taken beforehand and engine.checkDatabase.
 */
#include "IdeaBaseFixture.h"

#include "core/backup/BaseBackup.h"
#include "core/storage/base/BaseMaintenance.h"
#include "core/storage/sqlite/SqliteEngine.h"
#include "core/storage/pg/PgConnection.h"
#include "core/storage/pg/PgEngine.h"

#include <QDir>
#include <QFile>

namespace velarin::test {
namespace {

class BaseMaintenanceTest : public IdeaBaseOnBothTest {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        // A skipped fixture has opened nothing, so the test must not open a base or hook the
        // maintenance either.
        if (IsSkipped())
            return;
        // The base has to be open before the hook is set, because every test starts from an open
        // standard base.
        openStandard();
        // The hook only counts its calls, so tests can check that the current idea is saved once
        // for each maintenance request, even when the answer is No.
        maintenance.setSaveCurrentIdea([this] { ++saves; });
    }

    // Reads the first column of the first row as an int, which fits the Count(*) queries the tests
    // pass.
    qint64 count(const QString& sql) { return base.database()->openSnapshot(sql)->value(0).toInt(); }

    // Built at member initialisation on the fixture's base, so it acts on whatever base SetUp
    // opened.
    BaseMaintenance maintenance{base};
    int saves = 0;
};

// What only base files have: the temporary file, another program holding the file, damaged pages.
class BaseFileMaintenanceTest : public BaseMaintenanceTest {
protected:
    Backend backend() const override { return Backend::File; }
};

// Key rows as the key table makes them: one row per word of Analyse.
void addKeyRows(Database& db, const QString& cluq, const QString& analyse)
{
    // SkipEmptyParts drops runs of spaces, so "PARIS MER" gives exactly two rows, (PARIS, 1A) and
    // (MER, 1A), and never a row with an empty key.
    for (const QString& key : analyse.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        db.execute(QStringLiteral("INSERT INTO Analyse (Clef, Cluq) VALUES (?, ?)"), {key, cluq});
}

// On a server the compaction is the server's own: a file of the compaction's
// name in the base directory is none of its business.
TEST_P(BaseMaintenanceTest, CompactionCleansRebuildsKeysAndCompactsTheBase)
{
    // The expectations below show the rows whose identifiers start with P being dropped: three
    // ideas become two, and two references become one.
    addIdea(QStringLiteral("1A"), 45000.0, QStringLiteral("PARIS MER"));
    addIdea(QStringLiteral("P2"), 45000.0, QStringLiteral("PROVISOIRE"));
    addIdea(QStringLiteral("3C"), 45000.0, QStringLiteral("LYON"));
    base.database()->execute(QStringLiteral("INSERT INTO Référence (DocRef) VALUES ('P1'), ('R1')"));
    // A stale file under the compaction's name checks that the file engine clears it first and
    // that the server engine leaves it alone.
    QFile stale(base.compactFileName()); // left by an earlier failed compaction
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("vieux");
    stale.close();
    // The builder writes the key rows again from each remaining Analyse text: PARIS and MER for 1A
    // plus LYON for 3C make the three rows counted below. PROVISOIRE goes with P2.
    maintenance.setKeyRowsBuilder([this](const QString& cluq, const QString& analyse) {
        addKeyRows(*base.database(), cluq, analyse);
    });

    ASSERT_TRUE(maintenance.compactBase());
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].flags, 36);
    // The text is compared byte for byte, so its line separators must stay exactly as written.
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Vous avez demandé le compactage de la base de données. Cette opération peut durer "
                             "longtemps.\r\nAssurez vous que vous possédez une copie de sauvegarde du fichier: ")
                  + shownLocation(file)
                  + QStringLiteral("\r\n\r\nPar ailleurs, si vous utilisez Morvelle en réseau, vous devez vous assurer "
                                   "qu'aucun utilisateur ne travaille en ce moment avec Morvelle.\r\n\n\rVoulez-vous "
                                   "compacter?"));
    ASSERT_TRUE(base.isOpen());
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Idée")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Référence")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Analyse WHERE Clef = 'MER' AND Cluq = '1A'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Analyse")), 3);
    // The file engine removes the stale file. The server engine leaves it in place.
    EXPECT_EQ(QFile::exists(base.compactFileName()), backend() == Backend::Server);
    if (backend() == Backend::Server) {
        // On the server, the directory afterwards holds only the stale file and the backup
        // directory, so no base file is written there.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                  (QStringList{"IDEESP.MDB", "Sauvegardes"}));
    }
    // Taken without a question before the compaction: the base as it was, its provisional idea included.
    BaseBackup backup(base);
    const QList<BackupEntry> backups = backup.backups();
    ASSERT_EQ(backups.size(), 1);
    // Three ideas in the backup show that it was taken before P2 was dropped.
    EXPECT_EQ(backup.ideaCount(backups[0].path), 3);
    EXPECT_FALSE(status.busy());
    EXPECT_TRUE(engine.checkDatabase(file));
}

TEST_P(BaseMaintenanceTest, AnsweringNoChangesNothingButTheSave)
{
    addIdea(QStringLiteral("P2"));
    // One No answers the compaction question and the other answers the repair question.
    ui.answers = {Msg::AnswerNo, Msg::AnswerNo};
    EXPECT_FALSE(maintenance.compactBase());
    maintenance.repairBase(true);
    // The save runs before each question is asked, so declining both still gives two saves.
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(ui.messages[1].text.endsWith(QStringLiteral("\r\n\n\rVoulez-vous réparer?")));
    EXPECT_TRUE(base.isOpen());
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Idée")), 1);
}

// Without a key rows builder the hand-made key row must stay, so compaction on its own does not
// empty Analyse.
TEST_P(BaseMaintenanceTest, WithoutKeyTableBuilderKeyRowsAreKept)
{
    addIdea(QStringLiteral("1A"), 45000.0, QStringLiteral("PARIS"));
    base.database()->execute(QStringLiteral("INSERT INTO Analyse VALUES ('PARIS', '1A')"));
    ASSERT_TRUE(maintenance.compactBase());
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Analyse")), 1);
}

TEST_F(BaseFileMaintenanceTest, FailedCompactionNeverDeletesTheBase)
{
    addIdea(QStringLiteral("1A"));
    // A directory under the temporary name makes the compaction's copy fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("IDEESP.MDB"))); // the temporary name cannot be used
    bool busyWhileShown = true;
    // The callback runs while the error is on screen and records whether the busy state was still
    // set at that moment.
    ui.whileShown = [&](const ShownMessage&) { busyWhileShown = status.busy(); };
    EXPECT_FALSE(maintenance.compactBase());
    EXPECT_FALSE(busyWhileShown) << "the busy state ends before the error is shown";
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Erreur au cours du compactage de la base d'idées: ")));
    EXPECT_FALSE(status.busy());
    ASSERT_TRUE(base.isOpen()) << "the untouched base is open again";
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Idée")), 1);
}

TEST_F(BaseFileMaintenanceTest, CompactionWaitsUntilNoOtherProgramHasTheBase)
{
    addIdea(QStringLiteral("1A"));
    // A second open handle on the same file must make compaction refuse rather than go ahead.
    auto other = engine.openDatabase(file, {});
    EXPECT_FALSE(maintenance.compactBase());
    EXPECT_TRUE(ui.lastText().contains(QStringLiteral("encore ouverte par un autre programme"))) << ui.lastText().toStdString();
    // The other handle still reads the idea, so the refused compaction left the file intact.
    EXPECT_EQ(other->openSnapshot(QStringLiteral("SELECT Count(*) FROM Idée"))->value(0).toInt(), 1);
    other.reset();
    // A read-only look at the base does not stand in the way.
    EXPECT_TRUE(engine.checkDatabase(file));
    ASSERT_TRUE(base.openIdeaBase());
    EXPECT_TRUE(maintenance.compactBase());
}

TEST_F(BaseFileMaintenanceTest, RepairCopiesWhatCanBeReadAndKeepsTheDamagedFile)
{
    // The damaged rows make checkDatabase fail, which is the condition the repair is meant to
    // clear.
    damageRows();
    ASSERT_FALSE(engine.checkDatabase(file));

    int reopened = 0;
    // The hook counts its calls and returns true, so the test can see that the repair reopens the
    // base once.
    maintenance.setReopenWithOptions([&] { return ++reopened > 0; });
    maintenance.repairBase(true);
    EXPECT_EQ(reopened, 1);
    ASSERT_TRUE(base.isOpen());
    EXPECT_TRUE(engine.checkDatabase(file));
    // The damaged file is kept under its own name next to the repaired base.
    EXPECT_TRUE(QFile::exists(SqliteEngine::damagedCopyName(file)));
    const qint64 kept = count(QStringLiteral("SELECT Count(*) FROM Idée"));
    // Some rows are lost to the damage: more than 200 are kept, but never more than were written.
    EXPECT_GT(kept, 200);
    EXPECT_LE(kept, kDamagedRowsIdeas);
}

TEST_F(BaseFileMaintenanceTest, FailedRepairIsReportedAndTheBaseOpenedAgain)
{
    damageRows();
    // The fresh copy cannot be written where the repair puts it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("IDEES.MDB.reparation")));
    maintenance.repairBase(true);
    const QStringList texts = ui.texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("Erreur au cours de la réparation de la base d'idées: "));
    })) << texts.join(QLatin1Char('|')).toStdString();
    // Even when the repair fails, the original base file stays in place.
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(status.busy());
}

// What the server's consistency check looks at: the tables, fields and
// indexes of a standard base, and key rows naming ideas that are gone.
class BaseServerMaintenanceTest : public BaseMaintenanceTest {
protected:
    Backend backend() const override { return Backend::Server; }

    // Runs SQL through a separate connection to the base's server, bypassing the base object, so a
    // test can change the schema behind its back.
    void onServer(const QString& sql) { PgConnection(file).exec(sql); }
};

TEST_F(BaseServerMaintenanceTest, RepairMendsWhatTheCheckFindsAndWritesNoFile)
{
    addIdea(QStringLiteral("1A"), 45000.0, QStringLiteral("PARIS"));
    base.database()->execute(QStringLiteral("INSERT INTO Analyse VALUES ('PARIS', '1A'), ('LYON', '9Z')"));
    base.closeIdeaBase();
    // Dropping the Suite column also takes its index. The report below therefore lists one missing
    // field, two missing indexes and the orphan key row LYON/9Z.
    onServer(QStringLiteral("DROP INDEX velarin.\"Idée:Clef1\"; ALTER TABLE velarin.\"Idée\" DROP COLUMN \"Suite\""));
    QString report;
    ASSERT_FALSE(engine.checkDatabase(file, &report));
    EXPECT_EQ(report, QStringLiteral("Le champ « Suite » de la table « Idée » manque.\n"
                                     "L'index « Clef1 » de la table « Idée » manque.\n"
                                     "L'index « Suite » de la table « Idée » manque.\n"
                                     "1 ligne(s) de la table des clefs désignent des idées absentes."));
    ASSERT_TRUE(base.openIdeaBase());
    // Clearing the messages leaves only what the repair shows, which is its single question.
    ui.messages.clear();

    int reopened = 0;
    maintenance.setReopenWithOptions([&] { return ++reopened > 0; });
    maintenance.repairBase(true);
    EXPECT_EQ(ui.texts().size(), 1) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(reopened, 1);
    ASSERT_TRUE(base.isOpen());
    EXPECT_TRUE(engine.checkDatabase(file, &report)) << report.toStdString();
    EXPECT_EQ(report, QStringLiteral("ok"));
    // The orphan row for 9Z is deleted, leaving only PARIS for 1A.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Analyse")), 1);
    // The Suite column is added back and is empty for the one existing idea.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Idée WHERE Suite Is Null")), 1);
    // Nothing is written here but the backup taken before, a base file made from the server's base.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Sauvegardes"});
    EXPECT_EQ(BaseBackup(base).backups().size(), 1);
    // Once the base is whole, repairDatabase reports that it did nothing.
    EXPECT_FALSE(engine.repairDatabase(file)) << "nothing left to repair";
}

TEST_F(BaseServerMaintenanceTest, WhatTheRepairCannotMendIsReportedInFrench)
{
    addIdea(QStringLiteral("1A"));
    base.closeIdeaBase();
    // Two ideas of one identifier: the unique index cannot be built again.
    onServer(QStringLiteral("DROP INDEX velarin.\"Idée:SYSCluqIdx:primaire\"; "
                            "INSERT INTO velarin.\"Idée\" (\"Cluq\", \"Titre\") VALUES ('1A', 'Double')"));
    ASSERT_TRUE(base.openIdeaBase());
    ui.messages.clear();
    maintenance.repairBase(true);
    const QStringList texts = ui.texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("Erreur au cours de la réparation de la base d'idées: "));
    })) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(base.isOpen());
    EXPECT_FALSE(status.busy());
    // The backup taken before holds the base as it was, both ideas of one identifier.
    BaseBackup backup(base);
    const QList<BackupEntry> backups = backup.backups();
    ASSERT_EQ(backups.size(), 1);
    // The backup still holds both rows for 1A, so it was taken before the repair tried anything.
    EXPECT_EQ(backup.ideaCount(backups[0].path), 2);
}

// Instantiates the parameterised suite once per engine. The TEST_F suites above run only on their
// pinned backend.
VELARIN_ON_BOTH_ENGINES(BaseMaintenanceTest);

} // namespace
} // namespace velarin::test
