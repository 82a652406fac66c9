// The current idea: typing, edit locks between two programs, the history and
// the back command through the main loop, reach, delete, lock.
#include "IdeaFixture.h"

#include "support/WorkspaceLoopViews.h"
#include "core/shell/MainLoop.h"

namespace velarin::test {
namespace {

// Adds a MainLoop over the workspace views, so that idea changes requested during a command take
// effect on loop.tick().
class CurrentIdeaTest : public IdeaOnBothTest {
protected:
    void SetUp() override
    {
        IdeaFixture::SetUp();
        if (IsSkipped())
            return;
        // MainLoop only does its work once the program is no longer starting.
        session.state.starting = false; // the loop works for the running program
        // Routes idea requests from the link collaborator into the loop, which then loads the
        // requested idea on its next tick.
        links.onRequest = [this](qint16 origin, const QString& id) { loop.requestIdea(origin, id); };
    }
    WorkspaceLoopViews views{ws};
    MainLoop loop{session, views};
};

// Two programs share one row. The first to take the edit lock keeps the second read-only: the
// second only beeps and cannot delete the row. Once the first program saves, the second program's
// next key reloads the saved text and takes the lock.
TEST_P(CurrentIdeaTest, EditLockKeepsASecondProgramReadOnlyUntilTheSave)
{
    const QString id = saveNewIdea(QStringLiteral("Partagée"));
    ScriptedInteraction otherUi;
    OtherProgram other(*this, otherUi, clock);
    ASSERT_TRUE(other.ws.editor().changeIdea(id, false));
    EXPECT_TRUE(other.ws.idea().inEdit); // loading takes the row in edit mode
    other.ws.saver().saveIdea(other.ws.rows(), false, true, true); // not modified: leaves edit mode
    EXPECT_FALSE(other.ws.idea().inEdit);

    // Each step waits 2 s, past the one-second spacing between edit attempts, so every keystroke
    // actually tries the lock.
    clock.advanceSeconds(2);
    ASSERT_TRUE(ws.commands().keystroke(true));
    EXPECT_TRUE(ws.idea().inEdit);

    clock.advanceSeconds(2);
    EXPECT_FALSE(other.ws.commands().keystroke(false));
    EXPECT_EQ(otherUi.beeps, 1);
    EXPECT_TRUE(otherUi.messages.empty());
    // Deletion is refused while the other program holds the lock, and the row is still there.
    EXPECT_FALSE(other.ws.records().deleteIdeaRecord(id));
    EXPECT_EQ(count("SELECT count(*) FROM Idée WHERE Cluq = ?", {id}), 1);

    // Keystrokes faster than one a second try the lock once; a change of content tries at once.
    const DayCount tried = other.ws.idea().lastEditAttempt;
    // Half a second is under the spacing, so the attempt mark stays as it was. contentChanged
    // ignores the spacing and stamps clock.now().
    clock.advanceSeconds(0.5);
    other.ws.commands().keystroke(false);
    EXPECT_EQ(other.ws.idea().lastEditAttempt, tried);
    other.ws.commands().contentChanged();
    EXPECT_EQ(other.ws.idea().lastEditAttempt, clock.now());

    ws.idea().text = QStringLiteral("Texte du premier");
    ASSERT_TRUE(ws.commands().save());
    clock.advanceSeconds(2);
    // The first key shows the saved idea again and goes no further; the next one is taken.
    EXPECT_FALSE(other.ws.commands().keystroke(false));
    EXPECT_EQ(other.ws.idea().text, "Texte du premier");
    EXPECT_TRUE(other.ws.idea().inEdit);
    EXPECT_TRUE(other.ws.commands().keystroke(false));
}

// The shown row is deleted beneath the idea. beginIdeaEdit then cannot take it and starts a
// provisional new idea in edit mode instead.
TEST_P(CurrentIdeaTest, VanishedRowIsReloadedAsANewIdea)
{
    const QString id = saveNewIdea(QStringLiteral("Fragile"));
    base.database()->execute(QStringLiteral("DELETE FROM Idée WHERE Cluq = ?"), {id});
    clock.advanceSeconds(2);
    // Cleared so that beginIdeaEdit has to take the row again; the 2 s wait puts the attempt past
    // the spacing.
    ws.idea().inEdit = false;
    EXPECT_TRUE(ws.editor().beginIdeaEdit(ws.rows()));
    EXPECT_TRUE(kProvisionalId.match(ws.idea().id).hasMatch());
    EXPECT_TRUE(ws.idea().inEdit);
}

// changeIdea pushes the idea being left onto the front of the history. Saving c left c current, so
// moving to a and then to b gives {a, c}. The history is then set by hand to {b, a}. Each goBack
// takes effect on the next tick and removes the front entry, and a third goBack with an empty
// history returns false.
TEST_P(CurrentIdeaTest, BackTwiceWalksTheHistoryThroughTheMainLoop)
{
    const QString a = saveNewIdea(QStringLiteral("A"));
    const QString b = saveNewIdea(QStringLiteral("B"));
    const QString c = saveNewIdea(QStringLiteral("C"));
    ws.idea().history.clear();
    ASSERT_TRUE(ws.editor().changeIdea(a, false));
    ASSERT_TRUE(ws.editor().changeIdea(b, false));
    EXPECT_EQ(ws.idea().history, QStringList({a, c}));
    ASSERT_TRUE(ws.editor().changeIdea(c, false));
    ws.idea().history = {b, a};
    loop.tick(); // clears the save mark

    EXPECT_TRUE(ws.editor().goBack());
    loop.tick();
    EXPECT_EQ(ws.idea().id, b);
    EXPECT_EQ(ws.idea().history, QStringList({a}));
    EXPECT_TRUE(ws.editor().goBack());
    loop.tick();
    EXPECT_EQ(ws.idea().id, a);
    EXPECT_TRUE(ws.idea().history.isEmpty());
    EXPECT_FALSE(ws.editor().goBack());
}

// acceptReachText refuses "xyz" and "000" with a beep each and accepts " 1a " with spaces around
// it. reach saves the modified idea before trying. With the target missing, it stays on a, records
// the target in upper case and adds no history.
TEST_P(CurrentIdeaTest, ReachSavesTheShownIdeaAndStaysWhenTheTargetIsMissing)
{
    const QString a = saveNewIdea(QStringLiteral("A"));
    EXPECT_FALSE(ws.commands().acceptReachText(QStringLiteral("xyz")));
    EXPECT_FALSE(ws.commands().acceptReachText(QStringLiteral("000")));
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_TRUE(ws.commands().acceptReachText(QStringLiteral(" 1a ")));

    clock.advanceSeconds(2);
    ASSERT_TRUE(ws.commands().keystroke(true));
    ws.idea().text = QStringLiteral("modifiée");
    EXPECT_FALSE(ws.commands().reach(QStringLiteral("ffff"), false));
    EXPECT_EQ(ws.idea().reachTarget, QStringLiteral("FFFF"));
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Erreur lors du chargement de l'idée: FFFF: \r\n")));
    EXPECT_EQ(ws.idea().id, a);
    EXPECT_FALSE(ws.idea().hasHistory());
    EXPECT_EQ(field(a, "Texte").toString(), QStringLiteral("modifiée"));

    // The cursor stayed on the idea shown: it can be edited and saved again.
    clock.advanceSeconds(2);
    ASSERT_TRUE(ws.commands().keystroke(false));
    ASSERT_TRUE(ws.commands().save());

    // An empty target with the cancel flag shows the current idea again.
    EXPECT_TRUE(ws.commands().reach(QString(), true));
    EXPECT_EQ(ws.idea().id, a);
}

// "Annuler" shows the idea again: a new one too, untouched or typed (its save
// gives it its identifier), without a message.
TEST_P(CurrentIdeaTest, ReachCancelledOnANewIdeaShowsItAgainSilently)
{
    // A new idea that was not typed keeps its provisional id. A typed one is saved, and its id
    // becomes the provisional one without its first character. In both cases the row cursor is on
    // that id.
    for (const bool typed : {false, true}) {
        ASSERT_TRUE(ws.commands().newIdea());
        const QString provisional = ws.idea().id;
        if (typed) {
            clock.advanceSeconds(2);
            ASSERT_TRUE(ws.commands().keystroke(false));
            ws.idea().text = QStringLiteral("Tapée");
        }
        ui.messages.clear();
        ws.commands().reach(QString(), true);
        EXPECT_TRUE(ui.messages.empty()) << typed << " " << ui.lastText().toStdString();
        EXPECT_EQ(ws.idea().id, typed ? provisional.mid(1) : provisional) << typed;
        EXPECT_EQ(ws.rows().value(QStringLiteral("Cluq")).toString().trimmed(), ws.idea().id) << typed;
        EXPECT_FALSE(ws.idea().hasHistory()) << typed;
    }
    // After the loop the current idea is the typed one, and its text was stored by the save.
    EXPECT_EQ(field(ws.idea().id, QStringLiteral("Texte")).toString(), QStringLiteral("Tapée"));
}

// With nothing shown, contentChanged writes no row. Each newIdea adds a provisional row whose Cluq
// starts with P, so two calls without typing leave two such rows.
TEST_P(CurrentIdeaTest, NewTwiceWithoutTypingLeavesAProvisionalRow)
{
    ws.commands().contentChanged(); // nothing shown yet: no row is touched
    EXPECT_EQ(count("SELECT count(*) FROM Idée"), 0);
    ASSERT_TRUE(ws.commands().newIdea());
    const QString first = ws.idea().id;
    ASSERT_TRUE(ws.commands().newIdea());
    EXPECT_NE(ws.idea().id, first);
    EXPECT_EQ(count("SELECT count(*) FROM Idée WHERE Cluq LIKE 'P*'"), 2);
    EXPECT_FALSE(ws.idea().hasHistory());
}

// An idea in the current outline cannot be deleted, and the refusal names the outline. Otherwise
// deletion asks first, and No keeps the row. Yes removes the row, takes the idea out of the link
// list and, on the next tick, shows the previous idea from the history.
TEST_P(CurrentIdeaTest, DeleteIsRefusedForAnOutlineIdeaAndOtherwiseConfirmed)
{
    const QString a = saveNewIdea(QStringLiteral("A"));
    const QString b = saveNewIdea(QStringLiteral("B"));
    ASSERT_TRUE(ws.editor().changeIdea(a, false));
    ASSERT_TRUE(ws.editor().changeIdea(b, false));
    loop.tick();
    EXPECT_TRUE(ws.commands().canDelete());

    links.inOutline = {b};
    ws.commands().deleteIdea();
    EXPECT_EQ(ui.lastText(), QStringLiteral("Il est interdit de supprimer une idée figurant dans le plan courant. "
                                            "La supprimer d'abord du plan."));
    links.inOutline.clear();
    ui.answers = {Msg::AnswerNo};
    ws.commands().deleteIdea();
    EXPECT_EQ(count("SELECT count(*) FROM Idée WHERE Cluq = ?", {b}), 1);

    ui.answers = {Msg::AnswerYes};
    ws.commands().deleteIdea();
    EXPECT_EQ(ui.lastText(), QStringLiteral("Supprimer définitivement l'idée n° ") + b + QStringLiteral(" ?"));
    EXPECT_EQ(count("SELECT count(*) FROM Idée WHERE Cluq = ?", {b}), 0);
    EXPECT_EQ(links.removedFromList, QStringList{b});
    loop.tick();
    EXPECT_EQ(ws.idea().id, a);
    EXPECT_FALSE(ws.idea().history.contains(b));

    // Without history the deletion ends on a new idea.
    ui.answers = {Msg::AnswerYes};
    ws.commands().deleteIdea();
    EXPECT_TRUE(kProvisionalId.match(ws.idea().id).hasMatch());
    EXPECT_EQ(count("SELECT count(*) FROM Idée WHERE Cluq NOT LIKE 'P*'"), 0);
    EXPECT_TRUE(ws.idea().history.isEmpty());
}

// Locking stores the lock at once and takes edit mode. While locked, the idea cannot be deleted
// and reloading shows it still locked, so typing only beeps. After unlocking and saving, a reload
// shows it unlocked.
TEST_P(CurrentIdeaTest, LockIsStoredAndRefusesTyping)
{
    const QString a = saveNewIdea(QStringLiteral("Verrou"));
    EXPECT_TRUE(ws.commands().lockChanged(true));
    EXPECT_TRUE(ws.idea().inEdit);
    EXPECT_FALSE(ws.commands().canDelete());
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    ASSERT_TRUE(ws.editor().changeIdea(a, false));
    EXPECT_TRUE(ws.idea().locked);
    EXPECT_FALSE(ws.commands().keystroke(true));
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_FALSE(ws.commands().lockChanged(false));
    ASSERT_TRUE(ws.commands().save());
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    ASSERT_TRUE(ws.editor().changeIdea(a, false));
    EXPECT_FALSE(ws.idea().locked);
}

// The reader reopens its base with setMode({false, true}), the mode this test calls read-only.
// Loading there does not take edit mode. Locking is refused with the could-not-save text, and
// unlocking a locked idea shows the read-only refusal.
TEST_P(CurrentIdeaTest, ReadOnlyBaseCannotLockOrUnlock)
{
    const QString a = saveNewIdea(QStringLiteral("Lecture"));
    ScriptedInteraction otherUi;
    OtherProgram reader(*this, otherUi, clock);
    reader.base.setMode({false, true});
    ASSERT_TRUE(reader.base.openIdeaBase());
    ASSERT_TRUE(reader.ws.editor().changeIdea(a, false));
    EXPECT_FALSE(reader.ws.idea().inEdit);
    EXPECT_FALSE(reader.ws.commands().lockChanged(true));
    EXPECT_EQ(otherUi.lastText(),
              QStringLiteral("L'idée n'a pu être sauvegardée. Elle ne peut donc pas être verrouillée maintenant."));
    reader.ws.idea().locked = true;
    reader.ws.idea().signedMark = false;
    EXPECT_TRUE(reader.ws.commands().lockChanged(false));
    EXPECT_EQ(otherUi.lastText(), QStringLiteral("Interdiction de déverrouiller en mode Lecture seule."));
    // Passes if newIdea fails or the reader stays on a, so the reader never moves to a fresh idea.
    EXPECT_FALSE(reader.ws.commands().newIdea() && reader.ws.idea().id != a);
}

VELARIN_ON_BOTH_ENGINES(CurrentIdeaTest);

} // namespace
} // namespace velarin::test
