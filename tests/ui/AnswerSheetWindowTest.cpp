/*
 * Drives the answer sheet, the query builder, and the compact and repair commands of the program
 * on its outline. Each modal dialog is answered by a ModalAnswers step matched to its object name.
 * The SheetProgram fixture provides two ideas, 1A2B and a second one with a random identifier, and
 * counts rows through the shell's session. A sheet is opened either straight from a statement or
 * from the builder run by the Sql command. Results are checked on the dialog state, the rows
 * transferred and the idea list's selection.
 */
#include "ModalAnswers.h"
#include "ProgramOnOutline.h"

#include "core/storage/base/IdeaBase.h"
#include "ui/sql/AnswerSheetShellHost.h"
#include "ui/sql/QueryBuilderWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace velarin;
using velarin::test::ModalAnswers;
using velarin::test::ModalStep;

namespace {

// Notes the text of the next message box, then answers it as pressOnBox does.
ModalStep noteText(const QString& caption, QStringList& texts)
{
    const ModalStep press = test::pressOnBox(caption);
    // texts is held by reference, so it must outlive the ModalAnswers that runs the step. The
    // message box text is read before the box is answered.
    return ModalStep([press, &texts](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            texts << box->text();
        press.answer(dialog);
    });
}

// The program on its outline with ideas 1A2B (the outline's) and a second one.
class SheetProgram : public test::ProgramOnOutline {
protected:
    void SetUp() override
    {
        ProgramOnOutline::SetUp();
        // One pass of the loop runs before the ideas are listed, and listTwoIdeas gives back the
        // second idea's identifier.
        nextPass();
        second = listTwoIdeas();
    }

    Database& db() { return *shell.session().ideaBase().database(); }
    // Takes the first column of the snapshot's first row, such as a Count(*).
    qint64 count(const QString& sql) { return db().openSnapshot(sql)->value(0).toInt(); }

    QString second;
};

TEST_F(SheetProgram, ARowsIdeaIsShownByTheLoopAfterTheSheetCloses)
{
    QString shownInside;
    {
        ModalAnswers answers({ModalStep(QStringLiteral("fDynagrid"), [&](QDialog& sheet) {
            auto* grid = sheet.findChild<QTableWidget*>(QStringLiteral("Grid1"));
            ASSERT_EQ(grid->rowCount(), 2);
            EXPECT_EQ(sheet.windowTitle(), QStringLiteral(" feuille de réponse: Idée [2 rows]"));
            EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("CLUQ"));
            // The second idea's identifier is drawn at random: its row is not known in advance.
            const auto found = grid->findItems(QStringLiteral("1A2B"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            grid->setCurrentCell(found.front()->row(), 1);
            // F4 on the 1A2B row asks for that idea, but while the sheet is open the current idea
            // is still the second one. The loop's next pass then shows 1A2B.
            QTest::keyClick(grid, Qt::Key_F4);
            shownInside = shell.ideas().currentIdentifier();
        })});
        const ui::AnswerSheetResult result = shell.answerSheets().showStatement(
            "SELECT Cluq, Titre FROM Idée WHERE Cluq IN ('1A2B', '" + second + "') ORDER BY Cluq DESC");
        // A sheet left with F4 reports dialog state 999, while one left with Continuer reports 0.
        EXPECT_EQ(result.dialogState, 999);
    }
    EXPECT_EQ(shownInside, second) << "the shown idea does not change inside the sheet";
    nextPass();
    EXPECT_EQ(shell.ideas().currentIdentifier(), QStringLiteral("1A2B"));
}

TEST_F(SheetProgram, ContinuingTransfersTheSelectedRowsIntoTheIdeaList)
{
    // The selection is emptied first, so the two rows counted afterwards can only come from the
    // transfer.
    shell.windows().listWindow().selectionList().selection() = {};
    ModalAnswers answers({ModalStep(QStringLiteral("fDynagrid"), [](QDialog& sheet) {
        auto* grid = sheet.findChild<QTableWidget*>(QStringLiteral("Grid1"));
        // The range from row 0 to row 1 in column 0 selects both rows.
        grid->setRangeSelected({0, 0, 1, 0}, true);
        sheet.findChild<QPushButton*>(QStringLiteral("CmdContinuer"))->click();
    })});
    const ui::AnswerSheetResult result =
        shell.answerSheets().showStatement("SELECT Cluq FROM Idée WHERE Cluq IN ('1A2B', '" + second + "')");
    EXPECT_EQ(result.transferred, 2);
    EXPECT_EQ(result.dialogState, 0);
    EXPECT_EQ(shell.windows().listWindow().selectionList().selection().size(), 2);
}

TEST_F(SheetProgram, TheBuilderShowsItsStatementAndRunsItIntoTheSheet)
{
    QString shown;
    QStringList sheetTitles;
    ModalAnswers answers({
        ModalStep(QStringLiteral("frmQuery"), [&](QDialog& builder) {
            auto* tables = builder.findChild<QListWidget*>(QStringLiteral("ListTables"));
            const auto found = tables->findItems(QStringLiteral("Idée"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            found.front()->setSelected(true);
            auto* field = builder.findChild<QComboBox*>(QStringLiteral("ComboChamp"));
            field->setCurrentText(QStringLiteral("Idée.Cluq"));
            builder.findChild<QComboBox*>(QStringLiteral("ComboValeur"))->setEditText(second);
            // CmdAnd adds the condition Idée.Cluq = second to the statement, which is read back
            // before CheckDyna makes Continuer open the answer sheet.
            builder.findChild<QPushButton*>(QStringLiteral("CmdAnd"))->click();
            shown = builder.findChild<QPlainTextEdit*>(QStringLiteral("Instruction"))->toPlainText();
            builder.findChild<QCheckBox*>(QStringLiteral("CheckDyna"))->setChecked(true);
            builder.findChild<QPushButton*>(QStringLiteral("CmdContinuer"))->click();
        }),
        ModalStep(QStringLiteral("fDynagrid"), [&](QDialog& sheet) {
            sheetTitles << sheet.windowTitle();
            sheet.findChild<QPushButton*>(QStringLiteral("CmdContinuer"))->click();
        }),
    });
    main->runCommand(ui::MainCommand::Sql);
    EXPECT_EQ(shown, "Select Idée.* From Idée Where (Idée.Cluq = '" + second + "' )");
    EXPECT_EQ(sheetTitles, QStringList{QStringLiteral(" feuille de réponse: Idée [1 rows]")});
    EXPECT_EQ(shell.windows().listWindow().selectionList().selection(), QStringList{second});
}

TEST_F(SheetProgram, WithoutTheSheetBoxTheBuildersSelectionGoesStraightToTheIdeaList)
{
    // Any other dialog (an answer sheet, a question) would be a stray and fail the test.
    ModalAnswers answers({ModalStep(QStringLiteral("frmQuery"), [&](QDialog& builder) {
        // With CheckDyna left unchecked, Continuer puts the builder's result in the idea list with
        // no sheet at all.
        builder.findChild<QListWidget*>(QStringLiteral("ListTables"))
            ->findItems(QStringLiteral("Idée"), Qt::MatchExactly)
            .front()
            ->setSelected(true);
        builder.findChild<QComboBox*>(QStringLiteral("ComboChamp"))->setCurrentText(QStringLiteral("Idée.Cluq"));
        builder.findChild<QComboBox*>(QStringLiteral("ComboValeur"))->setEditText(second);
        builder.findChild<QPushButton*>(QStringLiteral("CmdAnd"))->click();
        builder.findChild<QPushButton*>(QStringLiteral("CmdContinuer"))->click();
    })});
    main->runCommand(ui::MainCommand::Sql);
    EXPECT_EQ(shell.windows().listWindow().selectionList().selection(), QStringList{second});
}

TEST_F(SheetProgram, CompactingFromTheMenuShowsTheIdeaAgainAndDropsAProvisionalOne)
{
    QStringList texts;
    {
        ModalAnswers answers({noteText(QStringLiteral("Oui"), texts)});
        // The confirmation ending with "Voulez-vous compacter?" is answered Oui. Afterwards the
        // base is open again, the second idea is shown and the main window is enabled.
        main->runCommand(ui::MainCommand::Compact);
    }
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("Voulez-vous compacter?")));
    ASSERT_TRUE(shell.session().ideaBase().isOpen());
    EXPECT_EQ(shell.ideas().currentIdentifier(), second);
    EXPECT_TRUE(main->isEnabled());

    // A new idea gets a provisional identifier starting with P. Compacting removes it from the
    // Idée table and shows another new provisional idea in its place.
    main->runCommand(ui::MainCommand::NewIdea);
    const QString provisional = shell.ideas().currentIdentifier();
    ASSERT_TRUE(provisional.startsWith(QLatin1Char('P')));
    {
        ModalAnswers answers({noteText(QStringLiteral("Oui"), texts)});
        main->runCommand(ui::MainCommand::Compact);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Idée WHERE Cluq = '") + provisional + "'"), 0);
    EXPECT_NE(shell.ideas().currentIdentifier(), provisional);
    EXPECT_TRUE(shell.ideas().currentIdentifier().startsWith(QLatin1Char('P'))) << "a new idea is shown";
}

TEST_F(SheetProgram, AFailedCompactionGoesOnWithTheUntouchedBaseAndRepairReopensIt)
{
    // A directory named IDEESP.MDB makes the temporary name unusable, so compaction fails after
    // the confirmation. An error box, answered OK, follows.
    ASSERT_TRUE(QDir(files.dir).mkdir(QStringLiteral("IDEESP.MDB"))); // the temporary name cannot be used
    QStringList texts;
    {
        ModalAnswers answers({noteText(QStringLiteral("Oui"), texts), noteText(QStringLiteral("OK"), texts)});
        main->runCommand(ui::MainCommand::Compact);
    }
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Erreur au cours du compactage de la base d'idées: ")));
    ASSERT_TRUE(shell.session().ideaBase().isOpen());
    EXPECT_EQ(shell.ideas().currentIdentifier(), second);
    // The base is untouched, with both ideas still in it.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Idée")), 2);

    texts.clear();
    {
        ModalAnswers answers({noteText(QStringLiteral("Oui"), texts)});
        // Repair is confirmed with Oui, and the base opens again on the same idea.
        main->runCommand(ui::MainCommand::Repair);
    }
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("Voulez-vous réparer?")));
    ASSERT_TRUE(shell.session().ideaBase().isOpen());
    EXPECT_EQ(shell.ideas().currentIdentifier(), second);
}

} // namespace

