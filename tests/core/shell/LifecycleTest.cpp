#include "core/shell/Lifecycle.h"
#include "core/shell/DateFormats.h"
#include "support/ScriptedInteraction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velarin;

namespace {

struct RecordingEnd : SessionEndViews {
    QStringList log;
    void saveShownIdea() override { log << "idea"; }
    void saveOpenOutline() override { log << "outline"; }
    void closeBase() override { log << "close"; }
    void removeQueryMenus() override { log << "menus"; }
    void endPrintJob() override { log << "print"; }
};

struct LifecycleFixture : ::testing::Test {
    QTemporaryDir home;
    test::ScriptedInteraction ui;
    ManualClock clock;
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
    EXPECT_EQ(views.log, QStringList({"idea", "outline", "print", "close", "menus"}));
    const AppSettings& settings = session.settings();
    EXPECT_EQ(settings.readProfileString(u"MenusComplets", "?"), "-1");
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
    session.readStartupProfile();
    EXPECT_TRUE(session.state.trackerOn);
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
