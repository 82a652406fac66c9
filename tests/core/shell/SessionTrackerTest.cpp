/*
 * Tests crash tracking of idea reads. beginRead writes the identifier into Idees.TRK in the base
 * directory, and endRead removes it, so a tracker still present at checkCrashTracker means the run
 * stopped mid-read. A yes to the scripted question adds the identifier to Idees.BAD in the state
 * folder, and any tracker over that folder then reads it. The fixture pairs a scripted
 * interaction, a manual clock, a session whose base is one temporary folder, and a tracker whose
 * state is another.
 */
#include "core/shell/FileUtils.h"
#include "core/shell/SessionTracker.h"
#include "support/ScriptedInteraction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velarin;

namespace {

// Gives an empty string when the file cannot be opened, so an absent bad list reads as empty.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed assertion here only leaves this helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct TrackerFixture : ::testing::Test {
    QTemporaryDir base, state;
    test::ScriptedInteraction ui;
    ManualClock clock;
    // Members are initialised in declaration order, so ui and clock already exist when the session
    // is built from them.
    Session session{ui, clock};
    std::unique_ptr<SessionTracker> tracker;

    void SetUp() override
    {
        session.state.baseDirectory = base.path();
        // The velarin subfolder of state is not created here; the test that needs a bad list on
        // disk before checking makes it itself.
        tracker = std::make_unique<SessionTracker>(session, state.path() + "/velarin");
    }
    QString badFile() const { return state.path() + "/velarin/Idees.BAD"; }
};

TEST_F(TrackerFixture, IdeaLeftInTheTrackerIsRecordedAsBadOnYes)
{
    tracker->beginRead("3F2A");
    EXPECT_TRUE(QFile::exists(base.filePath("Idees.TRK")));
    // The run dies here: endRead() never comes.
    ui.answers = {Msg::AnswerYes};
    tracker->checkCrashTracker();

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "La dernière session s'est terminée sur un défaut.\r\n"
                                   "Identificateur: 3F2A\r\nConfirmez-vous cette information ?");
    EXPECT_EQ(ui.messages[0].flags, 36);
    EXPECT_FALSE(QFile::exists(base.filePath("Idees.TRK")));
    EXPECT_TRUE(tracker->isBad("3F2A"));
    EXPECT_EQ(readAll(badFile()).trimmed(), "3F2A");

    // A second base of the same machine sees the same bad list.
    SessionTracker other(session, state.path() + "/velarin");
    other.checkCrashTracker();
    EXPECT_TRUE(other.isBad("3F2A"));
    EXPECT_FALSE(other.isBad("3F2")) << "identifiers match as whole words";
}

TEST_F(TrackerFixture, NoRecordsNothingAndACleanReadLeavesNoTracker)
{
    // A begin and end pair removes the tracker, so nothing is asked. A begin alone leaves one, and
    // answering no asks once, marks nothing bad and creates no bad file.
    tracker->beginRead("AB12");
    tracker->endRead();
    tracker->checkCrashTracker();
    EXPECT_TRUE(ui.messages.empty());

    tracker->beginRead("AB12");
    ui.answers = {Msg::AnswerNo};
    tracker->checkCrashTracker();
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_FALSE(tracker->isBad("AB12"));
    EXPECT_FALSE(QFile::exists(badFile()));
}

TEST_F(TrackerFixture, TrackerFileIsFoundWhateverItsLetterCase)
{
    // The tracker is found under an upper-case name with a lower-case extension. Its identifier
    // appears in the question, and the file is deleted afterwards.
    writeFile(base.filePath("IDEES.trk"), "77AA\r\n");
    tracker->checkCrashTracker();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("Identificateur: 77AA\r\n"));
    EXPECT_FALSE(QFile::exists(base.filePath("IDEES.trk")));
}

TEST_F(TrackerFixture, OversizedBadListStopsWithAMessage)
{
    QDir().mkpath(state.path() + "/velarin");
    QByteArray many;
    // 20000 distinct hex identifiers from 10000000 upward. The tracker reports the list as too
    // large once, holds the first but not the last, so loading stops before the end.
    for (int i = 0; i < 20000; ++i)
        many += QByteArray::number(0x10000000 + i, 16).toUpper() + "\r\n";
    writeFile(badFile(), many);
    tracker->checkCrashTracker();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Il y a trop d'enregistrements mauvais.");
    EXPECT_TRUE(tracker->isBad("10000000"));
    EXPECT_FALSE(tracker->isBad(QString::number(0x10000000 + 19999, 16).toUpper()));
}

TEST_F(TrackerFixture, ATrackerFileThatCannotBeWrittenIsReportedOnceInFrench)
{
    // A directory under the tracker's name makes writing it fail. Two reads give a single message,
    // and tracking stays off for this base.
    ASSERT_TRUE(QDir(base.path()).mkdir("Idees.TRK")); // stands where the tracker file is written
    for (const char* id : {"1A", "2B"}) {
        tracker->beginRead(id);
        tracker->endRead();
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Impossible d'ouvrir le fichier " + base.filePath("Idees.TRK")
                                       + " (fichier absent ou accès refusé).\r\n"
                                         "Le suivi des lectures d'idées est arrêté pour cette base.");
    EXPECT_TRUE(QFileInfo(base.filePath("Idees.TRK")).isDir());

    // Even once the directory is gone, beginRead writes nothing until checkCrashTracker turns
    // tracking back on, and no second message appears.
    ASSERT_TRUE(QDir(base.path()).rmdir("Idees.TRK"));
    tracker->beginRead("3C");
    EXPECT_FALSE(QFile::exists(base.filePath("Idees.TRK")));
    tracker->checkCrashTracker(); // the next opening of a base tracks again
    tracker->beginRead("3C");
    EXPECT_TRUE(QFile::exists(base.filePath("Idees.TRK")));
    EXPECT_EQ(ui.messages.size(), 1u);
}

} // namespace
