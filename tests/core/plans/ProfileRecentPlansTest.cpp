/*
 * Checks that ProfileRecentPlans keeps recently used plan paths in the profile settings, newest
 * first. Paths that differ only in letter case count as one entry, and a new instance on the same
 * settings reads back the same list.
 */
#include "core/plans/ProfileRecentPlans.h"
#include "core/shell/Clock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velarin;

TEST(ProfileRecentPlans, KeptInTheProfileMostRecentFirst)
{
    QTemporaryDir dir;
    ManualClock clock;
    AppSettings settings(clock, dir.filePath("velarin.ini"));
    ProfileRecentPlans recent(settings);
    recent.add("/base/Un.pln");
    recent.add("/base/Deux.pln");
    recent.add("/BASE/un.PLN"); // already listed in another letter case
    EXPECT_EQ(recent.paths(), QStringList({"/base/Deux.pln", "/base/Un.pln"}));
    // The newest path is stored under the key Plan1.
    EXPECT_EQ(settings.readProfileString(u"Plan1", ""), "/base/Deux.pln");
    EXPECT_EQ(ProfileRecentPlans(settings).paths(), recent.paths());
}
