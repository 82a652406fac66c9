/*
 * Checks that yieldOnce runs the events already queued and that yieldingEvents is true only while
 * it does so. It also checks that a nested yieldOnce, called from inside a handler, does not run
 * an event that the handler queued itself.
 */
#include "core/shell/EventYield.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velarin;

namespace {

TEST(EventYield, RunsPendingEventsOnceAndNotInsideThemselves)
{
    int argc = 1;
    char name[] = "velarin-test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    bool firstRan = false, secondRan = false, secondRanInsideFirst = false;
    bool yieldingInsideFirst = false;
    QTimer::singleShot(0, &app, [&] {
        firstRan = true;
        yieldingInsideFirst = yieldingEvents();
        QTimer::singleShot(0, &app, [&] { secondRan = true; });
        yieldOnce(); // a handler yielding in turn must not run the next event inside itself
        secondRanInsideFirst = secondRan;
    });

    EXPECT_FALSE(yieldingEvents());
    yieldOnce();
    EXPECT_TRUE(firstRan);
    EXPECT_TRUE(yieldingInsideFirst);
    EXPECT_FALSE(secondRanInsideFirst);
    EXPECT_FALSE(yieldingEvents());
    // Only a plain processEvents after the outer yield delivers the second timer.
    QCoreApplication::processEvents();
    EXPECT_TRUE(secondRan);
}

} // namespace
