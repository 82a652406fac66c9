#include "core/shell/Lifecycle.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

using namespace velarin;

namespace {

struct RecordingEnd : SessionEndViews {
    QStringList log;
    void saveShownIdea() override { log << "idea"; }
    void saveOpenOutline() override { log << "outline"; }
    void closeBase() override { log << "close"; }
    void writeProfileValue(const QString& key, const QString& value) override
    {
        log << key + "=" + value;
    }
    QString formatMinute(DayCount) const override { return "13 déc. 26 18:00"; }
};

struct LifecycleFixture : ::testing::Test {
    test::ScriptedInteraction ui;
    ManualClock clock;
    Session session{ui, clock};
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
    EXPECT_EQ(views.log, QStringList({"idea", "outline", "MenusComplets=-1",
                                      "Dernière session=13 déc. 26 18:00", "close"}));
}

TEST_F(LifecycleFixture, CancelKeepsTheProgramRunningAndSavesNothing)
{
    ui.answers = {Msg::AnswerCancel};
    EXPECT_FALSE(lifecycle.quitApplication());
    EXPECT_TRUE(views.log.isEmpty());
}

TEST_F(LifecycleFixture, CloseBoxEndsAtOnceWithoutQuestionOrSave)
{
    EXPECT_TRUE(lifecycle.closeBoxPressed());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(views.log.isEmpty());
}

TEST_F(LifecycleFixture, CompleteMenusAreWrittenAsZero)
{
    lifecycle.endSessionWork();
    EXPECT_TRUE(views.log.contains("MenusComplets= 0"));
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

} // namespace
