// The plan window and the plan file chooser, driven as a person would.
#include "ModalAnswers.h"
#include "core/plans/PlanFixture.h"
#include "core/shell/Legend.h"
#include "ui/plans/PlanFileDialog.h"
#include "ui/plans/PlanWindow.h"
#include "ui/shell/LegendLabel.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>


namespace velarin::test {
namespace {

// Looks up a child widget by type and object name. EXPECT_NE records a failure that carries the
// name, so a renamed widget shows which lookup failed. Unlike ASSERT, EXPECT_NE lets the test go
// on, so a null pointer still reaches the caller.
template <class W>
W* child(QWidget& window, const QString& name)
{
    W* w = window.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

// In the plan file chooser: types text in the name box and presses "&Continuer".
void designate(QDialog& dialog, const QString& text)
{
    auto* name = child<QLineEdit>(dialog, "Designation");
    name->setText(text);
    // Clicking the button, rather than accepting the dialog directly, sends the typed name through
    // the chooser's own checks; ChooserRefusesBadNamesAndStaysOpen depends on this.
    QTest::mouseClick(child<QPushButton>(dialog, "CmdContinuer"), Qt::LeftButton);
}

// Builds a PlanWindow over the fixture's model. Its plan files live in a fresh temporary
// directory.
struct PlanWindowTest : PlanFixture {
    QTemporaryDir tmp;
    PlanFiles files{model, nullptr};
    // Declared last, so it is destroyed first, before the files and the temporary directory that
    // it refers to.
    std::unique_ptr<ui::PlanWindow> window;

    void SetUp() override
    {
        // Plan files resolve against this directory, which is why an unnamed plan's window title
        // is tmp.filePath("Prov.pln").
        session.state.baseDirectory = tmp.path();
        // The lambda returns true for any string, so every path passes the local-path test.
        files.setLocalPathTest([](const QString&) { return true; });
        // The window is created only after the base directory and the path test are set, so it
        // sees both from its first showing.
        window = std::make_unique<ui::PlanWindow>(model, files, ui);
    }

    QListView* list() { return child<QListView>(*window, "PlanTexte"); }
    QStringList rows()
    {
        QStringList texts;
        // Reads the display text of column 0 of each row. The tests expect four spaces per depth
        // level plus one ("    " at depth 0, eight spaces at depth 1), then '+' for a row with
        // rows under it and '-' for a row without.
        const QAbstractItemModel* m = list()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            texts << m->index(r, 0).data().toString();
        return texts;
    }
    // With no selection, value() gives an invalid QModelIndex whose row() is -1; the
    // followCurrentIdea test relies on that.
    int shownRow() { return list()->selectionModel()->selectedRows().value(0, QModelIndex()).row(); }
    void press(const char* button)
    {
        QTest::mouseClick(child<QToolButton>(*window, QString::fromLatin1(button)), Qt::LeftButton);
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Clicks the centre of the row's visual rectangle. The events go to the viewport, because
        // that is where the view receives mouse input.
        const QRect place = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, place.center());
    }
    // Press, release, then the second press that the window system reports as a double click.
    void doubleClickRow(int row)
    {
        const QPoint at = list()->visualRect(list()->model()->index(row, 0)).center();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, at);
    }
    // A new idea, as the main window makes it, whose title is then typed.
    void insertNewIdea(const QString& title)
    {
        // The button only inserts a row for the idea that is current. Setting the title and
        // calling refreshTitle then plays the part of the person typing it in the main window.
        press("Command_nouveau");
        ideas.title = title;
        window->refreshTitle(ideas.current, title);
    }
    void showActive()
    {
        // Key events in KeyboardShortcuts need an active window. An ASSERT inside this void helper
        // returns only from the helper, not from the test.
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

TEST_F(PlanWindowTest, ShowingStartsAPlanFromTheCurrentIdea)
{
    // An identifier starting with P is provisional. The expected rename, "1A", is the same
    // identifier without its leading P.
    ideas.current = "P1A";
    ideas.title = "Alpha";
    window->show();
    EXPECT_EQ(window->objectName(), "Plan");
    EXPECT_EQ(rows(), QStringList{"    - Alpha"});
    EXPECT_EQ(shownRow(), 0);
    EXPECT_EQ(ideas.renames, QStringList{"1A"}) << "a provisional idea becomes permanent";
    EXPECT_EQ(window->windowTitle(), tmp.filePath("Prov.pln"));
    EXPECT_TRUE(child<QWidget>(*window, "Editing")->isVisible());
    EXPECT_FALSE(child<QLabel>(*window, "LabelVerrou")->isVisible());
}

TEST_F(PlanWindowTest, BuildingAnOutlineWithTheButtons)
{
    ideas.current = "A";
    ideas.title = "Alpha";
    window->show();
    insertNewIdea("Beta");
    EXPECT_EQ(rows(), (QStringList{"    - Alpha", "    - Beta"}));
    // Beta is selected after its insertion, so moving right indents it under Alpha. Gamma and
    // Delta then come in at Beta's depth, and Delta is indented under Gamma.
    press("CmdMoveRight");
    insertNewIdea("Gamma");
    insertNewIdea("Delta");
    press("CmdMoveRight");
    EXPECT_EQ(rows(), (QStringList{"    + Alpha", "        - Beta", "        + Gamma",
                                   "            - Delta"}));
    EXPECT_EQ(shownRow(), 3);

    clickRow(2); // Gamma, with Delta under it
    // The whole block of Gamma (Gamma and Delta) moves above Beta, and the selection follows Gamma
    // to row 1.
    press("CmdMoveUp");
    EXPECT_EQ(rows(), (QStringList{"    + Alpha", "        + Gamma", "            - Delta",
                                   "        - Beta"}));
    EXPECT_EQ(shownRow(), 1);
    press("CmdMoveLeft");
    EXPECT_EQ(rows(), (QStringList{"    - Alpha", "    + Gamma", "        - Delta", "        - Beta"}))
        << "Beta followed the block at its old depth: it is now under Gamma";
    press("CmdMoveDown"); // nothing follows the block of Gamma
    // The selection stays on Gamma, at row 1.
    EXPECT_EQ(shownRow(), 1);

    // Compressing hides the rows under the selected Gamma, leaving two rows; Expand brings back
    // all four.
    press("CmdCompress");
    EXPECT_EQ(rows(), (QStringList{"    - Alpha", "    + Gamma"}));
    press("CmdExpand");
    EXPECT_EQ(rows().size(), 4);
    // ExpandNiv0 shows depth 0 only. ExpandNiv1 shows depths 0 and 1, which is every row of this
    // plan.
    press("CmdExpandNiv0");
    EXPECT_EQ(rows(), (QStringList{"    - Alpha", "    + Gamma"}));
    press("CmdExpandNiv1");
    EXPECT_EQ(rows().size(), 4);
    // run() carries out a command without any button, here CompressAll.
    window->run(ui::PlanWindowCommand::CompressAll);
    EXPECT_EQ(rows().size(), 2);
    press("CmdExpandAll");
    EXPECT_EQ(rows().size(), 4);

    // Cut Gamma's block, paste it under Alpha at Alpha's level.
    clickRow(1);
    // Cutting Gamma takes its whole block with it, Delta and Beta included, so only Alpha is left.
    press("Command_couper");
    EXPECT_EQ(rows(), QStringList{"    - Alpha"});
    clickRow(0);
    press("Command_coller");
    // As in setPlan, each entry is an identifier followed by its depth digit. The pasted block
    // starts at depth 0, after Alpha, and its inner rows keep depth 1.
    EXPECT_EQ(outline(), "A0 A10 A21 A01");
    press("Command_coller"); // the plan clipboard stays: pasted again
    EXPECT_EQ(outline(), "A0 A10 A21 A01 A10 A21 A01");
    EXPECT_TRUE(doc().modified);
}

TEST_F(PlanWindowTest, ClickingARowShowsItsIdeaUnlessCtrlIsHeld)
{
    ideas.current = "A";
    window->show();
    setPlan("A0 B1 C0");
    // The plan was written straight into the document, so refresh() is needed before the list
    // shows it.
    window->refresh();
    clickRow(1);
    EXPECT_EQ(ideas.requests, QStringList{"B"});
    EXPECT_EQ(doc().currentLine, 1);
    clickRow(2, Qt::ControlModifier);
    EXPECT_EQ(ideas.requests, QStringList{"B"}) << "Ctrl chooses a place only";
    EXPECT_EQ(doc().currentLine, 2);
    EXPECT_EQ(shownRow(), 2);
    // A right click moves the current line to row 0 but requests no idea.
    QTest::mouseClick(list()->viewport(), Qt::RightButton, {},
                      list()->visualRect(list()->model()->index(0, 0)).center());
    EXPECT_EQ(doc().currentLine, 0);
    EXPECT_EQ(ideas.requests, QStringList{"B"});

    // A double click compresses, then expands.
    doubleClickRow(0);
    EXPECT_EQ(rows(), (QStringList{"    + a", "    - c"}));
    doubleClickRow(0);
    EXPECT_EQ(rows().size(), 3);

    // Another idea shown elsewhere: its row is selected, or none.
    window->followCurrentIdea("C");
    EXPECT_EQ(shownRow(), 2);
    window->followCurrentIdea("Z");
    EXPECT_EQ(shownRow(), -1);
    EXPECT_EQ(doc().currentLine, -1);
}

TEST_F(PlanWindowTest, KeyboardShortcuts)
{
    ideas.current = "A";
    // The window must be active for the key clicks below to reach the list.
    showActive();
    setPlan("A0 B0 C0");
    window->refresh();
    list()->setFocus();
    // Ctrl places the current line on B without requesting the idea, so ideas.requests stays
    // empty.
    clickRow(1, Qt::ControlModifier);
    // The arrows move the selection, and the place of the commands, without showing the idea.
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(doc().currentLine, 2);
    QTest::keyClick(list(), Qt::Key_Up);
    EXPECT_EQ(doc().currentLine, 1);
    EXPECT_TRUE(ideas.requests.isEmpty());
    struct Step {
        QKeyCombination keys;
        const char* outline;
    };
    // The steps are cumulative, each acting on the outline the previous one left with B as the
    // current line. Ctrl+D indents B and Ctrl+G brings it back. Ctrl+B moves it below C and Ctrl+H
    // moves it back. Ctrl+C copies without change, Ctrl+V pastes a second B, Delete removes one B,
    // and Ctrl+X cuts the other.
    const Step steps[] = {
        {Qt::CTRL | Qt::Key_D, "A0 B1 C0"}, {Qt::CTRL | Qt::Key_G, "A0 B0 C0"},
        {Qt::CTRL | Qt::Key_B, "A0 C0 B0"}, {Qt::CTRL | Qt::Key_H, "A0 B0 C0"},
        {Qt::CTRL | Qt::Key_C, "A0 B0 C0"}, {Qt::CTRL | Qt::Key_V, "A0 B0 B0 C0"},
        {Qt::Key_Delete, "A0 B0 C0"},       {Qt::CTRL | Qt::Key_X, "A0 C0"},
    };
    for (const Step& step : steps) {
        // The QKeyCombination is split into a key and modifiers for keyClick. The failure message
        // names the shortcut in readable form.
        QTest::keyClick(list(), step.keys.key(), step.keys.keyboardModifiers());
        EXPECT_EQ(outline(), step.outline) << QKeySequence(step.keys).toString().toStdString();
    }
    ideas.current = "N";
    QTest::keyClick(list(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(outline(), "A0 C0 N0");
    QTest::keyClick(list(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(doc().count(), 4) << "Ctrl+N inserts a new idea";
    EXPECT_EQ(ideas.newIdeas, 1);
}

TEST_F(PlanWindowTest, SaveAsThenReopenThroughTheChooser)
{
    ideas.current = "A";
    // Quotes and an accented letter in the title check that the text survives a save and a reopen
    // (see the lines[0] check below).
    ideas.title = "Alpha \"citée\"";
    window->show();
    insertNewIdea("Beta");
    press("CmdMoveRight");
    const QStringList built = rows();

    {
        ModalAnswers saveAs({[](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), "FileForm");
            EXPECT_EQ(dialog.windowTitle(), "Enregistrer sous ...");
            // The chooser proposes a name containing "*". Replacing it with NOTES makes the chosen
            // file NOTES.pln.
            designate(dialog, child<QLineEdit>(dialog, "Designation")->text().replace("*", "NOTES"));
        }});
        window->action(ui::PlanWindowCommand::SaveAs)->trigger();
    }
    EXPECT_EQ(ui.texts(), QStringList{"Nouveau : NOTES.pln?"});
    EXPECT_TRUE(QFile::exists(tmp.filePath("NOTES.pln")));
    EXPECT_EQ(window->windowTitle(), tmp.filePath("NOTES.pln"));
    EXPECT_FALSE(doc().modified);

    // The current idea is now Beta, the last one inserted, so the new plan holds only Beta.
    window->run(ui::PlanWindowCommand::New);
    EXPECT_EQ(rows(), QStringList{"    - Beta"}) << "a new plan from the current idea";

    // This answers the question about saving the unsaved new plan, asked before the chooser opens.
    ui.answers = {Msg::AnswerNo}; // the new plan is not saved
    {
        ModalAnswers open({[](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Ouvrir ...");
            auto* fileList = child<QListWidget>(dialog, "Fichier");
            // An ASSERT here returns only from the lambda. NOTES.pln is the only plan file in the
            // directory.
            ASSERT_EQ(fileList->count(), 1);
            fileList->setCurrentRow(0);
            QTest::mouseClick(child<QPushButton>(dialog, "CmdContinuer"), Qt::LeftButton);
        }});
        window->action(ui::PlanWindowCommand::Open)->trigger();
    }
    EXPECT_EQ(ui.lastText(), "Sauvegarder le plan courant ?");
    EXPECT_EQ(rows(), built);
    EXPECT_EQ(doc().lines[0].text, "Alpha \"citée\"");
    EXPECT_EQ(window->windowTitle(), tmp.filePath("NOTES.pln"));

    // Saving again keeps the old file as the backup, without a question.
    insertNewIdea("Gamma");
    ui.messages.clear();
    // The Yes answers the question about replacing the existing NOTES.pln.
    ui.answers = {Msg::AnswerYes};
    press("Command_enregistrer");
    EXPECT_EQ(ui.texts(), QStringList{"Remplacer le fichier existant: " + tmp.filePath("NOTES.pln") + " ?"});
    EXPECT_TRUE(QFile::exists(tmp.filePath("NOTES.BAK")));
}

TEST_F(PlanWindowTest, ClosingAsksToSaveAChangedPlan)
{
    ideas.current = "A";
    window->show();
    insertNewIdea("Beta");
    // No declines saving, yet the close goes ahead and empties the document and the list.
    ui.answers = {Msg::AnswerNo};
    EXPECT_TRUE(window->close());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Sauvegarder le plan courant ?");
    // A Yes/No question whose default is the second button, No.
    EXPECT_EQ(ui.messages[0].flags, Msg::YesNo | Msg::Question | Msg::SecondButtonDefault);
    EXPECT_TRUE(doc().isEmpty());
    EXPECT_TRUE(rows().isEmpty());

    window->show(); // the next showing starts again from the current idea
    EXPECT_EQ(doc().count(), 1);
    ui.messages.clear();
    window->run(ui::PlanWindowCommand::Close);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ui.texts(), QStringList{"Sauvegarder le plan courant ?"})
        << "a new plan of one permanent idea is worth the question";
}

TEST_F(PlanWindowTest, ALockedPlanOffersNoEditing)
{
    ideas.current = "A";
    window->show();
    // The lock is set on the document directly, so refresh() is needed before the window shows it.
    doc().editable = false;
    window->refresh();
    EXPECT_FALSE(child<QWidget>(*window, "Editing")->isVisible());
    auto* locked = child<QLabel>(*window, "LabelVerrou");
    EXPECT_TRUE(locked->isVisible());
    EXPECT_EQ(locked->text(), "Le plan est verrouillé");
    EXPECT_FALSE(child<QMenu>(*window, "MnuEdition")->isEnabled());
    EXPECT_FALSE(window->action(ui::PlanWindowCommand::Save)->isEnabled());
    EXPECT_FALSE(window->action(ui::PlanWindowCommand::SaveAs)->isEnabled());
    // Expanding only changes what is shown, and it stays enabled on a locked plan.
    EXPECT_TRUE(window->action(ui::PlanWindowCommand::Expand)->isEnabled());
}

TEST_F(PlanWindowTest, ButtonsShowTheirLegends)
{
    window->show();
    const std::pair<const char*, const char*> legends[] = {
        {"CmdMoveLeft", " Déplacer gauche "},
        {"CmdExpandNiv2", " Expanser jusqu'au niveau  3 "},
        {"Command_nouveau", " Insérer nouvelle idée "},
        {"Command_Recherche", " Recherches et liste "},
    };
    for (const auto& [name, legend] : legends) {
        // Hovering a button queues its legend, which is compared with its surrounding spaces
        // exactly. The panel only appears once place() is called.
        QTest::mouseMove(child<QToolButton>(*window, name));
        EXPECT_EQ(window->legend().waitingText(), QString::fromUtf8(legend)) << name;
    }
    window->legend().place();
    EXPECT_TRUE(window->legendPanel()->isVisible());
    QTest::mouseMove(list());
    EXPECT_FALSE(window->legendPanel()->isVisible());
}

TEST_F(PlanWindowTest, ChooserRefusesBadNamesAndStaysOpen)
{
    // An empty autre.pln gives the chooser exactly one file to list at first.
    QFile other(tmp.filePath("autre.pln"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    ModalAnswers answers({[this](QDialog& dialog) {
        auto* fileList = child<QListWidget>(dialog, "Fichier");
        EXPECT_EQ(fileList->count(), 1);
        // A name containing "*" is taken as a pattern: ".pln" is appended and the list is
        // filtered, so autre.pln no longer matches.
        designate(dialog, tmp.filePath("no*"));
        EXPECT_EQ(fileList->count(), 0) << "the pattern no*.pln";
        EXPECT_EQ(child<QLineEdit>(dialog, "Designation")->text(), tmp.filePath("no*.pln"));
        // A ten-letter name is refused with a message, and the dialog stays open for another try.
        designate(dialog, tmp.filePath("ABCDEFGHIJ"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ui.lastText(), "Nom de fichier trop grand : 'ABCDEFGHIJ.pln'");
        QTest::mouseClick(child<QPushButton>(dialog, "CmdAnnuler"), Qt::LeftButton);
    }});
    // Cancelling makes choose() return an empty path.
    const PlanFileChoice choice = ui::PlanFileDialog::choose(tmp.path(), "Ouvrir ...", ui);
    EXPECT_TRUE(choice.path.isEmpty());
}

} // namespace
} // namespace velarin::test
