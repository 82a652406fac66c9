/*
 * Checks PlanFiles, which writes and reads the model's plan as .pln files. On replace it keeps a
 * .BAK of the old file. A plan saved where the local-path test fails gets locked. PlanFiles asks
 * before work would be lost and records paths in a RecentPlans list. The fixture makes a temporary
 * directory the session's base directory and keeps recent paths in memory. ScriptedInteraction
 * supplies the answers and file choices and records every message shown.
 */
#include "PlanFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace velarin;
using namespace velarin::test;

namespace {

// Recent list kept in memory for the tests.
class MemoryRecentPlans : public RecentPlans {
public:
    QStringList list;
    void add(const QString& path) override
    {
        // A path already listed, ignoring case, leaves the list as it is, so reopening a file does
        // not move it to the front.
        for (const QString& p : list)
            if (p.compare(path, Qt::CaseInsensitive) == 0)
                return;
        list.prepend(path.trimmed());
        // The newest entries are kept and the oldest dropped beyond kShown.
        while (list.size() > kShown)
            list.removeLast();
    }
    QStringList paths() const override { return list; }
};

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A missing file reads as "<absent>", so tests can check that nothing was written by comparing
    // bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct PlanFilesTest : PlanFixture {
    QTemporaryDir tmp;
    MemoryRecentPlans recent;
    PlanFiles files{model, &recent};
    QString path(const QString& name) const { return tmp.filePath(name); }

    // Making the temporary directory the base directory keeps provisional Prov.pln files inside
    // it.
    void SetUp() override { session.state.baseDirectory = tmp.path(); }
};

TEST(PlanFileNames, ExtensionIsForcedOnTheFileNamePartOnly)
{
    // The extension is replaced from the first dot of the file name part only: a dot in a
    // directory name is left alone, and plan.txt.bak becomes plan.pln. The backup name swaps the
    // extension for BAK.
    EXPECT_EQ(PlanFiles::planFileName("/notes.old/plan"), "/notes.old/plan.pln");
    EXPECT_EQ(PlanFiles::planFileName("/d/plan.txt.bak"), "/d/plan.pln");
    EXPECT_EQ(PlanFiles::planFileName("/d/plan.pln"), "/d/plan.pln");
    EXPECT_EQ(PlanFiles::planFileName("plan"), "plan.pln");
    EXPECT_EQ(PlanFiles::backupFileName("/notes.old/plan.pln"), "/notes.old/plan.BAK");
}

TEST_F(PlanFilesTest, SaveAndLoadKeepThePlan)
{
    ideas.current = "2B";
    setPlan("1A0 2B1- 3C2 4D0", 1);
    // The file encloses fields in quotes and writes an inner quote as "~". Loading turns it back
    // into a quote, as the row text shows.
    doc().lines[0].text = "Il a dit \"non\"";
    const QList<PlanLine> saved = doc().lines;
    ASSERT_TRUE(files.saveUnder(path("essai")));
    EXPECT_EQ(doc().name, path("essai.pln"));
    EXPECT_FALSE(doc().modified);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(readBytes(path("essai.pln")).contains("\"Il a dit ~non~\""));

    model.newPlan();
    ideas.requests.clear();
    // Spaces around the path are trimmed before loading.
    ASSERT_TRUE(files.loadPlan("  " + path("essai.pln") + " "));
    EXPECT_EQ(doc().lines, saved);
    EXPECT_EQ(doc().name, path("essai.pln"));
    EXPECT_EQ(model.list().selectedRow(), 1);
    EXPECT_EQ(model.list().rows()[0], "    + Il a dit \"non\"");
    EXPECT_FALSE(doc().modified);
    EXPECT_TRUE(doc().editable);
    EXPECT_EQ(recent.list, QStringList{path("essai.pln")});
    EXPECT_TRUE(ideas.requests.isEmpty()); // 2B is shown already
}

TEST_F(PlanFilesTest, ReplacingKeepsTheOldFileAsBackup)
{
    // An older .BAK already exists. After Yes it is overwritten by the replaced file's old
    // content.
    writeBytes(path("plan.pln"), "ancien");
    writeBytes(path("plan.BAK"), "plus ancien");
    setPlan("A0 B0");
    ui.answers = {Msg::AnswerNo};
    EXPECT_FALSE(files.saveUnder(path("plan.pln")));
    EXPECT_EQ(ui.lastText(), "Remplacer le fichier existant: " + path("plan.pln") + " ?");
    EXPECT_EQ(ui.messages.back().flags, Msg::YesNo | Msg::Question);
    EXPECT_EQ(readBytes(path("plan.pln")), "ancien");

    ui.answers = {Msg::AnswerYes};
    EXPECT_TRUE(files.saveUnder(path("plan.pln")));
    EXPECT_EQ(readBytes(path("plan.BAK")), "ancien");
    EXPECT_TRUE(readBytes(path("plan.pln")).startsWith("\"Velarin\""));
}

TEST_F(PlanFilesTest, SavingAnEmptyPlanLeavesTheOldFileInPlace)
{
    writeBytes(path("plan.pln"), "ancien");
    // An empty plan still gets the replace question, but nothing is written and no backup is made.
    model.reset();
    ui.answers = {Msg::AnswerYes};
    EXPECT_FALSE(files.saveUnder(path("plan.pln")));
    EXPECT_EQ(ui.texts(), QStringList{"Remplacer le fichier existant: " + path("plan.pln") + " ?"});
    EXPECT_EQ(readBytes(path("plan.pln")), "ancien");
    EXPECT_FALSE(QFile::exists(path("plan.BAK")));

    // Nor does a locked plan, or a refused remote save, move it aside.
    setPlan("A0");
    // With the local-path test failing, Yes answers the replace question and No refuses the remote
    // save that follows. A locked plan is refused even after Yes.
    files.setLocalPathTest([](const QString&) { return false; });
    ui.answers = {Msg::AnswerYes, Msg::AnswerNo};
    EXPECT_FALSE(files.saveUnder(path("plan.pln")));
    EXPECT_EQ(readBytes(path("plan.pln")), "ancien");
    EXPECT_FALSE(QFile::exists(path("plan.BAK")));
    doc().editable = false;
    ui.answers = {Msg::AnswerYes};
    EXPECT_FALSE(files.saveUnder(path("plan.pln")));
    EXPECT_EQ(readBytes(path("plan.pln")), "ancien");
}

TEST_F(PlanFilesTest, APlanSavedOnAnotherComputerBecomesLocked)
{
    setPlan("A0 B0");
    // No file existed, so the only message is the remote notice. The save succeeds, but the plan
    // becomes locked, so savePlan writes nothing. Loading it again keeps the lock, and newPlan
    // lifts it.
    files.setLocalPathTest([](const QString&) { return false; });
    ui.answers = {Msg::AnswerYes};
    ASSERT_TRUE(files.saveUnder(path("distant")));
    EXPECT_EQ(ui.texts(), QStringList{"Le fichier va être enregistré sur une unité distante et "
                                      "sera verrouillé par la suite.\r\n"});
    EXPECT_FALSE(doc().editable);
    EXPECT_FALSE(files.savePlan()); // locked: nothing is written

    ASSERT_TRUE(files.loadPlan(path("distant.pln")));
    EXPECT_FALSE(doc().editable);
    model.newPlan();
    EXPECT_TRUE(doc().editable);
}

TEST_F(PlanFilesTest, AFailedWriteAsksRetryOrCancelAndKeepsThePlanModified)
{
    setPlan("A0");
    doc().modified = true;
    // The missing directory makes the write fail. Retry fails again and Cancel ends the save,
    // leaving the plan modified and its name unchanged.
    const QString target = path("absent/plan.pln");
    ui.answers = {Msg::AnswerRetry, Msg::AnswerCancel};
    EXPECT_FALSE(files.saveUnder(target));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages[0].text.startsWith("Le fichier " + target + " n'a pu être sauvegardé\r\n"));
    EXPECT_EQ(ui.messages[0].flags, Msg::RetryCancel | Msg::Exclamation);
    EXPECT_TRUE(doc().modified);
    EXPECT_NE(doc().name, target);
}

TEST_F(PlanFilesTest, AFileThatIsNotAPlanLeavesThePlanAsItWas)
{
    setPlan("A0 B0");
    // The header differs from "Velarin" only in case and is rejected as a wrong format. The plan
    // and the recent list stay as they were.
    writeBytes(path("lettre.pln"), "\"velarin\"\r\n\"\"\r\n0\r\n0\r\n");
    EXPECT_FALSE(files.loadPlan(path("lettre.pln")));
    EXPECT_EQ(ui.texts(), QStringList{"Le fichier " + path("lettre.pln") + " n'a pas le bon format"});
    EXPECT_EQ(ui.messages[0].flags, Msg::Exclamation);
    EXPECT_EQ(outline(), "A0 B0");
    EXPECT_TRUE(recent.list.isEmpty());
}

TEST_F(PlanFilesTest, ADamagedPlanStartsANewPlanAndOffersRetry)
{
    ideas.current = "7F";
    setPlan("A0 B0");
    const QString damaged = path("abime.pln");
    // The header is right but the rest fails to load. After Retry and Cancel, a new plan is
    // started from the current idea 7F.
    writeBytes(damaged, "\"Velarin\"\r\n\"\"\r\n3\r\n0\r\n\"a\",\"1\",0,-1\r\n");
    ui.answers = {Msg::AnswerRetry, Msg::AnswerCancel};
    EXPECT_FALSE(files.loadPlan(damaged));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages[0].text.startsWith("Le fichier " + damaged + " n'a pu être chargé\r\n"));
    EXPECT_EQ(ui.messages[0].flags, Msg::RetryCancel | Msg::Exclamation);
    EXPECT_EQ(outline(), "7F0");

    // An empty recent entry tries an empty path.
    ui.messages.clear();
    ui.answers = {Msg::AnswerCancel};
    ideas.current.clear();
    // With no recent entry the path is empty, and with no current idea the new plan is empty.
    EXPECT_FALSE(files.openRecentPlan(0)); // no recent entry: an empty path
    EXPECT_TRUE(ui.messages[0].text.startsWith("Le fichier  n'a pu être chargé\r\n"));
    EXPECT_TRUE(doc().isEmpty());
}

TEST_F(PlanFilesTest, SaveQuestionOnlyWhenSomethingWouldBeLost)
{
    ideas.current = "P12";
    model.newPlan(); // one provisional line made permanent: worth a question
    ui.answers = {Msg::AnswerNo};
    files.askSavePlan();
    ASSERT_EQ(ui.texts(), QStringList{"Sauvegarder le plan courant ?"});
    EXPECT_EQ(ui.messages[0].flags, Msg::YesNo | Msg::Question | Msg::SecondButtonDefault);

    ui.messages.clear();
    doc().modified = false;
    files.askSavePlan();
    // An unmodified plan, or one whose only line is provisional, gets no question.
    setPlan("PA0");
    doc().modified = true;
    files.askSavePlan();
    EXPECT_TRUE(ui.messages.empty());

    // Yes saves under the plan's name; a plan never named goes through the chooser.
    setPlan("A0 B0");
    doc().modified = true;
    // A plan still under the provisional name goes through the file choice. closePlan saves it,
    // lists it as recent, empties the plan and resets the name to the base's Prov.pln.
    doc().name = PlanDocument::kProvisionalName;
    ui.answers = {Msg::AnswerYes};
    ui.fileChoices = {path("choisi")};
    files.closePlan();
    EXPECT_EQ(readBytes(path("choisi.pln")).left(9), "\"Velarin\"");
    EXPECT_EQ(recent.list, QStringList{path("choisi.pln")});
    EXPECT_TRUE(doc().isEmpty());
    EXPECT_EQ(doc().name, path("Prov.pln"));
}

// The close box ends the program without a question: a plan that would be
// lost is written all the same, a plan never named as the base's Prov.pln.
TEST_F(PlanFilesTest, TheCloseBoxSavesThePlanWithoutAQuestion)
{
    setPlan("A0 B0");
    doc().modified = true;
    doc().name = PlanDocument::kProvisionalName;
    EXPECT_TRUE(files.savePlanUnasked());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(readBytes(path("Prov.pln")).left(9), "\"Velarin\"");
    EXPECT_FALSE(doc().modified);

    setPlan("C0");
    doc().modified = true;
    doc().name = path("chapitre.pln");
    EXPECT_TRUE(files.savePlanUnasked());
    EXPECT_EQ(readBytes(path("chapitre.pln")).left(9), "\"Velarin\"");

    // Nothing to lose: nothing written.
    doc().name = path("intact.pln");
    EXPECT_TRUE(files.savePlanUnasked());
    EXPECT_EQ(readBytes(path("intact.pln")), "<absent>");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PlanFilesTest, RecentEntriesAndOpening)
{
    setPlan("A0 B0");
    ASSERT_TRUE(files.saveUnder(path("un")));
    ASSERT_TRUE(files.saveUnder(path("deux")));
    EXPECT_TRUE(files.loadPlan(path("un.pln")));
    EXPECT_TRUE(files.loadPlan(path("deux.pln")));
    // Captions number the entries from the newest and are padded with empty entries.
    EXPECT_EQ(files.recentCaptions(),
              (QStringList{"&1 " + path("deux.pln"), "&2 " + path("un.pln"),
                           "&3 ", "&4 "}));
    EXPECT_TRUE(files.openRecentPlan(1));
    EXPECT_EQ(doc().name, path("un.pln"));

    ui.fileChoices = {path("deux.pln")};
    EXPECT_TRUE(files.openPlan());
    EXPECT_EQ(doc().name, path("deux.pln"));
    // The scripted file choices are used up, which acts as a cancelled chooser.
    EXPECT_FALSE(files.openPlan()); // chooser cancelled
}

TEST_F(PlanFilesTest, AChooserThatAskedBeforeReplacingIsNotAskedAgain)
{
    writeBytes(path("plan.pln"), "old");
    ideas.current = "2B";
    model.newPlan();
    QStringList captions;
    bool confirmed = true;
    // The chooser records its caption and mode. confirmed tells PlanFiles whether the chooser
    // already asked about replacing. A .BAK is made either way.
    files.setChooser([&](const QString& caption, bool forSaving) {
        captions << caption + (forSaving ? " (save)" : "");
        return PlanFileChoice{path("plan.pln"), confirmed};
    });
    ASSERT_TRUE(files.savePlanAs());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(readBytes(path("plan.BAK")), "old");
    EXPECT_EQ(doc().name, path("plan.pln"));
    EXPECT_EQ(recent.list, QStringList{path("plan.pln")});

    confirmed = false; // a chooser that did not ask: the usual replace question
    ui.answers = {Msg::AnswerNo};
    EXPECT_FALSE(files.savePlanAs());
    EXPECT_EQ(ui.lastText(), "Remplacer le fichier existant: " + path("plan.pln") + " ?");

    EXPECT_TRUE(files.openPlan());
    // Both savePlanAs calls use the save caption, and openPlan uses the open caption.
    EXPECT_EQ(captions, (QStringList{"Enregistrer sous ... (save)", "Enregistrer sous ... (save)",
                                     "Ouvrir ..."}));
}

} // namespace
