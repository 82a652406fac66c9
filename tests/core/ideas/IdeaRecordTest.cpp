// The idea's row: new ideas, saving with the analysis and the key table, the
// identifier drawn again when taken, protection stored and read, deletion,
// the crash tracker and the clip file.
#include "IdeaFixture.h"

#include "core/ideas/Protection.h"
#include "core/ideas/TextCipher.h"
#include "core/shell/DayDate.h"
#include "core/shell/SessionTracker.h"

#include <QFile>

namespace velarin::test {
namespace {

using IdeaRecordTest = IdeaOnBothTest;

// A new idea gets a provisional "P" identifier and a row at once, and only its first save with
// changes gives it a permanent identifier.
TEST_P(IdeaRecordTest, NewIdeaIsProvisionalUntilItsFirstSaveWithChanges)
{
    ids.next = {QStringLiteral("1A2B")};
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    EXPECT_EQ(ws.idea().id, QStringLiteral("P1A2B"));
    EXPECT_FALSE(ws.idea().inEdit);
    EXPECT_FALSE(ws.idea().locked); // a new row has no flags: the reset clears the lock
    // An empty title is stored as a single space, and the update date is the manual clock's time.
    EXPECT_EQ(field("P1A2B", "Titre").toString(), QStringLiteral(" "));
    EXPECT_EQ(field("P1A2B", "DteMaj").toDouble(), clock.now());

    ws.commands().contentChanged();
    ASSERT_TRUE(ws.commands().keystroke(true));
    EXPECT_TRUE(ws.idea().inEdit);
    ws.idea().text = QStringLiteral("La NASA et le CNES");
    // The save swaps "P1A2B" for "1A2B" and removes the provisional row; the analysis is written
    // with spaces round the keys, and each key also gets its own row in the key table.
    ASSERT_TRUE(ws.saver().saveIdea(ws.rows(), false, true, true));
    EXPECT_EQ(ws.idea().id, QStringLiteral("1A2B"));
    EXPECT_FALSE(ws.idea().modified);
    EXPECT_FALSE(ws.idea().inEdit);
    EXPECT_EQ(count("SELECT count(*) FROM Idée WHERE Cluq = 'P1A2B'"), 0);
    // Empty title stored as one space; keys analysed and written to the key table.
    EXPECT_EQ(field("1A2B", "Titre").toString(), QStringLiteral(" "));
    EXPECT_EQ(field("1A2B", "Analyse").toString(), QStringLiteral(" NASA CNES "));
    EXPECT_EQ(keyRows("1A2B"), QStringList({"NASA", "CNES"}));
    EXPECT_EQ(field("1A2B", "Clef1").toString(), QStringLiteral("???"));
    EXPECT_EQ(count("SELECT count(*) FROM SYSProfile WHERE SYSProfileVar = 'DteMaj'"), 1);

    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    // Reloading reads the stored single space back as an empty title and shows the keys without
    // their surrounding spaces.
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("1A2B"), false));
    EXPECT_TRUE(ws.idea().title.isEmpty());
    EXPECT_EQ(ws.idea().keyList, QStringLiteral("NASA CNES"));
    EXPECT_TRUE(ws.idea().inEdit);
}

// Keys typed by hand clear analysisAllowed, so a later save keeps them instead of analysing the
// new text, and the mark is stored with the flags.
TEST_P(IdeaRecordTest, UnmodifiedIdeaIsNotWrittenAndHandEditedKeysAreKept)
{
    const QString id = saveNewIdea(QStringLiteral("Le CNRS"));
    ASSERT_TRUE(kPermanentId.match(id).hasMatch());
    clock.advanceSeconds(2);
    ASSERT_TRUE(ws.commands().keystroke(false));
    ws.idea().keyList = QStringLiteral("MAIN PROPRE");
    ws.commands().keyListFocusLost(QStringLiteral("CNRS"));
    EXPECT_FALSE(ws.idea().analysisAllowed);
    ws.idea().text = QStringLiteral("L'INSERM aussi");
    ASSERT_TRUE(ws.commands().save());
    EXPECT_EQ(field(id, "Analyse").toString(), QStringLiteral("MAIN PROPRE"));
    EXPECT_EQ(keyRows(id), QStringList({"MAIN", "PROPRE"}));
    EXPECT_TRUE(ui.messages.empty());

    // The mark travels with the flags: shown again after a reload.
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    ASSERT_TRUE(ws.editor().changeIdea(id, false));
    EXPECT_FALSE(ws.idea().analysisAllowed);

    // Saving again with nothing changed must not touch the row, so the update date stays the same
    // even 120 seconds later.
    const FieldValue before = field(id, "DteMaj");
    clock.advanceSeconds(120);
    ASSERT_TRUE(ws.saver().saveIdea(ws.rows(), false, true, true));
    EXPECT_EQ(field(id, "DteMaj"), before);
}

// A drawn identifier that is already taken is replaced by the next one drawn: the provisional
// identifier uses the first BEEF, the save meets the second BEEF taken and moves on to C0DE.
TEST_P(IdeaRecordTest, TakenIdentifierIsDrawnAgainInsteadOfRetriedForEver)
{
    addIdea(QStringLiteral("BEEF"));
    ids.next = {QStringLiteral("BEEF"), QStringLiteral("BEEF"), QStringLiteral("C0DE")};
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    ASSERT_EQ(ws.idea().id, QStringLiteral("PBEEF"));
    ASSERT_TRUE(ws.commands().keystroke(true));
    ws.idea().title = QStringLiteral("Une idée NOUVELLE");
    ASSERT_TRUE(ws.saver().saveIdea(ws.rows(), false, true, true));
    EXPECT_EQ(ws.idea().id, QStringLiteral("C0DE"));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(field("C0DE", "Analyse").toString(), QStringLiteral(" NOUVELLE "));
    EXPECT_EQ(keyRows("C0DE"), QStringList({"NOUVELLE"}));
    // The existing BEEF row keeps its title and gets no keys, so the collision touched nothing of
    // it.
    EXPECT_EQ(field("BEEF", "Titre").toString(), QStringLiteral("Titre"));
    EXPECT_EQ(keyRows("BEEF"), QStringList());
    EXPECT_EQ(count("SELECT count(*) FROM Idée"), 2);
}

// One BEEF is used by the provisional identifier and one for each allowed attempt, so every
// attempt fails; the idea stays modified and provisional, and the next save, with the list used
// up, draws from the system's generator.
TEST_P(IdeaRecordTest, IdentifierThatStaysTakenFailsTheSaveAndKeepsTheIdeaProvisional)
{
    addIdea(QStringLiteral("BEEF"));
    ids.next = std::deque<QString>(IdeaSaver::kIdentifierAttempts + 1, QStringLiteral("BEEF"));
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    ASSERT_TRUE(ws.commands().keystroke(true));
    EXPECT_FALSE(ws.saver().saveIdea(ws.rows(), false, true, true));
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Erreur pendant la sauvegarde d'une idée: \r\n")));
    EXPECT_TRUE(ws.idea().modified);
    EXPECT_TRUE(kProvisionalId.match(ws.idea().id).hasMatch());
    // The next save draws a free identifier.
    ui.messages.clear();
    ASSERT_TRUE(ws.saver().saveIdea(ws.rows(), false, true, true));
    EXPECT_TRUE(kPermanentId.match(ws.idea().id).hasMatch());
    EXPECT_NE(ws.idea().id, QStringLiteral("BEEF"));
}

TEST_P(IdeaRecordTest, SavingWithoutADateUpdateKeepsTheDatesWhateverTheCentury)
{
    const QString id = saveNewIdea(QStringLiteral("Plus tard"));
    // From 2030 on, a date shown with two digits of year would be read back a century early.
    const DayCount updated = toDayCount(QDate(2031, 5, 6)) + 0.2500123; // a few seconds past 06:00
    base.database()->execute(QStringLiteral("UPDATE Idée SET DteMaj = ?, DteCre = NULL WHERE Cluq = ?"),
                             {updated, id});
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    ASSERT_TRUE(ws.editor().changeIdea(id, false));
    // The label shows a two-digit year; saving with the date update off must still write back the
    // stored date exactly, not one read back from that label.
    EXPECT_EQ(ws.idea().updateLabel(), QStringLiteral("06 mai 31 06:00"));
    ws.idea().text = QStringLiteral("Encore");
    ws.editor().markModified();
    ASSERT_TRUE(ws.saver().saveIdea(ws.rows(), false, false, true));
    EXPECT_EQ(field(id, "DteMaj").toDouble(), updated);
    // The creation date was set to NULL above, so it takes the update date.
    EXPECT_EQ(field(id, "DteCre").toDouble(), updated) << "an idea without creation date takes its update date";
}

// Passing true as the second argument lets the save ask whether to accept poorer keys; the
// question must be shown with no transaction open, and another save may run while it is on screen.
TEST_P(IdeaRecordTest, ThePoorerKeysQuestionIsAskedBeforeTheSaveHoldsTheBase)
{
    ids.next = {QStringLiteral("1A2B")};
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    ASSERT_TRUE(ws.commands().keystroke(true));
    ws.idea().title = QStringLiteral("La NASA");
    ws.idea().keyList = QStringLiteral("ALPHA BETA GAMMA");
    int depthWhileAsked = -1;
    bool savedWhileAsked = false;
    ui.whileShown = [&](const ShownMessage&) {
        // The guard keeps the nested save from recording again when it shows a message of its own.
        if (depthWhileAsked >= 0)
            return;
        depthWhileAsked = base.database()->transactionDepth();
        // The automatic save may run while the person reads.
        savedWhileAsked = ws.saver().saveIdea(ws.rows(), false, true, true);
    };
    // The hand-typed keys are appended after the analysed NASA, which gives the double space in
    // the stored analysis.
    ui.answers = {Msg::AnswerNo}; // merge the old keys in
    ASSERT_TRUE(ws.saver().saveIdea(ws.rows(), true, true, true)) << ui.lastText().toStdString();
    EXPECT_EQ(depthWhileAsked, 0);
    EXPECT_TRUE(savedWhileAsked);
    // Only the question was shown, and the nested save and the outer one together left a single
    // row.
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ws.idea().id, QStringLiteral("1A2B"));
    EXPECT_EQ(field("1A2B", "Analyse").toString(), QStringLiteral(" NASA  ALPHA BETA GAMMA"));
    EXPECT_EQ(keyRows("1A2B"), QStringList({"NASA", "ALPHA", "BETA", "GAMMA"}));
    EXPECT_EQ(count("SELECT count(*) FROM Idée"), 1);
}

TEST_P(IdeaRecordTest, ProtectionLevelIsStoredScrambledAndReadBack)
{
    const QString id = saveNewIdea(QStringLiteral("Secret"));
    // The request left pending by the save is cleared first, as the main loop would do.
    session.state.pendingRequest = 0; // the main loop's pass after the save
    EXPECT_EQ(ws.commands().chooseProtectionLevel(2), 2);
    EXPECT_TRUE(ws.idea().modified);
    ASSERT_TRUE(ws.commands().save());
    const QString stored = field(id, "SYSProtFlags").toString();
    // The flags and the code are stored scrambled with the same key; the plain level is also kept
    // in its own column.
    EXPECT_EQ(TextCipher::unscramble(stored, QStringLiteral("Mv8#Nt2q")), QStringLiteral("517"));
    EXPECT_EQ(field(id, "Protection").toInt(), 2);
    EXPECT_EQ(TextCipher::unscramble(field(id, "SYSCode").toString(), QStringLiteral("Mv8#Nt2q")),
              QStringLiteral("IndétermXXXXXXX")); // 20 characters kept: 4 of salt, 1 for "é", 15 of text

    ws.idea().protectionIndex = 0;
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    ASSERT_TRUE(ws.editor().changeIdea(id, false));
    // The level is read back from the stored flags even though the in-memory index was reset to 0
    // before reloading.
    EXPECT_EQ(ws.idea().protectionIndex, 2);
    EXPECT_FALSE(ws.idea().locked);

    // Too high a level for the session is brought back to its access level.
    session.state.pendingRequest = 0;
    // A level above the session's access level is brought down to that level, and the person is
    // told why.
    EXPECT_EQ(ws.commands().chooseProtectionLevel(12), Protection::kSessionAccessLevel);
    EXPECT_EQ(ui.lastText(),
              QStringLiteral("Impossible d'utiliser une mention de protection supérieure à votre niveau d'accès."));
}

// A row added without protection flags is shown locked and signed, and unlocking a signed idea is
// refused with a message.
TEST_P(IdeaRecordTest, RowWithoutFlagsShowsLockedAndInaccessibleIdeaIsRefused)
{
    addIdea(QStringLiteral("AA"));
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("AA"), false));
    EXPECT_TRUE(ws.idea().locked);
    EXPECT_TRUE(ws.idea().signedMark);
    EXPECT_FALSE(ws.commands().lockChanged(false) == false);
    EXPECT_EQ(ui.lastText(), QStringLiteral("Une idée signée reste verrouillée. La signature ne peut être retirée "
                                            "que par le rédacteur de l'idée."));

    addIdea(QStringLiteral("BB"));
    const QString key = QStringLiteral("Mv8#Nt2q");
    base.database()->execute(QStringLiteral("UPDATE Idée SET SYSProtFlags = ? WHERE Cluq = 'BB'"),
                             {Protection::scrambledFlags(ProtectionFlags{12, false, false, true}.pack(), key)});
    auto lookup = base.database()->openTable(QStringLiteral("Idée"));
    lookup->setIndex(QStringLiteral("SYSCluqIdx"));
    lookup->seek({QStringLiteral("BB")});
    EXPECT_FALSE(Protection::isIdeaAccessible(*lookup, key));
    lookup->seek({QStringLiteral("AA")});
    EXPECT_TRUE(Protection::isIdeaAccessible(*lookup, key));

    ui.messages.clear();
    // changeIdea still returns true, but the idea shown stays AA and nothing is added to the
    // history.
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("BB"), false));
    EXPECT_EQ(ui.lastText(), QStringLiteral("L'accès à cette idée n'est pas autorisé."));
    EXPECT_EQ(ws.idea().id, QStringLiteral("AA"));
    EXPECT_FALSE(ws.idea().hasHistory());
}

// Deleting an idea removes its row and its key rows but leaves rows of the link table naming it as
// their start.
TEST_P(IdeaRecordTest, DeletionRemovesTheRowAndItsKeysButNotItsLinks)
{
    const QString id = saveNewIdea(QStringLiteral("Le CNRS et l'INSERM"));
    ASSERT_EQ(keyRows(id).size(), 2);
    base.database()->execute(QStringLiteral("INSERT INTO SYSLiens (SYSLien, SYSCluqDépart, SYSCluqDestination) "
                                            "VALUES ('L1', ?, '99')"),
                             {id});
    // A hostile identifier is a value, never SQL.  The message waits with no transaction open.
    int depthWhileShown = -1;
    ui.whileShown = [&](const ShownMessage&) { depthWhileShown = base.database()->transactionDepth(); };
    // The quote-laden identifier must be passed as a value, so it matches no row and the deletion
    // fails; the error is shown with no transaction open and the session not left busy.
    EXPECT_FALSE(ws.records().deleteIdeaRecord(QStringLiteral("1' OR '1'='1")));
    EXPECT_EQ(ui.lastText(), QStringLiteral("Erreur lors de la tentative de suppression d'une idée: "));
    EXPECT_EQ(depthWhileShown, 0);
    EXPECT_FALSE(session.status().busy());
    // A provisional identifier is not deleted either, and both key rows are still there after the
    // two failures.
    EXPECT_FALSE(ws.records().deleteIdeaRecord(QStringLiteral("P1234")));
    EXPECT_EQ(count("SELECT count(*) FROM Analyse"), 2);

    ASSERT_TRUE(ws.records().deleteIdeaRecord(id));
    EXPECT_EQ(count("SELECT count(*) FROM Idée WHERE Cluq = ?", {id}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Analyse"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM SYSLiens"), 1);
}

// The crash tracker's list names BAD1, so seeking that idea is refused with a message while 600D
// is read, and no tracking file is left in the base directory.
TEST_P(IdeaRecordTest, BadIdeaIsNotReadAndLeavesNoTrackerFile)
{
    addIdea(QStringLiteral("BAD1"));
    addIdea(QStringLiteral("600D"));
    const QString stateDir = dir.filePath(QStringLiteral("state"));
    QDir().mkpath(stateDir);
    QFile bad(stateDir + QStringLiteral("/Idees.BAD"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("BAD1\n");
    bad.close();
    session.state.trackerOn = true;
    SessionTracker tracker(session, stateDir);
    tracker.checkCrashTracker();
    ws.tracker = &tracker;

    EXPECT_FALSE(ws.records().seekIdea(ws.rows(), QStringLiteral("BAD1")));
    EXPECT_EQ(ui.lastText(), QStringLiteral("Les données de cette idée sont corrompues. L'idée ne sera pas chargée.\r\n"
                                            "Identificateur: BAD1"));
    EXPECT_TRUE(ws.records().seekIdea(ws.rows(), QStringLiteral("600D")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Idees.TRK"))));
}

// With a clip file path in the base settings, showing an idea writes four CR LF-separated parts:
// the program line, a line starting with the manual clock's time, the idea in clipboard text form,
// and an empty part after the final CR LF.
TEST_P(IdeaRecordTest, ClipFileDescribesTheIdeaShownLast)
{
    const QString clip = dir.filePath(QStringLiteral("clip.txt"));
    writeIni(QStringLiteral("Données"), QStringLiteral("FichierClip"), clip);
    ws.idea().keyLines.clear();
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    QFile clipFile(clip);
    ASSERT_TRUE(clipFile.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(clipFile.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Velarin 2.NTi béta"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("15/03/2023 12:00:00"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("IDEA={NEW}Tit={}Tex={}Any={}C0={}C1={}C2={}C3={}"));
    EXPECT_EQ(lines[3], QString());
}

// Runs every IdeaRecordTest once for each storage engine.
VELARIN_ON_BOTH_ENGINES(IdeaRecordTest);

} // namespace
} // namespace velarin::test
