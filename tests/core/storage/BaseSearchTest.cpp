#include "core/shell/StatusIndicator.h"
#include "core/storage/base/BaseSearch.h"
#include "support/ScriptedInteraction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// Makes the files of a tree: "a/IDEES.MDB" is a file, "a/b/" an empty folder.
void makeTree(const QString& root, const QStringList& entries)
{
    for (const QString& entry : entries) {
        const QString path = QDir(root).filePath(entry);
        if (entry.endsWith(QLatin1Char('/'))) {
            ASSERT_TRUE(QDir().mkpath(path));
            continue;
        }
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
}

QStringList relative(const QString& root, const QStringList& paths)
{
    QStringList names;
    for (const QString& p : paths)
        names << QDir(root).relativeFilePath(p);
    return names;
}

TEST(BaseSearch, FindsTheFoldersHoldingABaseInSearchOrder)
{
    struct Case {
        const char* what;
        QStringList tree;
        QStringList expected;
    };
    const Case cases[] = {
        {"a base in the searched folder itself is not listed", {"IDEES.MDB", "vide/"}, {}},
        {"any letter case, at any depth", {"a/IDEES.MDB", "a/b/c/idees.mdb", "d/notes.txt"}, {"a", "a/b/c"}},
        {"a folder comes before the folders inside it, sisters in name order",
         {"b/IDEES.MDB", "a/IDEES.MDB", "a/z/Idees.Mdb", "a/y/IDEES.MDB"}, {"a", "a/y", "a/z", "b"}},
        {"a folder named like the base file is no base", {"a/IDEES.MDB/", "b/IDEES.MDB.bak"}, {}},
        {"hidden folders are searched too", {".cachée/IDEES.MDB"}, {".cachée"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        makeTree(dir.path(), c.tree);
        ScriptedInteraction ui;
        StatusIndicator status(ui);
        BaseSearch search(status);
        EXPECT_EQ(relative(dir.path(), search.findBases(dir.path())), c.expected);
        EXPECT_FALSE(search.cancelled());
        EXPECT_FALSE(ui.progressShown) << "the progress window is gone";
    }
}

TEST(BaseSearch, SymbolicLinksAreNotFollowed)
{
    QTemporaryDir dir;
    makeTree(dir.path(), {"vraie/IDEES.MDB"});
    // A link to a base and a link looping back to the top.
    ASSERT_TRUE(QFile::link(dir.filePath("vraie"), dir.filePath("lien")));
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("vraie/boucle")));
    ScriptedInteraction ui;
    StatusIndicator status(ui);
    EXPECT_EQ(relative(dir.path(), BaseSearch(status).findBases(dir.path())), QStringList{"vraie"});
}

TEST(BaseSearch, AnnulerStopsTheSearchAndKeepsWhatWasFound)
{
    QTemporaryDir dir;
    QStringList tree;
    for (int i = 0; i < 3 * BaseSearch::kPollEvery; ++i)
        tree << QStringLiteral("d%1/IDEES.MDB").arg(i, 3, 10, QLatin1Char('0'));
    makeTree(dir.path(), tree);
    ScriptedInteraction ui;
    StatusIndicator status(ui);
    BaseSearch search(status);

    ui.cancelAfterPolls = 1; // the second look at the cancel button
    const QStringList found = search.findBases(dir.path());
    EXPECT_TRUE(search.cancelled());
    // The folder itself and kPollEvery - 1 bases were read before the second look.
    EXPECT_EQ(found.size(), BaseSearch::kPollEvery - 1);
    EXPECT_TRUE(ui.progressText.contains(dir.path())) << "the progress names the folder being read";
    EXPECT_FALSE(ui.progressShown);

    ui.cancelAfterPolls = -1;
    ui.polls = 0;
    EXPECT_EQ(search.findBases(dir.path()).size(), 3 * BaseSearch::kPollEvery);
    EXPECT_FALSE(search.cancelled());
}

} // namespace
} // namespace velarin::test
