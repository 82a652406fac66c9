// The SQL windows in the running program: the saved queries' menu entries, the
// editor with its edit menu and answer-sheet box, the parameter prompt.
#include "ModalAnswers.h"
#include "OutlineBase.h"

#include "core/shell/MainLoop.h"
#include "core/sql/SavedQueries.h"
#include "core/storage/base/BaseOptions.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/richtext/RichTextBox.h"
#include "ui/search/ListWindow.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"
#include "ui/sql/ShellQueryViews.h"
#include "ui/sql/SqlCommands.h"
#include "ui/sql/SqlEditorWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QTableWidget>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace velarin;

namespace {

// Before the shell starts, the base is opened on its own to create saved queries. Their names use
// the prefixes SEL, IMP, EXP, FTL and ACT, plus one named Brouillon. The base is closed again
// before start.
class SqlWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            test::BaseOfDirectory opened(files.dir);
            IdeaBase& base = opened.stack.base;
            ASSERT_TRUE(base.openIdeaBase());
            SavedQueries queries(*base.database());
            for (const char* name : {"SELZoé", "SELabricot", "IMPDepuis", "EXPVers", "FTLRécentes", "Brouillon"})
                queries.create(QString::fromUtf8(name), "SELECT Cluq FROM Idée");
            queries.create("ACTPurger", "DELETE FROM Idée WHERE Cluq = 'XXXX'");
            queries.create("SELMot", "PARAMETERS [Mot clé] Text; SELECT Cluq FROM Idée WHERE Titre LIKE '*[Mot clé]*'");
            // Stores the value list for the Mot clé parameter, with the choices separated by a
            // semicolon.
            BaseOptions(base).writeOption("STD", "Mot clé", "partie;tout");
            // Closing here lets shell.start open the base itself from the outline.
            base.closeIdeaBase();
        }
        ASSERT_TRUE(shell.start({files.outline}));
        main = shell.mainWindow();
    }

    // The captions of a menu's entries of that name, as shown.
    QStringList shownEntries(const char* menuName, const char* entryName) const
    {
        QStringList captions;
        // Only visible entries with that object name count, and a disabled entry gets " (inactif)"
        // appended to its caption.
        for (QAction* a : main->findChild<QMenu*>(menuName)->actions())
            if (a->isVisible() && a->objectName() == QLatin1String(entryName))
                captions << a->text() + (a->isEnabled() ? "" : " (inactif)");
        return captions;
    }

    QAction* entry(const char* menuName, const QString& caption) const
    {
        // Returns the first entry of the menu with exactly that caption, or nullptr if no entry
        // has it.
        for (QAction* a : main->findChild<QMenu*>(menuName)->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }

    void showIdea(const QString& id)
    {
        // The manual clock moves one second before the single tick, and callers expect the idea to
        // be current once showIdea returns.
        shell.loop().requestIdea(Origin::List, id);
        clock.advanceSeconds(1);
        shell.loop().tick();
    }

    // files, clock and shell are declared in this order because members are initialised in
    // declaration order, and shell is built from clock and a path in files.root.
    test::OutlineBase files;
    ManualClock clock{45000.5};
    ui::ProgramShell shell{clock, files.root.filePath("config/velarin.ini")};
    ui::MainWindow* main = nullptr;
};

TEST_F(SqlWindowsTest, SavedQueriesAreOfferedInTheMenusOfTheirKind)
{
    // The prefixes are dropped from the captions, and the selection entries come in the order
    // abricot, Mot, Zoé.
    EXPECT_EQ(shownEntries("MnuSelection", "Selection"), (QStringList{"abricot", "Mot", "Zoé"}));
    EXPECT_EQ(shownEntries("MnuAction", "Action"), QStringList{"Purger"});
    EXPECT_EQ(shownEntries("MnuEchanges", "MnuSqlReqImp"), QStringList{"Depuis"});
    EXPECT_EQ(shownEntries("MnuEchanges", "MnuSqlReqExp"), QStringList{"Vers"});
    EXPECT_EQ(shell.queryMenus().filter, QStringList{"Récentes"});

    // The abricot query selects every idea's Cluq, so the list's selection holds 1A2B.
    entry("MnuSelection", "abricot")->trigger();
    EXPECT_TRUE(shell.windows().listWindow().selectionList().selection().contains("1A2B"));

    // After the base closes, the placeholders alone, disabled.
    shell.clearQueryMenus();
    EXPECT_EQ(shownEntries("MnuSelection", "Selection"), QStringList{"(Pas de requête de sélection) (inactif)"});
    EXPECT_EQ(shownEntries("MnuAction", "Action"), QStringList{"(Pas de requête d'action) (inactif)"});
}

TEST_F(SqlWindowsTest, ThePromptOffersTheValueListAndEveryValueIsBound)
{
    QStringList proposed;
    test::ModalAnswers answers({{"fSQLParams", [&](QDialog& prompt) {
        auto* box = prompt.findChild<QComboBox*>("TexteParam0");
        for (int i = 0; i < box->count(); ++i)
            proposed << box->itemText(i);
        // The typed Premi fills the LIKE pattern as '*Premi*', which matches the title Première
        // partie of 1A2B.
        box->setEditText("Premi");
        prompt.findChild<QPushButton*>("CmdContinuer")->click();
    }}});
    entry("MnuSelection", "Mot")->trigger();
    EXPECT_EQ(proposed, (QStringList{"partie", "tout"}));
    EXPECT_EQ(shell.windows().listWindow().selectionList().selection(), QStringList{"1A2B"});
}

TEST_F(SqlWindowsTest, TheEditorRunsAConfirmedActionAndTheShownIdeaIsReadAgain)
{
    showIdea("1A2B");
    ASSERT_EQ(shell.ideas().currentIdentifier(), "1A2B");
    shell.windows().showList();
    QAction* current = shell.windows().listWindow().findChild<QAction*>("MnuSQLCourante");
    ASSERT_TRUE(current && current->isEnabled());
    // In the editor, the box goes empty, full, empty and full again before Continuer runs the
    // UPDATE. The second step answers Oui to the confirmation.
    test::ModalAnswers answers({
        {"fSQL", [](QDialog& editor) {
            auto* box = editor.findChild<QPlainTextEdit*>("TexteSQL");
            box->setPlainText("UPDATE Idée SET Titre = 'Renommée' WHERE Cluq = '1A2B'");
            box->selectAll();
            editor.findChild<QAction*>("MnuEdit4")->trigger(); // E&ffacer
            EXPECT_TRUE(box->toPlainText().isEmpty());
            editor.findChild<QAction*>("MnuUndo")->trigger();
            editor.findChild<QAction*>("MnuUndo")->trigger(); // the second undo redoes
            EXPECT_TRUE(box->toPlainText().isEmpty());
            editor.findChild<QAction*>("MnuUndo")->trigger();
            editor.findChild<QPushButton*>("CmdContinuer")->click();
        }},
        test::pressOnBox("Oui"),
    });
    current->trigger();
    // The title box shows the new title, so the shown idea was read from the base again after the
    // update.
    EXPECT_EQ(main->titleBox()->toPlainText(), "Renommée");
}

TEST_F(SqlWindowsTest, TheAnswerSheetBoxShowsTheRowsBeforeTheyReachTheIdeaList)
{
    // Stays -1 unless the answer sheet opens.
    int rowsShown = -1;
    test::ModalAnswers answers({
        {"fSQL", [](QDialog& editor) {
            editor.findChild<QPlainTextEdit*>("TexteSQL")->setPlainText("SELECT Cluq, Titre FROM Idée WHERE Cluq = '1A2B'");
            editor.findChild<QCheckBox*>("CheckFeuille")->setChecked(true);
            editor.findChild<QPushButton*>("CmdContinuer")->click();
        }},
        {"fDynagrid", [&](QDialog& sheet) {
            auto* grid = sheet.findChild<QTableWidget*>("Grid1");
            rowsShown = grid->rowCount();
            // Selects the first cell, the Cluq of 1A2B, before Continuer; the idea list then holds
            // that one id.
            grid->setRangeSelected({0, 0, 0, 0}, true);
            sheet.findChild<QPushButton*>("CmdContinuer")->click();
        }},
    });
    shell.sql().editCurrent();
    EXPECT_EQ(rowsShown, 1);
    EXPECT_EQ(shell.windows().listWindow().selectionList().selection(), QStringList{"1A2B"});
}

} // namespace
