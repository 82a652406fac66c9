// The key search window fRech2 over the idea list window, driven as a person would.
#include "GridTexts.h"
#include "SearchWindowFixture.h"

#include "core/mainwindow/MainLayout.h"
#include "core/shell/MainLoop.h"
#include "ui/search/KeySearchWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace velarin::test {
namespace {

class KeySearchWindowTest : public SearchWindowFixture {
protected:
    void SetUp() override
    {
        SearchWindowFixture::SetUp();
        // The last argument true gives the full criteria grid with reference rows and the SQL box;
        // the test for simplified menus builds one with false.
        window = std::make_unique<ui::KeySearchWindow>(ws, *list, true);
        window->openWindow();
    }

    int row(const char* label)
    {
        // Looks a row up by its label; a missing label is reported and gives -1, which the
        // caller's later calls then use.
        const int r = window->search().findRow(QString::fromUtf8(label));
        EXPECT_GE(r, 0) << label;
        return r;
    }
    QTableWidget& grid() { return *child<QTableWidget>(*window, "Grille"); }
    // Grid columns are read as 0 for the label, 1 for the key or value, 2 for the inclusion mark
    // and 3 for the count of ideas found.
    QString criteriaCell(int r, int c) { return grid().item(r, c)->text(); }
    void clickCriteria(int r, int c)
    {
        // A click on the cell's centre is sent to the viewport, because the viewport is the widget
        // that receives the table's mouse events.
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, grid().visualItemRect(grid().item(r, c)).center());
    }
    QComboBox& chooser(const char* name) { return *child<QComboBox>(*window, name); }
    // Clicks the row's key cell, types the key in the chooser and presses Enter.
    void giveKey(const char* label, const char* key)
    {
        clickCriteria(row(label), 1);
        // Row 0, the key row, is edited with "ComboClef"; every other row uses "ComboValeur".
        QComboBox& box = chooser(row(label) == 0 ? "ComboClef" : "ComboValeur");
        ASSERT_TRUE(box.isVisible());
        // Cleared first so a key left over from an earlier call is not extended by the new one.
        box.lineEdit()->clear();
        QTest::keyClicks(box.lineEdit(), key);
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    }
    QString label(const char* name) { return child<QLabel>(*window, name)->text(); }

    std::unique_ptr<ui::KeySearchWindow> window;
};

TEST_F(KeySearchWindowTest, IncludedCriteriaMakeTheirIntersectionShownInTheList)
{
    EXPECT_EQ(window->objectName(), "fRech2");
    EXPECT_EQ(window->windowTitle(), "Recherche sur clefs");
    EXPECT_EQ(criteriaCell(0, 0), "Analyse");
    EXPECT_EQ(criteriaCell(row("à jour du"), 0), "DteMaj");
    EXPECT_FALSE(chooser("ComboClef").isVisible());
    EXPECT_FALSE(child<QPushButton>(*window, "CmdGerer")->isVisible());
    EXPECT_EQ(label("LabelTaille"), "Taille de la sélection: 0");
    EXPECT_EQ(label("LabelClefs"), "Aucune clef sélectionnée");
    auto* show = child<QPushButton>(*window, "CmdAfficher");
    EXPECT_FALSE(show->isEnabled());

    giveKey("Analyse", "PARIS");
    EXPECT_EQ(criteriaCell(0, 1), "PARIS");
    // PARIS alone finds 12 ideas, but the selection size stays 0 until the row's inclusion cell is
    // clicked.
    EXPECT_EQ(criteriaCell(0, 3), "12");
    EXPECT_TRUE(child<QPushButton>(*window, "CmdGerer")->isVisible());
    clickCriteria(0, 2);
    EXPECT_TRUE(window->search().row(0).included);
    EXPECT_EQ(label("LabelTaille"), "Taille de la sélection: 12");

    giveKey("Domaine", "HISTOIRE");
    EXPECT_TRUE(chooser("ComboValeur").isVisible());
    EXPECT_FALSE(chooser("ComboClef").isVisible());
    // "&Gérer" appears only while the key row is being edited, which is why it is visible for
    // PARIS and hidden for the Domaine row.
    EXPECT_FALSE(child<QPushButton>(*window, "CmdGerer")->isVisible()) << "\"&Gérer\" is for the key row only";
    EXPECT_EQ(criteriaCell(row("Domaine"), 3), "30");
    clickCriteria(row("Domaine"), 2);
    // Included rows are intersected: PARIS with 12 ideas and HISTOIRE with 30 share 5, and the
    // label lists both keys.
    EXPECT_EQ(label("LabelTaille"), "Taille de la sélection: 5");
    EXPECT_EQ(label("LabelClefs"), "  PARIS  HISTOIRE");
    ASSERT_TRUE(show->isEnabled());

    QSignalSpy requests(list.get(), &ui::ListWindow::ideaRequested);
    QTest::mouseClick(show, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(list->isVisible());
    // Afficher hides the search window, fills the list with the five matches (identifiers 0 to 4)
    // and asks once for the first of them.
    EXPECT_EQ(gridIdentifiers(), SearchFixture::idRange(0, 4));
    EXPECT_EQ(child<QLabel>(*list, "Compte")->text(), " 5 idées");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0][1].toString(), id(0));

    window->openWindow();
    // A second click on row 0's inclusion cell leaves the key row out, so only HISTOIRE's 30 ideas
    // remain.
    clickCriteria(0, 2);
    EXPECT_EQ(label("LabelTaille"), "Taille de la sélection: 30") << "the key row left out";
    EXPECT_EQ(label("LabelClefs"), "  HISTOIRE");
}

TEST_F(KeySearchWindowTest, CriteriaShowWholeAndTheColumnsKeepTheirSharesWhenResized)
{
    giveKey("Analyse", "PARIS");
    EXPECT_EQ(cutTexts(grid(), 0), QStringList()) << "the criteria at the default size";
    EXPECT_EQ(cutTexts(grid(), 1), QStringList());
    EXPECT_EQ(cutTexts(grid(), 3), QStringList());

    window->resize(window->width() * 2, window->height());
    // Doubling the width keeps the key and value columns equal and the count column at 16/42 of
    // them, while the inclusion column keeps its fixed width; for example, a 420-pixel first
    // column gives about 160 for the count column.
    EXPECT_EQ(grid().columnWidth(0), grid().columnWidth(1));
    EXPECT_EQ(grid().columnWidth(2), MainLayout::pixels(480)) << "the inclusion picture keeps its width";
    EXPECT_NEAR(grid().columnWidth(3), grid().columnWidth(0) * 16 / 42, 2);
    // Columns 0, 1 and 3 together take 100/42 of column 0, so the rest of the grid stays close to
    // pixels(740) at any width.
    EXPECT_NEAR(grid().width() - grid().columnWidth(0) * 100 / 42, MainLayout::pixels(740), 4);
}

TEST_F(KeySearchWindowTest, TypingAKeyResetsTheRowAndARowFindingNothingStaysOut)
{
    giveKey("Analyse", "PAR*");
    // The pattern "PAR*" finds 14 ideas, 2 more than PARIS alone.
    EXPECT_EQ(criteriaCell(0, 3), "14");
    clickCriteria(0, 2);
    QTest::mouseClick(child<QPushButton>(*window, "CmdAfficher"), Qt::LeftButton);
    EXPECT_EQ(listGrid().rowCount(), 14);

    window->openWindow();
    clickCriteria(0, 1);
    // Reopening the window and clicking the key cell shows "PAR*" again without searching it anew,
    // so the count stays 14.
    EXPECT_EQ(chooser("ComboClef").currentText(), "PAR*") << "the window's own setting resets nothing";
    EXPECT_EQ(criteriaCell(0, 3), "14");
    QTest::keyClicks(chooser("ComboClef").lineEdit(), "X");
    // Any typed character resets the row: the count shows ND, the row leaves the selection and the
    // list's grid is emptied.
    EXPECT_EQ(criteriaCell(0, 3), "ND");
    EXPECT_FALSE(window->search().row(0).included);
    EXPECT_EQ(label("LabelTaille"), "Taille de la sélection: 0");
    EXPECT_EQ(child<QLabel>(*list, "Compte")->text(), " 0 idée") << "the list's grid is emptied";

    QTest::keyClick(chooser("ComboClef").lineEdit(), Qt::Key_Return);
    // Return searches "PAR*X", which finds no idea, so the count is 0 rather than ND.
    EXPECT_EQ(criteriaCell(0, 3), "0");
    // Clicking the inclusion cell of a row that found nothing leaves it out, so nothing can be
    // shown and Afficher stays disabled.
    clickCriteria(0, 2);
    EXPECT_FALSE(window->search().row(0).included);
    EXPECT_FALSE(child<QPushButton>(*window, "CmdAfficher")->isEnabled());
}

TEST_F(KeySearchWindowTest, SimplifiedMenusHaveNoReferenceRowsNorSqlBox)
{
    EXPECT_GT(window->search().firstReferenceRow(), 0);
    EXPECT_EQ(grid().rowCount(), window->search().rowCount());
    EXPECT_TRUE(child<QCheckBox>(*window, "CheckSql")->isVisible());

    ui::KeySearchWindow simplified(ws, *list, false);
    simplified.show();
    EXPECT_EQ(simplified.search().firstReferenceRow(), -1);
    // Without reference rows, the simplified grid has 6 rows and no SQL box.
    EXPECT_EQ(child<QTableWidget>(simplified, "Grille")->rowCount(), 6);
    EXPECT_FALSE(child<QCheckBox>(simplified, "CheckSql")->isVisible());
}

TEST_F(KeySearchWindowTest, AvecFiltreFollowsTheListsFilterAndSearchesTheRowsAgain)
{
    auto* withFilter = child<QCheckBox>(*window, "CheckFiltre");
    // "CheckFiltre" stays disabled while the list has no filter.
    EXPECT_FALSE(withFilter->isEnabled());
    giveKey("Analyse", "PARIS");
    ASSERT_EQ(criteriaCell(0, 3), "12");

    list->askDate = [](const QString&, const QString&) { return QStringLiteral("01/03/1996"); };
    // The list asks for a date, here the 1 March 1996 given by askDate, and keeps the ideas
    // updated after it.
    list->chooseFilter(DateFilter::After);
    ASSERT_TRUE(withFilter->isEnabled());
    QTest::mouseClick(withFilter, Qt::LeftButton);
    // Ticking "CheckFiltre" searches the filled rows again within the filter, so PARIS drops from
    // 12 to 7.
    EXPECT_EQ(criteriaCell(0, 3), "7") << "the PARIS ideas updated after 1 March 1996";

    list->disableAllFilters();
    // Removing the list's filters disables the box and searches again without them, bringing back
    // 12.
    EXPECT_FALSE(withFilter->isEnabled());
    EXPECT_EQ(criteriaCell(0, 3), "12");
}

TEST_F(KeySearchWindowTest, ModifierRequeteSqlWritesTheCombinedQueryOfTheList)
{
    giveKey("Analyse", "L'AN");
    clickCriteria(0, 2);
    QTest::mouseClick(child<QCheckBox>(*window, "CheckSql"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(*window, "CmdAfficher"), Qt::LeftButton);
    // The apostrophe of "L'AN" is doubled inside the SQL literal, and the query keeps the list's
    // order by date of update, newest first.
    EXPECT_EQ(list->selectionList().currentSql,
              "SELECT Idée.Cluq,Idée.Titre,DteMaj FROM Idée,Analyse WHERE (Idée.Cluq = Analyse.Cluq AND "
              "Analyse.Clef = 'L''AN') ORDER BY Idée.DteMaj DESC;");
    EXPECT_EQ(gridIdentifiers(), QStringList({id(39)}));
}

// On the key correction dialog: "&Eliminer" then "&Ok", or "&Annuler".
ModalAnswers::Step correction(bool eliminate)
{
    // Builds the answer for the "fRempKey" dialog: Eliminer then Ok, or Annuler alone.
    return [eliminate](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "fRempKey");
        if (eliminate)
            QTest::mouseClick(child<QPushButton>(dialog, "CmdEliminer"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(dialog, eliminate ? "CmdOk" : "CmdAnnuler"), Qt::LeftButton);
    };
}

TEST_F(KeySearchWindowTest, GererCorrectsTheKeyAndForgetsItWhenEliminated)
{
    clickCriteria(0, 1);
    QComboBox& keys = chooser("ComboClef");
    // The key chooser lists every key of the base, so PARTIR can be chosen even though no search
    // has run.
    ASSERT_GE(keys.findText("PARTIR"), 0) << "the chooser lists every key of the base";
    keys.setCurrentIndex(keys.findText("PARTIR"));
    auto* manage = child<QPushButton>(*window, "CmdGerer");
    {
        ModalAnswers answers({correction(false)});
        QTest::mouseClick(manage, Qt::LeftButton);
        // done() shows that the correction dialog really opened and was answered.
        EXPECT_TRUE(answers.done());
    }
    EXPECT_GE(keys.findText("PARTIR"), 0) << "cancelled: the key stays";
    {
        ModalAnswers answers({correction(true)});
        QTest::mouseClick(manage, Qt::LeftButton);
        EXPECT_TRUE(answers.done());
    }
    // After elimination PARTIR leaves both the chooser and the Analyse table.
    EXPECT_EQ(keys.findText("PARTIR"), -1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Analyse WHERE Clef = 'PARTIR'")), 0);
}

TEST_F(KeySearchWindowTest, EnterOrAChoiceInTheListSearchesTheRowOnce)
{
    int searches = 0;
    // beforeSearch counts searches, to check that a single Return or a single choice in the list
    // searches only once.
    window->search().beforeSearch = [&searches] { ++searches; };
    clickCriteria(0, 1);
    QComboBox& keys = chooser("ComboClef");
    QTest::keyClicks(keys.lineEdit(), "PARIS"); // a key of the chooser's list
    QTest::keyClick(keys.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(criteriaCell(0, 3), "12");
    // Return ends the key entry and does not press a default button, so the window stays open.
    EXPECT_TRUE(window->isVisible()) << "Enter is not the dialog's default button";

    const int partir = keys.findText("PARTIR");
    keys.setCurrentIndex(partir);
    // Choosing from the list emits activated, which searches the row a second time, and PARTIR
    // finds 2 ideas.
    Q_EMIT keys.activated(partir);
    EXPECT_EQ(searches, 2);
    EXPECT_EQ(criteriaCell(0, 3), "2");
}

TEST_F(KeySearchWindowTest, GettingTheFocusSavesTheCurrentIdea)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QString shown = saveNewIdea(QStringLiteral("Avant"));
    // The title is changed in memory only, with the idea marked modified, so that only a save can
    // put "Après" in the base.
    ws.idea().title = QStringLiteral("Après");
    ws.idea().modified = true;
    list->show();
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
    // Activating the list window must not save the idea.
    EXPECT_EQ(field(shown, QStringLiteral("Titre")).toString(), "Avant");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Activating the search window saves the current idea, so the stored title becomes "Après".
    EXPECT_EQ(field(shown, QStringLiteral("Titre")).toString(), "Après");
}

} // namespace
} // namespace velarin::test
