#include "core/config/HelpPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velarin {
namespace {

void writePage(const QTemporaryDir& dir, const char* name, const char* head)
{
    QFile f(dir.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("<html><head>") + head + "</head><body></body></html>");
}

TEST(HelpPagesTest, FindsPagesByKeywordContextAndWindow)
{
    QTemporaryDir dir;
    writePage(dir, "index.html", "<title>Sommaire</title><meta name=\"keywords\" content=\"sommaire\">");
    writePage(dir, "base.html",
              "<title>Choisir la base</title><meta name=\"keywords\" content=\"Répertoire de la base, mode exclusif\">"
              "<meta name=\"velarin-context\" content=\"110\"><meta name=\"velarin-windows\" content=\"PathForm, Bienvenue\">");
    writePage(dir, "plans.html",
              "<title>Plans</title><meta name=\"keywords\" content=\"plan, repère\">"
              "<meta name=\"velarin-windows\" content=\"Plan\">");
    const HelpPages pages(dir.path());

    QStringList found;
    for (const HelpTopic& t : pages.search(QStringLiteral("RE")))
        found << t.keyword + QLatin1Char('|') + t.title + QLatin1Char('|') + QFileInfo(t.file).fileName();
    EXPECT_EQ(found, QStringList({QStringLiteral("repère|Plans|plans.html"),
                                  QStringLiteral("Répertoire de la base|Choisir la base|base.html"),
                                  QStringLiteral("sommaire|Sommaire|index.html")})); // "re" inside comes last
    found.clear();
    for (const QString& inside : {QStringLiteral("EXCLU"), QStringLiteral("choisir"), QStringLiteral("pèr")})
        for (const HelpTopic& t : pages.search(inside))
            found << inside + QLatin1Char('|') + t.keyword;
    EXPECT_EQ(found, QStringList({"EXCLU|mode exclusif", "choisir|mode exclusif", "choisir|Répertoire de la base",
                                  "pèr|repère", "pèr|Répertoire de la base"}));
    EXPECT_TRUE(pages.search(QStringLiteral("introuvable")).isEmpty());
    EXPECT_EQ(pages.topics().size(), 5);

    EXPECT_EQ(QFileInfo(pages.pageForContext(110)).fileName(), "base.html");
    EXPECT_EQ(QFileInfo(pages.pageForWindow(QStringLiteral("Bienvenue"))).fileName(), "base.html");
    EXPECT_EQ(QFileInfo(pages.pageForWindow(QStringLiteral("Plan"))).fileName(), "plans.html");
    // Without a page of its own, the index.
    EXPECT_EQ(pages.pageForContext(999), dir.filePath(QStringLiteral("index.html")));
    EXPECT_EQ(pages.pageForWindow(QStringLiteral("fInconnue")), dir.filePath(QStringLiteral("index.html")));

    EXPECT_TRUE(HelpPages(dir.filePath(QStringLiteral("absent"))).indexPage().isEmpty());
}

// The pages installed with the program: found, titled, reachable from one
// another, and the base chooser's context among them.
TEST(HelpPagesTest, TheProgramsPagesHoldTogether)
{
    const QString directory = HelpPages::findDirectory();
    ASSERT_FALSE(directory.isEmpty());
    const HelpPages pages(directory);
    EXPECT_NE(pages.pageForContext(110), pages.indexPage());
    // F1 finds a page of its own in the windows people work in.
    for (const char* window : {"fPpale", "PathForm", "fClass2", "fConfigAnaly", "fRempKey", "fRech2", "Liste",
                               "fRechMot", "RechDate", "Plan", "FileForm", "fBdBiblio", "fBibRech", "fSQL", "frmQuery",
                               "fDynagrid", "fSQLParams", "fSaveReq", "fQueryDefsList", "EditFile", "fConfig", "fInfos"})
        EXPECT_NE(pages.pageForWindow(QString::fromLatin1(window)), pages.indexPage()) << window;
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)"));
    for (const QString& name : QDir(directory).entryList({QStringLiteral("*.html")})) {
        QFile f(QDir(directory).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("<title>"))) << name.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("name=\"keywords\""))) << name.toStdString();
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(QFileInfo::exists(QDir(directory).filePath(target))) << name.toStdString() << " -> "
                                                                              << target.toStdString();
        }
    }
}

} // namespace
} // namespace velarin
