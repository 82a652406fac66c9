/*
 * Tests taking, listing, rotating and restoring backups of the idea base. One test runs a child
 * program that keeps committing ideas while a copy is taken, and checks that the copy holds a
 * whole state from before its first step. Others check which dated copies and settings files
 * rotation keeps, naming by time, a restore that keeps the replaced base as a backup, refused
 * restores, French failure messages, checks on the settings, and the once-a-day backup at closing.
 * The fixture points the settings at the temporary directory, so the backup folder lives there.
 */
#include "ChildProcess.h"
#include "IdeaBaseFixture.h"

#include "core/backup/BackupFolder.h"
#include "core/backup/BackupRotation.h"
#include "core/backup/BackupSettings.h"
#include "core/backup/BaseBackup.h"
#include "core/shell/AppSettings.h"
#include "core/shell/DayDate.h"
#include "core/storage/DbError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace velarin::test {
namespace {

class BaseBackupTest : public IdeaBaseFixture {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        openStandard();
        // Backup folders resolve under this directory, so the "Sauvegardes" folder of folder() is
        // inside the temporary directory.
        settings.setBaseDirectory(dir.path());
    }

    QString folder() const { return dir.filePath(QStringLiteral("Sauvegardes")); }
    QStringList folderFiles() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }

    // Reads the first field of a one-row count query, narrowed by toInt.
    qint64 count(Database& db, const QString& sql) { return db.openSnapshot(sql)->value(0).toInt(); }

    std::unique_ptr<Database> openCopy(const QString& path)
    {
        OpenOptions reading;
        reading.readOnly = true;
        // Opened read-only, so checking a copy cannot change it.
        return engine.openDatabase(path, reading);
    }

    // A base of some 25 MB: its copy takes several steps.
    static void fillLargeBase(IdeaBase& b)
    {
        b.database()->beginTrans();
        // 6000 ideas of 4000 characters each come to some 24 million characters of text, enough
        // for a copy to take several progress steps.
        for (int i = 0; i < kLargeIdeas; ++i)
            b.database()->execute(QStringLiteral("PARAMETERS c Text, t Memo; INSERT INTO Idée (Cluq, Titre, Texte) "
                                                 "VALUES (c, 'Grande', t)"),
                                  {QStringLiteral("G%1").arg(i), QString(4000, QLatin1Char('g'))});
        // One commit for all 6000 inserts, so the fill is quick and whole.
        b.database()->commitTrans();
    }
    static constexpr int kLargeIdeas = 6000;

    AppSettings settings{clock};
    BaseBackup backup{base};
};

// An interaction whose progress window waits, at the first step of a copy,
// until the other program has committed two more transactions.
class WaitingInteraction : public ScriptedInteraction {
public:
    std::function<void()> atFirstStep;
    void yieldOnce() override
    {
        ScriptedInteraction::yieldOnce();
        // Acts only once the progress window is up, that is during a copy; std::exchange clears
        // the callback before calling it, so it runs once even if it yields again.
        if (progressShown && atFirstStep)
            std::exchange(atFirstStep, nullptr)();
    }
};

class BackupWhileWritingTest : public BaseBackupTest {
protected:
    WaitingInteraction waiting;
    // A second stack over the waiting interaction and the fixture's clock, so a copy taken through
    // it reports progress to waiting.
    BaseStack busyStack{waiting, clock};
};

TEST_F(BackupWhileWritingTest, CopyHoldsEveryIdeaCommittedBeforeItBeganAndNoHalfTransaction)
{
    IdeaBase& shared = busyStack.base;
    // Same directory as the fixture's base, so shared works on the file that openCopy(file) and
    // the child program use.
    shared.setBaseDirectory(dir.path());
    // Closed first, so only shared and the child program have the file open.
    base.closeIdeaBase();
    ASSERT_TRUE(shared.openIdeaBase());
    fillLargeBase(shared);

    ChildProcess writer(QStringLiteral("idea-loop"), file);
    // The child program prints how many ideas it has committed; at least 20 means it is writing
    // before the copy starts.
    ASSERT_GE(writer.readLine().toInt(), 20) << "the other program writes";
    // Ideas committed before the copy: the copy must hold at least these.
    const qint64 committed = count(*shared.database(), QStringLiteral("SELECT Count(*) FROM Idée"));
    // At the first step of the copy: how many ideas are committed then, and
    // the other program goes on until it has committed 40 more (its lines come
    // late: a number read tells that at least that many are committed).
    qint64 atFirstStep = 0;
    QString busyText, progressText;
    waiting.atFirstStep = [&] {
        busyText = waiting.busyShown ? waiting.busyText : QString();
        progressText = waiting.progressShown ? waiting.progressText : QString();
        // Counts, through a separate read-only connection, what is committed when the first copy
        // step runs.
        atFirstStep = count(*openCopy(file), QStringLiteral("SELECT Count(*) FROM Idée"));
        // The count minus the 6000 large ideas is what the child had committed then; with 6100
        // then, the loop reads until a report of 140, so two transactions of 20 commit while the
        // copy runs.
        for (qint64 written = 0; written < atFirstStep - kLargeIdeas + 40;)
            written = writer.readLine().toInt();
    };

    // A new BaseBackup on shared, so its progress goes through waiting.
    const QString copy = BaseBackup(shared).takeNow();
    // Stopped at once, so later writes cannot change the counts below.
    writer.kill();

    // On failure, shows the last message the interaction got.
    ASSERT_FALSE(copy.isEmpty()) << waiting.lastText().toStdString();
    // Still 0 if the callback never ran, that is if the copy had no step with the progress window
    // up.
    ASSERT_GT(atFirstStep, 0) << "the copy took several steps";
    EXPECT_EQ(busyText, BaseBackup::kBusyText) << "the status line says so while the progress window shows";
    // The progress text is the busy text followed by a one- or two-digit percentage in
    // parentheses.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1 \\(\\d\\d? %\\)$").arg(BaseBackup::kBusyText))
                    .match(progressText)
                    .hasMatch())
        << progressText.toStdString();
    QString report;
    // The engine's check must find the copy sound; its report is shown otherwise.
    EXPECT_TRUE(engine.checkDatabase(copy, &report)) << report.toStdString();
    const auto copied = openCopy(copy);
    const qint64 ideas = count(*copied, QStringLiteral("SELECT Count(*) FROM Idée"));
    EXPECT_GE(ideas, committed);
    // The transactions committed while the copy went on must be absent, since the copy holds the
    // state from before its first step.
    EXPECT_LE(ideas, atFirstStep) << "what was committed while the copy went on is not in it";
    // The child commits 20 ideas per transaction, so a count of its ideas that is not a multiple
    // of 20 would mean half a transaction was copied.
    EXPECT_EQ((ideas - kLargeIdeas) % 20, 0) << "a transaction of the other program is whole or absent";
    EXPECT_EQ(count(*copied, QStringLiteral("SELECT Count(*) FROM Idée WHERE Titre = 'Grande'")), kLargeIdeas);
    // The partial file written during the copy must be gone once the copy is done.
    EXPECT_FALSE(QFile::exists(BackupFolder::partialName(copy)));
}

// One rotation case: daily and weekly go to keptBackups with the times taken, and kept is what
// must remain.
struct RotationCase {
    const char* name;
    int daily;
    int weekly;
    QStringList taken; // "yyyy-MM-dd HH:mm"
    QStringList kept;  // newest first
};

// Parses each text with the format the cases use; a malformed text gives an invalid QDateTime.
QList<QDateTime> times(const QStringList& texts)
{
    QList<QDateTime> list;
    for (const QString& t : texts)
        list << QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm"));
    return list;
}

TEST(BackupRotation, KeepsFirstAndLastOfTheLastDaysThenTheLastOfEachOlderWeek)
{
    // 2026-12-14 is a Monday.
    const RotationCase cases[] = {
        {"un seul jour garde sa première et sa dernière", 7, 4,
         {"2026-12-14 09:30", "2026-12-14 11:00", "2026-12-14 15:00", "2026-12-14 18:00"},
         {"2026-12-14 18:00", "2026-12-14 09:30"}},
        {"au-delà des jours gardés, la dernière de chaque semaine", 2, 2,
         {"2026-12-14 09:00", "2026-12-12 10:00", "2026-12-11 08:00", "2026-12-11 19:00", "2026-12-10 09:00",
          "2026-12-08 09:00", "2026-12-02 09:00", "2026-11-24 09:00"},
         {"2026-12-14 09:00", "2026-12-12 10:00", "2026-12-11 19:00", "2026-12-02 09:00"}},
        {"sans hebdomadaires, rien de plus ancien", 1, 0,
         {"2026-12-15 08:00", "2026-12-14 09:00", "2026-12-01 09:00"},
         {"2026-12-15 08:00"}},
        {"le dimanche et le lundi sont deux semaines", 1, 3,
         {"2026-12-15 08:00", "2026-12-14 07:00", "2026-12-13 22:00", "2026-12-13 07:00", "2026-12-06 09:00"},
         {"2026-12-15 08:00", "2026-12-14 07:00", "2026-12-13 22:00", "2026-12-06 09:00"}},
    };
    // In the second case the two newest days that have backups keep their first and last copy, one
    // each there; of the older copies only the last of each week stays, for two weeks, so the
    // third week's copy goes. A week begins on Monday, as the fourth case shows.
    for (const RotationCase& c : cases)
        EXPECT_EQ(keptBackups(times(c.taken), c.daily, c.weekly), times(c.kept)) << c.name;
}

TEST_F(BaseBackupTest, RotationRemovesTheBackupsNotKeptWithTheirSettingsCopies)
{
    // The files are empty: only their names carry the time taken.
    QDir().mkpath(folder());
    const QStringList names = {"IDEES-2026-12-14-0930.MDB", "IDEES-2026-12-14-1200.MDB", "IDEES-2026-12-14-1200-2.MDB",
                               "IDEES-2026-12-13-0900.MDB", "IDEES-2026-12-01-0900.MDB", "AUTRE-2026-12-01-0900.MDB"};
    for (const QString& n : names) {
        QFile(QDir(folder()).filePath(n)).open(QIODevice::WriteOnly);
        QFile(BackupFolder::settingsCopyName(QDir(folder()).filePath(n))).open(QIODevice::WriteOnly);
    }
    // A partial copy whose modification time is set two days back, as if left by a copy that never
    // ended; the fresh partial file made below stands for a copy still running.
    const QString leftOver = QDir(folder()).filePath("IDEES-2026-12-14-1300.MDB.partielle");
    QFile old(leftOver);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime);
    old.close();
    QFile(QDir(folder()).filePath("IDEES-2026-12-14-1400.MDB.partielle")).open(QIODevice::WriteOnly);

    // With one day and one week kept, the newest day keeps its first copy, 0930, and its last,
    // 1200-2, taken after 1200 in the same minute; 12-13 is the last of the week before, 12-01
    // goes, and the AUTRE files, without the IDEES prefix, are left alone.
    BackupFolder(folder(), QStringLiteral("IDEES")).rotate(1, 1);

    EXPECT_EQ(folderFiles(), (QStringList{"AUTRE-2026-12-01-0900.MDB", "AUTRE-2026-12-01-0900.ini",
                                          "IDEES-2026-12-13-0900.MDB", "IDEES-2026-12-13-0900.ini",
                                          "IDEES-2026-12-14-0930.MDB", "IDEES-2026-12-14-0930.ini",
                                          "IDEES-2026-12-14-1200-2.MDB", "IDEES-2026-12-14-1200-2.ini",
                                          "IDEES-2026-12-14-1400.MDB.partielle"}))
        << "a copy under way in another program stays";
}

TEST_F(BaseBackupTest, BackupIsNamedAfterItsTimeWithTheSettingsAndCountsOnlyOnceChecked)
{
    // The base name setting gives the IDEES prefix of the backup names.
    ASSERT_TRUE(settings.setText(BaseKeys::Donnees::DbName, QStringLiteral("IDEES")));
    addIdea(QStringLiteral("1A"));
    // Fixes the clock so that the backup name carries 0930.
    clock.set(toDayCount(QDateTime(QDate(2026, 12, 14), QTime(9, 30))));

    const QString first = backup.takeNow();
    // Taken in the same minute, so the second name gets a -2 suffix instead of taking the first
    // name.
    const QString second = backup.takeNow();

    EXPECT_EQ(first, QDir(folder()).filePath("IDEES-2026-12-14-0930.MDB"));
    EXPECT_EQ(second, QDir(folder()).filePath("IDEES-2026-12-14-0930-2.MDB"));
    EXPECT_EQ(folderFiles(), (QStringList{"IDEES-2026-12-14-0930-2.MDB", "IDEES-2026-12-14-0930-2.ini",
                                          "IDEES-2026-12-14-0930.MDB", "IDEES-2026-12-14-0930.ini"}));
    // Counts the ideas inside the copy: the one added above.
    EXPECT_EQ(backup.ideaCount(first), 1);
    const QList<BackupEntry> listed = backup.backups();
    ASSERT_EQ(listed.size(), 2);
    // backups() lists the newest first.
    EXPECT_EQ(listed[0].path, second);
    EXPECT_GT(listed[0].size, 0);
    EXPECT_TRUE(ui.messages.empty()) << ui.lastText().toStdString();
}

TEST_F(BaseBackupTest, RestoreBringsBackIdeasKeysAndQueriesAndKeepsTheReplacedBase)
{
    Database& db = *base.database();
    addIdea(QStringLiteral("1A"), 45000.0, QStringLiteral("PARIS MER"));
    // Two keys in Analyse for the idea, so the restore is checked on that table too.
    db.execute(QStringLiteral("INSERT INTO Analyse (Clef, Cluq) VALUES ('PARIS', '1A'), ('MER', '1A')"));
    db.createQueryDef(QStringLiteral("Mes idées"), QStringLiteral("SELECT * FROM Idée WHERE Cluq = '1A'"));
    const QString morning = backup.takeNow();
    ASSERT_FALSE(morning.isEmpty());
    // Everything the morning copy holds is then removed or replaced, so each check after the
    // restore tells that the copy was used.
    db.execute(QStringLiteral("DELETE * FROM Analyse"));
    db.execute(QStringLiteral("DELETE * FROM Idée"));
    db.deleteQueryDef(QStringLiteral("Mes idées"));
    addIdea(QStringLiteral("2B"));
    // Two minutes later, so the backup of the replaced base gets a name of its own, later than the
    // morning one.
    clock.advanceSeconds(120);

    ASSERT_TRUE(backup.restore(morning));

    ASSERT_TRUE(base.isOpen());
    Database& back = *base.database();
    EXPECT_EQ(count(back, QStringLiteral("SELECT Count(*) FROM Idée WHERE Cluq = '1A'")), 1);
    EXPECT_EQ(count(back, QStringLiteral("SELECT Count(*) FROM Idée WHERE Cluq = '2B'")), 0);
    EXPECT_EQ(count(back, QStringLiteral("SELECT Count(*) FROM Analyse WHERE Cluq = '1A'")), 2);
    EXPECT_EQ(back.queryDef(QStringLiteral("Mes idées")).sql.contains(QLatin1String("1A")), true);
    const QList<BackupEntry> kept = backup.backups();
    ASSERT_EQ(kept.size(), 2);
    // The newest backup is the base the restore replaced, holding its single idea 2B.
    EXPECT_EQ(backup.ideaCount(kept[0].path), 1);
    const auto replaced = openCopy(kept[0].path);
    EXPECT_EQ(count(*replaced, QStringLiteral("SELECT Count(*) FROM Idée WHERE Cluq = '2B'")), 1);
    // The working file of the restore must not remain.
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".restauration")));
}

TEST_F(BaseBackupTest, RestoreWaitsUntilNoOtherProgramWorksOnTheBase)
{
    const QString morning = backup.takeNow();
    addIdea(QStringLiteral("2B"));
    // An extra connection on the base file, held open through the restore.
    const auto other = engine.openDatabase(file, {}); // another program, working on the base

    EXPECT_FALSE(backup.restore(morning));

    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("La sauvegarde n'a pas été restaurée : ")))
        << ui.lastText().toStdString();
    ASSERT_TRUE(base.isOpen());
    // Both the fixture's base and the other connection still see 2B, so nothing was replaced.
    EXPECT_EQ(count(*base.database(), QStringLiteral("SELECT Count(*) FROM Idée WHERE Cluq = '2B'")), 1);
    EXPECT_EQ(count(*other, QStringLiteral("SELECT Count(*) FROM Idée WHERE Cluq = '2B'")), 1);
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".restauration")));
}

TEST_F(BaseBackupTest, RestoreRefusesAFileThatIsNoSoundIdeaBase)
{
    addIdea(QStringLiteral("1A"));
    const QString junk = dir.filePath(QStringLiteral("pas-une-base.MDB"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 8192 bytes of 'x' make no database file.
    f.write(QByteArray(8192, 'x'));
    f.close();

    EXPECT_FALSE(backup.restore(junk));

    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("La sauvegarde n'a pas été restaurée : ")));
    ASSERT_TRUE(base.isOpen());
    EXPECT_EQ(count(*base.database(), QStringLiteral("SELECT Count(*) FROM Idée")), 1);
    EXPECT_TRUE(folderFiles().isEmpty()) << "nothing was replaced, nothing needed keeping";
}

TEST_F(BaseBackupTest, FolderThatCannotBeWrittenIsToldInFrenchAndLeavesNoHalfFile)
{
    // The backup folder's name is taken by a file.
    QFile blocker(folder());
    // A file under the folder's name makes creating the folder fail.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The listing before the backup, compared after it to show no half file was left.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);

    EXPECT_TRUE(backup.takeNow().isEmpty());

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.lastText(), QStringLiteral("La sauvegarde de la base d'idées a échoué : Le dossier de sauvegarde « %1 » "
                                            "ne peut pas être écrit.")
                                 .arg(folder()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), before);
}

TEST_F(BaseBackupTest, CopyCutShortLeavesNoHalfFileAndAsksWhetherToGoOn)
{
    fillLargeBase(base);
    // The copy is cut short at the interaction's first poll, and the question that follows gets
    // No.
    ui.cancelAfterPolls = 0;
    ui.answers = {Msg::AnswerNo};

    // beforeRisk returns false when the answer is not to go on without a backup.
    EXPECT_FALSE(backup.beforeRisk());

    EXPECT_TRUE(folderFiles().isEmpty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.lastText(), QStringLiteral("La sauvegarde de la base d'idées a échoué : La copie de la base a été "
                                            "interrompue.\r\n\r\nVoulez-vous continuer sans sauvegarde ?"));
    // Both the busy status and the progress window must be cleared after the failure.
    EXPECT_FALSE(status.busy());
    EXPECT_FALSE(ui.progressShown);
}

TEST_F(BaseBackupTest, FolderAndCountsFromTheSettingsAreChecked)
{
    // A link in the base directory to the temp directory, so "lien/dedans" leads outside through
    // the link.
    ASSERT_TRUE(QFile::link(QDir::tempPath(), dir.filePath(QStringLiteral("lien"))));
    struct FolderCase {
        QString folder;
        bool accepted;
    };
    // Only plain relative folders under the base directory pass; parent steps, absolute paths,
    // "~", a path through a link and "." itself are refused.
    const FolderCase folders[] = {
        {QStringLiteral("Sauvegardes"), true},    {QStringLiteral("Copies/Jour"), true},
        {QStringLiteral("../ailleurs"), false},   {QStringLiteral("/tmp"), false},
        {QStringLiteral("~/Sauvegardes"), false}, {QStringLiteral("lien/dedans"), false},
        {QStringLiteral("Copies/../.."), false},  {QStringLiteral("."), false},
    };
    for (const FolderCase& c : folders) {
        QString fault;
        const QString path = backupFolderPath(dir.path(), c.folder, &fault);
        EXPECT_EQ(!path.isEmpty(), c.accepted) << c.folder.toStdString();
        // An accepted folder gives a path and no fault, a refused one a fault and no path.
        EXPECT_EQ(fault.isEmpty(), c.accepted) << c.folder.toStdString();
    }

    ASSERT_TRUE(settings.setText(BaseKeys::Sauvegarde::Dossier, QStringLiteral("../ailleurs")));
    ASSERT_TRUE(settings.setText(BaseKeys::Sauvegarde::Quotidiennes, QStringLiteral("0")));
    ASSERT_TRUE(settings.setText(BaseKeys::Sauvegarde::Hebdomadaires, QStringLiteral("dix")));
    // Out-of-range or non-numeric counts fall back to 7 daily and 4 weekly, each with a fault that
    // names the value and the range.
    const BackupSettings read = readBackupSettings(settings);
    EXPECT_EQ(read.daily, 7);
    EXPECT_EQ(read.weekly, 4);
    EXPECT_EQ(read.faults,
              (QStringList{QStringLiteral("La valeur « 0 » de Quotidiennes dans la section [Sauvegarde] d'IDEES.ini "
                                          "n'est pas un nombre de 1 à 99 : 7 est retenu."),
                           QStringLiteral("La valeur « dix » de Hebdomadaires dans la section [Sauvegarde] d'IDEES.ini "
                                          "n'est pas un nombre de 1 à 99 : 4 est retenu.")
                               .replace(QStringLiteral("de 1 à"), QStringLiteral("de 0 à"))}));

    // The refused folder makes takeNow fail and creates nothing outside the base directory.
    EXPECT_TRUE(backup.takeNow().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("../ailleurs"))));
    EXPECT_TRUE(ui.lastText().contains(QStringLiteral("doit être un dossier à l'intérieur du répertoire de la base")))
        << ui.lastText().toStdString();
}

TEST_F(BaseBackupTest, ClosingOfAChangedBaseBacksUpAtMostOnceADay)
{
    // The base has not changed yet, so no backup is taken.
    backup.atClosing();
    EXPECT_TRUE(folderFiles().isEmpty()) << "nothing changed";
    addIdea(QStringLiteral("1A"));
    backup.atClosing();
    addIdea(QStringLiteral("2B"));
    clock.advanceSeconds(3600);
    // An hour after the first closing backup and with another change, still one backup, since one
    // was taken that day.
    backup.atClosing();
    EXPECT_EQ(backup.backups().size(), 1);
    clock.advanceSeconds(86400);
    // A day later, a second one.
    backup.atClosing();
    EXPECT_EQ(backup.backups().size(), 2);

    ASSERT_TRUE(settings.setFlag(BaseKeys::Sauvegarde::Automatique, false));
    clock.advanceSeconds(86400);
    // With automatic backup off, neither this closing nor beforeRisk takes a backup, and
    // beforeRisk still returns true.
    backup.atClosing();
    EXPECT_TRUE(backup.beforeRisk());
    EXPECT_EQ(backup.backups().size(), 2) << "no automatic backup";
    EXPECT_TRUE(ui.messages.empty()) << ui.lastText().toStdString();
}

TEST_F(BaseBackupTest, ReadOnlyBaseMakesNoBackupAndSaysNothing)
{
    addIdea(QStringLiteral("1A"));
    base.closeIdeaBase();
    // Reopened in the mode set here; beforeRisk and atClosing must then neither create the folder
    // nor show a message.
    base.setMode({false, true});
    ASSERT_TRUE(base.openIdeaBase());

    EXPECT_TRUE(backup.beforeRisk());
    backup.atClosing();

    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_TRUE(ui.messages.empty()) << ui.lastText().toStdString();
}

} // namespace
} // namespace velarin::test
