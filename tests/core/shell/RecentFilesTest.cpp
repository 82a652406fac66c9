/*
 * Checks the four-slot recent-file list against the private profile that SettingsFixture provides.
 * Each test builds a RecentFiles over the fixture's settings, then loads or adds paths. It
 * compares the shown captions with what the profile then holds, under keys made of the kind name
 * and 1 to 4, "Plan" when no kind is given.
 */
#include "core/shell/RecentFiles.h"
#include "SettingsFixture.h"

using namespace velarin;
using velarin::test::SettingsFixture;

namespace {

class RecentFilesTest : public SettingsFixture {
protected:
    // Passes "(absente)" as the default, so a key that was never written stays distinct from one
    // that was written empty.
    QString profileValue(const char* key) const
    {
        return settings->readProfileString(QString::fromLatin1(key), "(absente)");
    }
};

TEST_F(RecentFilesTest, StartsWithFourEmptyCaptions)
{
    RecentFiles recent(*settings);
    // Before any load, each caption is the accelerator prefix and one space. entry() gives that
    // space-led text for slots 0 to 3 and an empty string for -1 and 4.
    EXPECT_EQ(recent.captions(), QStringList({"&1 ", "&2 ", "&3 ", "&4 "}));
    EXPECT_EQ(recent.entry(0), " ");
    EXPECT_EQ(recent.entry(4), "");
    EXPECT_EQ(recent.entry(-1), "");
}

TEST_F(RecentFilesTest, LoadShowsTheTrimmedProfileValues)
{
    // The keys differ in letter case and carry spaces, yet load finds plan3 and shows the values
    // trimmed, leaving slots 2 and 4 empty.
    writeProfile("[Velarin]\nPlan1=  /a/Projet.pln  \nplan3=/c.pln\n");
    RecentFiles recent(*settings);
    recent.load();
    EXPECT_EQ(recent.captions(), QStringList({"&1 /a/Projet.pln", "&2 ", "&3 /c.pln", "&4 "}));
    EXPECT_EQ(recent.entry(0), " /a/Projet.pln");
}

TEST_F(RecentFilesTest, AddPutsTheNewestFirstAndWritesTheFourKeys)
{
    RecentFiles recent(*settings);
    // Five adds into four slots push the first path out, and the spaces around trois are trimmed
    // before it is stored.
    for (const char* path : {"/p/un.pln", "/p/deux.pln", "  /p/trois.pln ", "/p/quatre.pln",
                             "/p/cinq.pln"})
        recent.add(path);
    const QStringList expected = {"&1 /p/cinq.pln", "&2 /p/quatre.pln", "&3 /p/trois.pln",
                                  "&4 /p/deux.pln"};
    EXPECT_EQ(recent.captions(), expected);
    EXPECT_EQ(profileValue("Plan1"), "/p/cinq.pln");
    EXPECT_EQ(profileValue("Plan4"), "/p/deux.pln");

    // A fresh list loading the same profile shows the same order, so all four keys were written.
    RecentFiles reloaded(*settings);
    reloaded.load();
    EXPECT_EQ(reloaded.captions(), expected);
}

TEST_F(RecentFilesTest, PathAlreadyListedInAnotherCaseChangesNothing)
{
    RecentFiles recent(*settings);
    recent.add("/Plans/Un.pln");
    recent.add("/Plans/Deux.pln");
    const QByteArray before = readFile(profilePath());
    // The match ignores case and surrounding spaces, so neither the order nor one byte of the
    // profile changes.
    recent.add("  /PLANS/un.PLN ");
    EXPECT_EQ(recent.captions(), QStringList({"&1 /Plans/Deux.pln", "&2 /Plans/Un.pln", "&3 ", "&4 "}));
    EXPECT_EQ(readFile(profilePath()), before);
}

TEST_F(RecentFilesTest, LongPathIsShownButNotWritten)
{
    RecentFiles recent(*settings);
    recent.add("/court.pln");
    // A path too long to store is still shown first. Plan1 keeps its earlier value, while Plan2
    // receives the entry that moved down.
    const QString longPath = "/" + QString(84, u'x'); // 85 characters
    recent.add(longPath);
    EXPECT_EQ(recent.captions()[0], "&1 " + longPath);
    EXPECT_EQ(recent.captions()[1], "&2 /court.pln");
    EXPECT_EQ(profileValue("Plan1"), "/court.pln"); // kept its previous value
    EXPECT_EQ(profileValue("Plan2"), "/court.pln");

    // The limit counts the entry's leading space: 79 characters make an entry of 80 and are
    // refused, while 78 make 79 and are written.
    const QString limit = "/" + QString(78, u'y'); // entry of 80 with its space: not written
    recent.add(limit);
    EXPECT_EQ(profileValue("Plan1"), "/court.pln");
    const QString fits = "/" + QString(77, u'z'); // entry of 79: written
    recent.add(fits);
    EXPECT_EQ(profileValue("Plan1"), fits);
}

TEST_F(RecentFilesTest, KindNamesTheKeys)
{
    // The second argument replaces "Plan" in the key names, so no Plan key appears.
    RecentFiles recent(*settings, "Texte");
    recent.add("/t.doc");
    EXPECT_EQ(profileValue("Texte1"), "/t.doc");
    EXPECT_EQ(profileValue("Plan1"), "(absente)");
}

} // namespace
