/*
 * Tests MainLoop, which records idea requests from handlers and carries them out on the next tick,
 * syncing the views other than the one the request came from. The same ticks also run the delayed
 * title refresh, the automatic save and the release of the reference. FakeViews logs each call so
 * the order of steps can be checked, and its insideABox hook runs code in the middle of a change
 * or a save, as a modal box would. The fixture uses a ManualClock, so timed work is driven by
 * advanceSeconds. It starts in exclusive mode with starting cleared.
 */
#include "core/shell/MainLoop.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velarin;

namespace {

struct FakeViews : LoopViews {
    QString current = "1A2B";
    bool changeSucceeds = true;
    bool autoSaveOn = true;
    QStringList log;
    // Runs while a change or a save is under way, as a message box lets the
    // loop's timer through.
    std::function<void()> insideABox;

    QString currentIdentifier() const override { return current; }
    bool changeIdea(const QString& target) override
    {
        log << "change " + target;
        if (insideABox)
            insideABox();
        // A failed change leaves current as it was.
        if (changeSucceeds)
            current = target;
        return changeSucceeds;
    }
    QString buttonBarTarget() const override { return "BB01"; }
    void dropHistoryHead() override { log << "history"; }
    void syncList(const QString&) override { log << "list"; }
    void syncButtonBar(const QString&) override { log << "bar"; }
    void syncOutline(const QString&) override { log << "outline"; }
    void refreshTitleInViews() override { log << "title"; }
    bool autoSaveEnabled() const override { return autoSaveOn; }
    void autoSave(bool keepEditing) override
    {
        log << (keepEditing ? "save-keep" : "save");
        if (insideABox)
            insideABox();
    }
    void releaseReference() override { log << "reference"; }
    double referenceLastEditTime() const override { return 0; }
    void placeLegend() override {}
};

struct LoopFixture : ::testing::Test {
    test::ScriptedInteraction ui;
    ManualClock clock;
    Session session{ui, clock};
    FakeViews views;
    MainLoop loop{session, views};

    void SetUp() override
    {
        session.state.exclusiveMode = true;
        session.state.starting = false; // the program runs
    }
};

TEST_F(LoopFixture, RequestIsCarriedOutAtTheNextPassWithTheViewsOfItsOrigin)
{
    struct Case {
        qint16 origin;
        QStringList expected;
    };
    // Each origin skips syncing its own view; ButtonBar changes to the bar's own target BB01
    // rather than the one requested, and Back also drops the head of the history.
    const Case cases[] = {
        {Origin::Outline, {"change 00FF", "list", "bar"}},
        {Origin::List, {"change 00FF", "bar", "outline"}},
        {Origin::ButtonBar, {"change BB01", "list", "outline"}},
        {Origin::Links, {"change 00FF", "list", "bar", "outline"}},
        {Origin::Back, {"change 00FF", "history", "list", "bar", "outline"}},
    };
    for (const auto& c : cases) {
        views.log.clear();
        views.current = "1A2B";
        loop.requestIdea(c.origin, "00FF");
        EXPECT_TRUE(views.log.isEmpty()) << "nothing happens inside the handler";
        loop.tick();
        EXPECT_EQ(views.log, c.expected) << "origin " << c.origin;
        // pendingRequest is back to 0 after the pass.
        EXPECT_EQ(session.state.pendingRequest, 0);
    }
}

TEST_F(LoopFixture, RequestForTheShownIdeaOrAProvisionalOneIsIgnored)
{
    // A request for the idea already shown is dropped at once.
    loop.requestIdea(Origin::List, "1A2B");
    EXPECT_EQ(session.state.pendingRequest, 0);
    // An identifier beginning with P is provisional and is never carried out.
    loop.requestIdea(Origin::List, "P1234");
    loop.tick();
    EXPECT_TRUE(views.log.isEmpty());
}

TEST_F(LoopFixture, NewerRequestReplacesAWaitingOneButASaveBlocksRequestsUntilThePass)
{
    loop.requestIdea(Origin::List, "0001");
    loop.requestIdea(Origin::Outline, "0002");
    loop.noteIdeaSaved(); // pending becomes 66
    loop.requestIdea(Origin::List, "0003");
    // Once the save mark is set, the request for 0003 is refused and 0002 stays the target.
    EXPECT_EQ(session.state.requestTarget, "0002");
    loop.tick();
    // The save mark turns the outline request into one that re-selects every view.
    EXPECT_EQ(views.log, QStringList({"change 0002", "list", "bar", "outline"}));

    views.log.clear();
    loop.noteIdeaSaved(); // a save with nothing pending only clears at the next pass
    loop.tick();
    EXPECT_TRUE(views.log.isEmpty());
    loop.requestIdea(Origin::List, "0004");
    EXPECT_EQ(session.state.pendingRequest, Origin::List);
}

TEST_F(LoopFixture, FailedChangeStopsBeforeTheViews)
{
    views.changeSucceeds = false;
    loop.requestIdea(Origin::Back, "00FF");
    loop.tick();
    // Only the change is attempted; no view is synced after it fails.
    EXPECT_EQ(views.log, QStringList({"change 00FF"}));
}

// A failing change shows its message in a modal box; the box lets the timer
// through, and the loop must not start the same request (and its box) again.
TEST_F(LoopFixture, APassInsideABoxDoesNothingAndAFailedRequestIsNotRetried)
{
    views.changeSucceeds = false;
    // Every box reached during the change runs a nested tick, which must find the loop busy and do
    // nothing.
    views.insideABox = [this] { loop.tick(); };
    loop.requestIdea(Origin::List, "00FF");
    loop.requestIdea(Origin::List, "00AA");
    // 00AA replaced 00FF before the pass, so only 00AA is tried.
    loop.tick();
    EXPECT_EQ(views.log, QStringList({"change 00AA"}));
    loop.tick();
    EXPECT_EQ(views.log, QStringList({"change 00AA"})) << "the failed request was consumed";
    EXPECT_EQ(session.state.pendingRequest, 0);
    EXPECT_TRUE(session.state.requestTarget.isEmpty());

    views.log.clear();
    // 200 seconds passes the save interval; the save's own box runs a nested tick, which must not
    // start a second save.
    clock.advanceSeconds(200);
    loop.tick();
    EXPECT_EQ(views.log.count("save-keep"), 1) << "the automatic save inside its own box is not repeated";
}

// The close box closes the base before the program ends; a pass of the loop
// meanwhile (a box lets the timer through) must not reach for that base.
TEST_F(LoopFixture, NothingIsDoneWhileTheProgramStartsOrCloses)
{
    loop.requestIdea(Origin::List, "00FF");
    clock.advanceSeconds(200);
    session.state.starting = true;
    loop.tick();
    EXPECT_TRUE(views.log.isEmpty());
    session.state.starting = false;
    loop.tick();
    EXPECT_TRUE(views.log.contains("change 00FF"));
}

TEST_F(LoopFixture, ARequestDuringTheChangeIsRefused)
{
    // The hook asks for another idea while the first change is still under way.
    views.insideABox = [this] { loop.requestIdea(Origin::Outline, "0BAD"); };
    loop.requestIdea(Origin::List, "00FF");
    loop.tick();
    loop.tick();
    EXPECT_EQ(views.log.filter("change"), QStringList({"change 00FF"}));
}

TEST_F(LoopFixture, TitleIsRefreshedAboutATenthOfASecondAfterTheLastKey)
{
    loop.noteTitleTyped();
    // 0.05 s is under the delay; the 0.11 s total below passes it.
    clock.advanceSeconds(0.05);
    loop.tick();
    EXPECT_FALSE(views.log.contains("title"));
    clock.advanceSeconds(0.06);
    loop.tick();
    EXPECT_TRUE(views.log.contains("title"));
    EXPECT_FALSE(session.state.titleSyncPending);
}

TEST_F(LoopFixture, AutomaticSaveFollowsSaveTimeAndItsConditions)
{
    session.state.saveTimeUnits = 0; // absent or 0 means 100 units
    clock.advanceSeconds(99);
    loop.tick();
    EXPECT_FALSE(views.log.contains("save-keep"));
    // 101 seconds in total passes 100 units at about 1.0022 s each, which is 100.22 s.
    clock.advanceSeconds(2);
    loop.tick();
    EXPECT_EQ(views.log.count("save-keep"), 1);
    // The 0 has been replaced by 100.
    EXPECT_EQ(session.state.saveTimeUnits, 100);

    views.log.clear();
    session.state.saveTimeUnits = 30;
    // In shared mode the save leaves edit mode, so it is logged as save rather than save-keep.
    session.state.exclusiveMode = false;
    clock.advanceSeconds(31);
    loop.tick();
    EXPECT_TRUE(views.log.contains("save")) << "shared mode leaves edit mode";

    views.log.clear();
    views.autoSaveOn = false;
    clock.advanceSeconds(100);
    loop.tick();
    EXPECT_FALSE(views.log.contains("save"));

    views.autoSaveOn = true;
    // A provisional identifier, with everything else ready for a save.
    views.current = "P00A1";
    loop.tick();
    EXPECT_FALSE(views.log.contains("save")) << "a provisional idea is never saved by the loop";
}

TEST_F(LoopFixture, ReferenceIsReleasedOnlyInSharedMode)
{
    // Exclusive mode keeps the reference; after the switch to shared mode, the next tick releases
    // it.
    clock.advanceSeconds(200);
    loop.tick();
    EXPECT_FALSE(views.log.contains("reference"));
    session.state.exclusiveMode = false;
    loop.tick();
    EXPECT_TRUE(views.log.contains("reference"));
}

TEST(MainLoop, SaveIntervalIsAboutOneSecondPerUnit)
{
    // 100 units come to about 100.22 seconds, so each unit is a little over one second.
    EXPECT_NEAR(MainLoop::saveInterval(100) / kOneSecond, 100.22, 0.01);
}

} // namespace
