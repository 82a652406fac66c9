/*
 * Tests ErrorReporter's handling of repeated error texts against a ManualClock, along with its
 * forced display and its beep. It also tests StatusIndicator's busy and cancellable states as seen
 * through a ScriptedInteraction. Busy states begun directly do not nest, while BusyGuard scopes
 * do. Each guard ends its own state on leaving, even by an exception, and shows the outer text
 * again.
 */
#include "core/shell/ErrorReporter.h"
#include "core/shell/StatusIndicator.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace velarin;
using velarin::test::ScriptedInteraction;

namespace {

struct ReporterFixture : ::testing::Test {
    ScriptedInteraction ui;
    ManualClock clock;
    ErrorReporter reporter{ui, clock};
};

TEST_F(ReporterFixture, RepeatedErrorIsShownOnceThenAsPersistingAfterTheInterval)
{
    reporter.reportError("Erreur A");
    clock.advanceSeconds(4);
    reporter.reportError("Erreur A");
    clock.advanceSeconds(4);
    reporter.reportError("Erreur A");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].flags, 48);
    EXPECT_EQ(ui.messages[0].title, "Velarin");

    // The same text was held back at 4 and 8 s; at 34 s it is shown again with a prefix saying it
    // persists.
    clock.advanceSeconds(26); // 34 s after the first display
    reporter.reportError("Erreur A");
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "L'erreur suivante persiste:\r\nErreur A");
    // The interval counts from the last display, not the last call.
    clock.advanceSeconds(20);
    // 20 s after the last display and 54 after the first, so it is held back.
    reporter.reportError("Erreur A");
    EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(ReporterFixture, DifferentTextIsShownAtOnceAndResetsTheFirst)
{
    reporter.reportError("Erreur A");
    reporter.reportError("Erreur B");
    // Reporting B makes it the last text, so A is new again and shown.
    reporter.reportError("Erreur A");
    EXPECT_EQ(ui.texts(), QStringList({"Erreur A", "Erreur B", "Erreur A"}));
}

TEST_F(ReporterFixture, ForcedDisplayAlwaysShowsAndLeavesSuppressionAlone)
{
    reporter.reportError("Erreur A");
    reporter.reportError("Forcée", true);
    reporter.reportError("Forcée", true);
    reporter.reportError("Erreur A"); // still the last reported text: suppressed
    EXPECT_EQ(ui.texts(), QStringList({"Erreur A", "Forcée", "Forcée"}));
}

TEST_F(ReporterFixture, BeepIsAudibleOnlyWhenAsked)
{
    // beeps counts only audible beeps, which setAudibleBeep(true) turns on.
    reporter.showMessage("x", 0);
    EXPECT_EQ(ui.beeps, 0);
    reporter.setAudibleBeep(true);
    reporter.showMessage("x", 0);
    EXPECT_EQ(ui.beeps, 1);
}

TEST(StatusIndicator, BusyDoesNotNestAndEmptyTextShowsNoStatusLine)
{
    ScriptedInteraction ui;
    StatusIndicator status(ui);
    status.beginBusy("");
    EXPECT_TRUE(ui.busyShown);
    EXPECT_TRUE(ui.busyText.isEmpty());
    // A second beginBusy does not stack: one endBusy ends the busy state.
    status.beginBusy("Recherche");
    status.endBusy();
    EXPECT_FALSE(ui.busyShown);
    EXPECT_FALSE(status.busy());
}

TEST(StatusIndicator, AGuardEndsItsBusyStateWhateverIsThrownAndShowsTheOuterOneAgain)
{
    ScriptedInteraction ui;
    StatusIndicator status(ui);
    EXPECT_THROW(
        {
            const BusyGuard busy(status, "Recherche");
            EXPECT_EQ(ui.busyText, "Recherche");
            throw std::runtime_error("erreur");
        },
        std::runtime_error);
    // The guard's destructor ran during unwinding and ended the busy state.
    EXPECT_FALSE(status.busy());
    EXPECT_FALSE(ui.busyShown);
    {
        const BusyGuard outer(status, "Compactage");
        {
            const BusyGuard inner(status, "Réfection");
            EXPECT_EQ(ui.busyText, "Réfection");
        }
        EXPECT_TRUE(status.busy());
        EXPECT_EQ(ui.busyText, "Compactage");
    }
    EXPECT_FALSE(status.busy());
}

TEST(StatusIndicator, CancellableLoopSeesTheCancel)
{
    ScriptedInteraction ui;
    // cancelRequested answers no twice, then yes, so the loop takes two steps; endCancellable then
    // hides the progress.
    ui.cancelAfterPolls = 2;
    StatusIndicator status(ui);
    status.beginCancellable("Opération en cours");
    int steps = 0;
    while (!status.cancelRequested())
        ++steps;
    status.endCancellable();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(ui.progressShown);
}

} // namespace
