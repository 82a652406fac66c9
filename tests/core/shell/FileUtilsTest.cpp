/*
 * Exercises the file helpers against a temporary folder: copying with its error dialog and retry,
 * case-insensitive lookup and pattern matching, path splitting, the state directory taken from
 * XDG_STATE_HOME, and the mounted-volume queries. FileFixture builds an ErrorReporter over a
 * ScriptedInteraction, so each failure shows up as a recorded message whose reply is taken from
 * the scripted answers. FixingInteraction instead repairs the cause before answering Retry, which
 * lets the retry path succeed.
 */
#include "core/shell/ErrorReporter.h"
#include "core/shell/FileUtils.h"
#include "core/shell/MountedVolume.h"
#include "support/ScriptedInteraction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velarin;
using velarin::test::ScriptedInteraction;

namespace {

// Byte i is (i * 31 + 7) mod 251, so the content varies from byte to byte and is never all zeros;
// for i = 2 the byte is 69.
QByteArray sampleBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + 7) % 251);
    return bytes;
}

// ASSERT_TRUE inside a void helper returns only from this helper, so the calling test carries on
// after a failed open.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file yields an empty array, which then fails the comparison with any
    // non-empty expectation.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct FileFixture : ::testing::Test {
    QTemporaryDir tmp;
    ScriptedInteraction ui;
    ManualClock clock;
    // Declared after ui and clock, so it is constructed from them once they exist.
    ErrorReporter reporter{ui, clock};
    QString path(const QString& name) const { return tmp.filePath(name); }
};

TEST_F(FileFixture, CopyReplacesALongerDestinationWithTheWholeSource)
{
    const QByteArray source = sampleBytes(5000); // more than one block, not a whole number
    writeFile(path("source.pln"), source);
    // The destination is longer than the source, so the copy must shorten it rather than keep the
    // tail of the 9000 bytes.
    writeFile(path("copie.pln"), sampleBytes(9000));
    ASSERT_TRUE(copyFile(path("source.pln"), path("copie.pln"), reporter));
    EXPECT_EQ(readFile(path("copie.pln")), source);

    ASSERT_TRUE(copyFile(path("source.pln"), path("nouvelle.pln"), reporter));
    EXPECT_EQ(readFile(path("nouvelle.pln")), source);

    writeFile(path("vide"), QByteArray());
    // An empty source must cut the existing 5000-byte copy down to size zero.
    ASSERT_TRUE(copyFile(path("vide"), path("copie.pln"), reporter));
    EXPECT_EQ(QFileInfo(path("copie.pln")).size(), 0);
    // None of the three copies showed a message.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FileFixture, CopyOntoItselfKeepsTheFile)
{
    const QByteArray bytes = sampleBytes(5000);
    writeFile(path("seul.pln"), bytes);
    ASSERT_TRUE(copyFile(path("seul.pln"), path("seul.pln"), reporter));
    EXPECT_EQ(readFile(path("seul.pln")), bytes);
}

TEST_F(FileFixture, FailedCopyAsksRetryOrCancelAndLeavesNothingBehind)
{
    writeFile(path("source.pln"), sampleBytes(5000));
    const QString target = path("absent/copie.pln");
    // Retry fails again because the folder is still missing, then Cancel ends the copy, which
    // gives two messages.
    ui.answers = {Msg::AnswerRetry, Msg::AnswerCancel};
    EXPECT_FALSE(copyFile(path("source.pln"), target, reporter));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].flags, 53);
    EXPECT_EQ(ui.messages[0].title, "Velarin");
    EXPECT_TRUE(ui.messages[0].text.startsWith("Le fichier n'a pu être recopié.\r\n"));
    // The message names the folder that is missing; on failure the whole text is printed.
    EXPECT_TRUE(ui.messages[0].text.contains(path("absent"))) << ui.messages[0].text.toStdString();
    // No partial file is left at the target.
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(FileFixture, MissingSourceLeavesTheDestinationAsItWas)
{
    writeFile(path("garde.pln"), "contenu");
    ui.answers = {Msg::AnswerCancel};
    // One Cancel is enough: the copy gives up after its first message without touching the
    // destination.
    EXPECT_FALSE(copyFile(path("introuvable.pln"), path("garde.pln"), reporter));
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(readFile(path("garde.pln")), "contenu");
}

// Answers Retry after making the missing folder, as a person would fix the cause.
struct FixingInteraction : ScriptedInteraction {
    QString folderToMake;
    // Records the message as the base class does, then creates the folder so that the retry which
    // follows finds it.
    int showMessage(const QString& text, int flags, const QString& title) override
    {
        ScriptedInteraction::showMessage(text, flags, title);
        QDir().mkpath(folderToMake);
        return Msg::AnswerRetry;
    }
};

TEST_F(FileFixture, RetryCopiesAgain)
{
    FixingInteraction fixing;
    fixing.folderToMake = path("plus-tard");
    ErrorReporter fixingReporter(fixing, clock);
    const QByteArray bytes = sampleBytes(5000);
    writeFile(path("source.pln"), bytes);
    EXPECT_TRUE(copyFile(path("source.pln"), path("plus-tard/copie.pln"), fixingReporter));
    // Only one message, since the first retry succeeds.
    EXPECT_EQ(fixing.messages.size(), 1u);
    EXPECT_EQ(readFile(path("plus-tard/copie.pln")), bytes);
}

TEST_F(FileFixture, FileExistsMatchesPatternsWithoutRegardToCase)
{
    writeFile(path("b.PLN"), "x");
    writeFile(path("a.pln"), "x");
    writeFile(path("IDEES.MDB"), "x");
    writeFile(path("LISEZMOI"), "x");
    writeFile(path("plan[1].pln"), "x");
    QDir(tmp.path()).mkdir("dossier.pln");
    // a.pln is expected over b.PLN even though b.PLN was written first.
    EXPECT_EQ(fileExists(path("*.pln")), "a.pln");
    EXPECT_EQ(fileExists(path("b.pln")), "b.PLN");
    EXPECT_EQ(fileExists(path("idees.mdb")), "IDEES.MDB");
    EXPECT_EQ(fileExists(path("IDEES.*")), "IDEES.MDB");
    EXPECT_EQ(fileExists(path("*.*")), "a.pln");
    EXPECT_EQ(fileExists(path("LISEZ?OI")), "LISEZMOI");
    // Brackets are taken literally rather than as a character class, so plan1.pln below is not
    // matched.
    EXPECT_EQ(fileExists(path("PLAN[1].pln")), "plan[1].pln");
    EXPECT_EQ(fileExists(path("plan[1]*")), "plan[1].pln");
    EXPECT_EQ(fileExists(path("plan1.pln")), "");
    EXPECT_EQ(fileExists(path("*.doc")), "");
    EXPECT_EQ(fileExists(path("dossier.pln")), ""); // folders are not files
    EXPECT_EQ(fileExists(path("absent/*.pln")), "");
    EXPECT_EQ(fileExists(""), "");
}

TEST_F(FileFixture, FilesAreFoundWhateverTheirLetterCase)
{
    writeFile(path("Idees.mdb"), "x");
    writeFile(path("idees.ini"), "x");
    writeFile(path("IDEES.ini"), "x");
    EXPECT_EQ(findFileIgnoringCase(tmp.path(), "IDEES.MDB"), path("Idees.mdb"));
    EXPECT_EQ(findFileIgnoringCase(tmp.path(), "IDEES.ini"), path("IDEES.ini")); // exact wins
    EXPECT_EQ(findFileIgnoringCase(tmp.path(), "Idees.TRK"), "");
    EXPECT_EQ(findFileIgnoringCase(path("absent"), "Idees.TRK"), "");
    // pathIgnoringCase returns the spelling found on disk when a file matches, and otherwise the
    // asked name joined to the folder.
    EXPECT_EQ(pathIgnoringCase(tmp.path(), "IDEES.MDB"), path("Idees.mdb"));
    EXPECT_EQ(pathIgnoringCase(tmp.path(), "Idees.TRK"), path("Idees.TRK"));
}

TEST_F(FileFixture, FailedRemovalIsDescribedInFrench)
{
    QFile folder(tmp.path()); // a directory is not removed as a file
    ASSERT_FALSE(folder.remove());
    // The description names the path held by the QFile.
    EXPECT_EQ(fileErrorDescription(folder), "Impossible de supprimer le fichier " + tmp.path() + ".");
}

TEST(FileUtils, SplitPathCases)
{
    struct Case {
        QString path, directory, file;
    };
    // Trailing blanks are trimmed only when the path contains a slash, and a trailing slash gives
    // an empty file name.
    const Case cases[] = {
        {"/home/marie/Idées/plan.pln", "/home/marie/Idées", "plan.pln"},
        {"/plan.pln", "", "plan.pln"},
        {"plan.pln ", "", "plan.pln "}, // no "/": taken as it is
        {"/home/marie/plan.pln  ", "/home/marie", "plan.pln"},
        {"/home/marie/", "/home/marie", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Outputs start non-empty so that an empty expected result proves they were overwritten.
        QString directory = "x", file = "y";
        splitPath(c.path, directory, file);
        EXPECT_EQ(directory, c.directory) << c.path.toStdString();
        EXPECT_EQ(file, c.file) << c.path.toStdString();
    }
    // The path may be one of its own results.
    QString p = "/a/b/c.pln", dir;
    // p is both the input and the file output, so the result must be right even when they alias.
    splitPath(p, dir, p);
    EXPECT_EQ(dir, "/a/b");
    EXPECT_EQ(p, "c.pln");
}

TEST(FileUtils, StateDirectoryFollowsXdgAndIsCreated)
{
    QTemporaryDir tmp;
    // The variable is saved here and restored at the end, so later tests see the environment
    // unchanged.
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", tmp.filePath("etat").toUtf8());
    const QString dir = windowsDirectory();
    // The returned directory ends with a slash and exists after the call.
    EXPECT_EQ(dir, tmp.filePath("etat/velarin/"));
    EXPECT_TRUE(QFileInfo(dir).isDir());

    qputenv("XDG_STATE_HOME", "relatif"); // relative values are ignored
    EXPECT_EQ(windowsDirectory(), QDir::homePath() + "/.local/state/velarin/");
    if (saved.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", saved);
}

TEST(MountedVolume, NetworkAndOpticalFileSystemsAreNotLocal)
{
    // Upper-case FUSE.SSHFS counts as remote too, while fuse.encfs and fuseblk below count as
    // local.
    for (const char* remote : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs",
                               "9p", "fuse.rclone", "FUSE.SSHFS", "iso9660", "udf", "ceph"})
        EXPECT_FALSE(isLocalFileSystemType(remote)) << remote;
    for (const char* local : {"ext4", "xfs", "btrfs", "vfat", "exfat", "ntfs3", "fuseblk", "tmpfs",
                              "fuse.encfs", "overlay", "zfs"})
        EXPECT_TRUE(isLocalFileSystemType(local)) << local;
}

TEST(MountedVolume, PathsLieOnAMountedVolume)
{
    // Reads the real mount table, relying only on there being at least one volume and on the temp
    // folder lying on one of them.
    const QList<MountedVolume> volumes = mountedVolumes();
    ASSERT_FALSE(volumes.isEmpty());
    QStringList roots;
    for (const MountedVolume& v : volumes)
        roots << v.rootPath;
    const QString rootOfTemp = mountPointOf(QDir::tempPath());
    EXPECT_TRUE(roots.contains(rootOfTemp)) << rootOfTemp.toStdString();
    // A path that does not exist yet lies on the volume of its nearest folder.
    EXPECT_EQ(mountPointOf(QDir::tempPath() + "/absent/encore/plan.pln"), rootOfTemp);
    // An empty path lies on no volume and is not local.
    EXPECT_EQ(mountPointOf(""), "");
    EXPECT_FALSE(isLocalPath(""));
}

} // namespace
