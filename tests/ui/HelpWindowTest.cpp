// The help window opened as a person opens it: the index, a keyword, the base
// chooser's "Aide" button and F1.
#include "ModalAnswers.h"
#include "core/shell/Legend.h"
#include "core/shell/Session.h"
#include "support/ScriptedInteraction.h"
#include "ui/help/HelpDesk.h"
#include "ui/storage/PathForm.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// Gives the file name of the page in the help window the desk is showing, or an empty string while
// no window is shown, so a test can compare pages without checking for null first.
QString shownPage(const ui::HelpDesk& desk)
{
    return desk.shownWindow() ? QFileInfo(desk.shownWindow()->currentPage()).fileName() : QString();
}

TEST(HelpWindowTest, OpensOnTheIndexAndOnAKeyword)
{
    ui::HelpDesk desk;
    // showIndex creates the window and shows it on the index page, whose text in the "Page"
    // browser must contain "Sommaire".
    desk.showIndex();
    ui::HelpWindow* window = desk.shownWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shownPage(desk), "index.html");
    EXPECT_TRUE(window->findChild<QTextBrowser*>("Page")->toPlainText().contains(QStringLiteral("Sommaire")));

    desk.showSearch();
    // showSearch must reuse the window that showIndex opened rather than open a second one.
    EXPECT_EQ(desk.shownWindow(), window) << "one help window for the program";
    auto* search = window->findChild<QLineEdit*>("TexteRecherche");
    // Each typed character filters "ListeSujets", so the prefix "expor" already puts a topic
    // starting with "exporter" first; Return then opens that topic's page, echanges.html.
    QTest::keyClicks(search, "expor");
    auto* topics = window->findChild<QListWidget*>("ListeSujets");
    ASSERT_GT(topics->count(), 0);
    EXPECT_TRUE(topics->item(0)->text().startsWith(QStringLiteral("exporter")));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(shownPage(desk), "echanges.html");

    // Accents and letter case do not matter.
    search->clear();
    // "ECHANGES" is upper case and has no accent, yet the first topic must be "échanges".
    QTest::keyClicks(search, "ECHANGES");
    ASSERT_GT(topics->count(), 0);
    EXPECT_TRUE(topics->item(0)->text().startsWith(QStringLiteral("échanges")));
}

TEST(HelpWindowTest, TheBaseChoosersAideOpensItsPageInsideTheDialog)
{
    QTemporaryDir root;
    ScriptedInteraction ui;
    // A manual clock keeps the session's time fixed for the test.
    ManualClock clock{45000.5};
    Session session{ui, clock, root.filePath("config/velarin.ini")};
    Legend legend;
    ui::HelpDesk desk;
    ui::PathFormDialog dialog(session, legend);
    // The dialog passes its help context number to the desk; the test never uses that number and
    // checks only the page it opens.
    dialog.onHelp = [&desk](int context) { desk.showContext(context); };
    QString directory = root.path();
    bool exclusive = false;
    bool readOnly = false;
    bool helpInside = false;
    QString page;
    // The answer runs while PathForm is modal and choose() has not yet returned, so its findings
    // go into locals that are checked after choose() returns.
    ModalAnswers answers({{QStringLiteral("PathForm"), [&](QDialog& form) {
                               QTest::mouseClick(form.findChild<QPushButton*>("CmdAide"), Qt::LeftButton);
                               // A window outside the modal dialog would take no input.
                               helpInside = desk.shownWindow() && desk.shownWindow()->parentWidget() == &form &&
                                            desk.shownWindow()->isVisible();
                               page = shownPage(desk);
                               // Rejecting the form makes choose() return false and destroys the
                               // form along with any help window parented to it.
                               form.reject();
                           }}});
    EXPECT_FALSE(dialog.choose(directory, exclusive, readOnly));
    EXPECT_TRUE(helpInside);
    EXPECT_EQ(page, "demarrage.html");
    EXPECT_EQ(desk.shownWindow(), nullptr) << "the help inside the dialog closes with it";
}

TEST(HelpWindowTest, F1OpensThePageOfTheWindowInFront)
{
    ui::HelpDesk desk;
    desk.watchF1();
    // Each case pairs a window's object name with the page F1 should open; a name with no page of
    // its own, "fInconnue", falls back to index.html.
    const struct {
        const char* window;
        const char* page;
    } cases[] = {{"Plan", "plans.html"}, {"fConfig", "reglages.html"}, {"fInconnue", "index.html"}};
    for (const auto& c : cases) {
        // A fresh top-level window for each case, named before F1 is pressed, so the desk finds
        // the name of the window in front.
        QWidget window;
        window.setObjectName(QString::fromLatin1(c.window));
        auto* box = new QLineEdit(&window);
        window.show();
        QTest::keyClick(box, Qt::Key_F1);
        EXPECT_EQ(shownPage(desk), c.page) << c.window;
        // F1 is taken by the desk and must not insert any character into the box that had the
        // focus.
        EXPECT_TRUE(box->text().isEmpty());
    }
}

} // namespace
} // namespace velarin::test
