/*
 * Tests the ways the program ends: Quitter, which asks first, the close box, which does not, and
 * endSessionWork before another base. RecordingEnd logs each view call in order, so the tests can
 * check which steps run and in what order. Its ideaSaved flag makes the first step fail. The
 * fixture keeps the profile in a temporary folder and clears the starting flag in SetUp, as for a
 * running program.
 */
#include "core/shell/Lifecycle.h"
#include "core/shell/DateFormats.h"
#include "support/ScriptedInteraction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velarin;

namespace {

struct RecordingEnd : SessionEndViews {
    QStringList log;
    // When false, ending asks whether the unsaved idea may be lost.
    bool ideaSaved = true;
    bool saveShownIdea() override
    {
        log << "idea";
        return ideaSaved;
    }
    void saveOpenOutline() override { log << "outline"; }
    void closeBase() override { log << "close"; }
    void removeQueryMenus() override { log << "menus"; }
    void endPrintJob() override { log << "print"; }
};

struct LifecycleFixture : ::testing::Test {
    QTemporaryDir home;
    test::ScriptedInteraction ui;
    ManualClock clock;
    // The profile lives in a fresh temporary folder, so each test starts with an empty profile.
    Session session{ui, clock, home.filePath("velarin.ini")};
    RecordingEnd views;
    Lifecycle lifecycle{session, views};
    void SetUp() override { session.state.starting = false; }
};

TEST_F(LifecycleFixture, QuitAsksThenSavesAndWritesTheProfile)
{
    ui.answers = {Msg::AnswerOk};
    session.state.menusComplete = false;
    EXPECT_TRUE(lifecycle.quitApplication());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Quitter Velarin?");
    EXPECT_EQ(ui.messages[0].flags, 289);
    // Prints are ended before the base is closed, and menus are removed last; the close box below
    // skips the menus.
    EXPECT_EQ(views.log, QStringList({"idea", "outline", "print", "close", "menus"}));
    const AppSettings& settings = session.settings();
    EXPECT_EQ(settings.readProfileString(u"MenusComplets", "?"), "-1");
    // The last session is stamped with the clock's current time in display format.
    EXPECT_EQ(settings.readProfileString(u"Dernière session", "?"), formatDisplayDate(clock.now()));
}

TEST_F(LifecycleFixture, CancelKeepsTheProgramRunningAndSavesNothing)
{
    ui.answers = {Msg::AnswerCancel};
    EXPECT_FALSE(lifecycle.quitApplication());
    EXPECT_TRUE(views.log.isEmpty());
}

TEST_F(LifecycleFixture, CloseBoxEndsAtOnceWithoutQuestionButKeepsTheWork)
{
    EXPECT_TRUE(lifecycle.closeBoxPressed());
    EXPECT_TRUE(ui.messages.empty());
    // Collected prints are printed, not dropped.
    EXPECT_EQ(views.log, QStringList({"idea", "outline", "print", "close"}));
}

// The shown idea could not be saved (its server is unreachable): its text is
// thrown away only when the person agrees, whichever way the program ends.
TEST_F(LifecycleFixture, AnIdeaThatCouldNotBeSavedIsLostOnlyWhenThePersonAgrees)
{
    const QString question = QStringLiteral("L'idée courante n'a pu être sauvegardée : ce qui a été saisi depuis la "
                                            "dernière sauvegarde sera perdu. Continuer tout de même ?");
    struct Case {
        bool closeBox;
        int answer;
        bool ends;
        QStringList log;
    };
    const Case cases[] = {
        {false, Msg::AnswerNo, false, {"idea"}},
        {false, Msg::AnswerYes, true, {"idea", "outline", "print", "close", "menus"}},
        {true, Msg::AnswerNo, false, {"idea"}},
        {true, Msg::AnswerYes, true, {"idea", "outline", "print", "close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeBox ? "case de fermeture" : "Quitter");
        views.log.clear();
        views.ideaSaved = false;
        ui.messages.clear();
        session.state.starting = false;
        // Quitter asks first, so its Ok is queued ahead of the answer about the idea; the close
        // box asks only the second question.
        ui.answers = {Msg::AnswerOk, c.answer};
        if (c.closeBox)
            ui.answers.pop_front(); // no "Quitter Velarin?"
        EXPECT_EQ(c.closeBox ? lifecycle.closeBoxPressed() : lifecycle.quitApplication(), c.ends);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().text, question);
        EXPECT_EQ(ui.messages.back().flags, Msg::YesNo | Msg::Exclamation | Msg::SecondButtonDefault);
        EXPECT_EQ(views.log, c.log);
        // starting stays set only when the close box actually ends the program; a refused ending
        // leaves the program running.
        EXPECT_EQ(session.state.starting, c.closeBox && c.ends) << "une fermeture refusée laisse le programme ouvert";
    }
}

TEST_F(LifecycleFixture, EndingTheWorkBeforeAnotherBasePrintsTheCollectedPrints)
{
    lifecycle.endSessionWork();
    EXPECT_EQ(views.log, QStringList({"idea", "outline", "print"}));
}

TEST_F(LifecycleFixture, CompleteMenusAreWrittenAsZero)
{
    lifecycle.endSessionWork();
    EXPECT_EQ(session.settings().readProfileString(u"MenusComplets", "?").trimmed(), "0");
}

TEST_F(LifecycleFixture, GlobalErrorOffersRetryAndQuitsOnlyWhenConfirmed)
{
    struct Case {
        std::deque<int> answers;
        Lifecycle::ErrorAction expected;
    };
    // Retry resumes; Cancel leads to a second question, where Ok quits and Cancel resumes.
    const Case cases[] = {
        {{Msg::AnswerRetry}, Lifecycle::ErrorAction::Resume},
        {{Msg::AnswerCancel, Msg::AnswerOk}, Lifecycle::ErrorAction::Quit},
        {{Msg::AnswerCancel, Msg::AnswerCancel}, Lifecycle::ErrorAction::Resume},
    };
    for (const auto& c : cases) {
        ui.messages.clear();
        ui.answers = c.answers;
        EXPECT_EQ(lifecycle.handleGlobalError("division par zéro"), c.expected);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages[0].text, "Erreur globale: division par zéro");
        EXPECT_EQ(ui.messages[0].flags, 53);
        EXPECT_FALSE(session.state.starting);
    }
}

TEST_F(LifecycleFixture, StartupProfileKeys)
{
    const AppSettings& settings = session.settings();
    settings.writeProfileValue(u"Tracker", "1");
    settings.writeProfileValue(u"Sonnerie", "1");
    settings.writeProfileValue(u"SaveTime", "0");
    // SaveTime 0 is read as 100 units, and wordVersion becomes 6 with no key written for it.
    session.readStartupProfile();
    EXPECT_TRUE(session.state.trackerOn);
    // Sonnerie 1 leaves the beep silent while -1 below turns it on.
    EXPECT_FALSE(session.reporter().audibleBeep());
    EXPECT_EQ(session.state.saveTimeUnits, 100);
    EXPECT_EQ(session.state.wordVersion, "6");

    settings.writeProfileValue(u"Sonnerie", "-1");
    settings.writeProfileValue(u"SaveTime", "30");
    session.readStartupProfile();
    EXPECT_TRUE(session.reporter().audibleBeep());
    EXPECT_EQ(session.state.saveTimeUnits, 30);
}

} // namespace
