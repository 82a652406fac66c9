/*
 * Tests the program's shell windows as the user meets them. Message boxes and other modal dialogs
 * are answered through ModalAnswers, which acts on each dialog as it opens. ProgramShell is
 * started on a temporary outline base with a manual clock, and its loop passes are run by hand.
 * That way the legend, the plan, the keys window, the idea list and the button bar can be checked
 * after each step. The ProgramOnOutline tests share a shell started on an outline, and the last
 * test drives the progress window through QtInteraction.
 */
#include "ModalAnswers.h"
#include "ProgramOnOutline.h"
#include "core/plans/PlanWriter.h"
#include "core/richtext/RtfToText.h"
#include "core/shell/Interaction.h"
#include "core/storage/base/BaseStack.h"
#include "core/shell/WindowPlacement.h"
#include "support/ScriptedInteraction.h"
#include "ui/mainwindow/ButtonBar.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/richtext/RichTextBox.h"
#include "ui/keys/KeysWindow.h"
#include "ui/plans/PlanWindow.h"
#include "ui/search/KeySearchWindow.h"
#include "ui/search/ListWindow.h"
#include "ui/shell/SecondaryWindows.h"
#include "ui/shell/LegendLabel.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/QtInteraction.h"
#include "ui/shell/ProgressWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace velarin;
using velarin::test::ProgramOnOutline;

namespace {

TEST(MessageBox, FrenchButtonsAndThePlatformAnswers)
{
    // Each case gives the box's flags, the caption of the button to press, the answer expected and
    // the captions the box must show, in order.
    struct Case {
        int flags;
        QString press;
        int answer;
        QStringList captions;
    };
    const Case cases[] = {
        {Msg::YesNo | Msg::Question, "Non", Msg::AnswerNo, {"Oui", "Non"}},
        {Msg::OkCancel | Msg::Question | Msg::SecondButtonDefault, "OK", Msg::AnswerOk,
         {"OK", "Annuler"}},
        {Msg::RetryCancel | Msg::Exclamation, "Réessayer", Msg::AnswerRetry,
         {"Réessayer", "Annuler"}},
        {Msg::YesNoCancel, "Annuler", Msg::AnswerCancel, {"Oui", "Non", "Annuler"}},
    };
    for (const auto& c : cases) {
        QStringList seen;
        // pressOnBox presses the button with that caption and collects the captions it finds into
        // seen.
        test::ModalAnswers answers({test::pressOnBox(c.press, &seen)});
        EXPECT_EQ(ui::execMessageBox(nullptr, "Question ?", c.flags, "Velarin"), c.answer);
        EXPECT_EQ(seen, c.captions);
    }
}

TEST(MessageBox, EscapeGivesCancelOrNo)
{
    // A YesNo box has no Cancel button, so Escape must answer No.
    test::ModalAnswers answers({[](QDialog& box) { QTest::keyClick(&box, Qt::Key_Escape); }});
    EXPECT_EQ(ui::execMessageBox(nullptr, "?", Msg::YesNo, "Velarin"), Msg::AnswerNo);
}


TEST(ProgramShell, AnOutlineOnTheCommandLineOpensItsBaseWithoutTheDialogAndTheCloseBoxEndsWithoutQuestion)
{
    test::OutlineBase files;
    ManualClock clock;
    ui::ProgramShell shell(clock, files.root.filePath("config/velarin.ini"));
    {
        test::ModalAnswers none({}); // any dialog, the directory dialog first, would be a fault
        // The outline path is passed to start as its command-line argument.
        ASSERT_TRUE(shell.start({files.outline}));
    }
    EXPECT_EQ(shell.session().state.baseDirectory, files.dir);
    EXPECT_TRUE(shell.session().ideaBase().isOpen());
    ASSERT_EQ(shell.plan().document().count(), 1);
    EXPECT_EQ(shell.plan().document().lines[0].text, "Première partie");
    EXPECT_EQ(shell.outlineToShow(), files.outline);

    ui::MainWindow* main = shell.mainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->objectName(), "fPpale");
    EXPECT_EQ(main->windowTitle(), files.dir + " - Velarin");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName())
        << "no display name that the desktop would add to every title";
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(shell.session().state.starting);
    // No visible top-level window may be the one named Bienvenue.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "Bienvenue" && w->isVisible());

    // The legend waits for the loop's tick, then shows under its control.
    shell.legend().show("Nouvelle idée", QRect(10, 10, 40, 20), main->legendPanel());
    EXPECT_FALSE(main->legendPanel()->isVisible());
    // One loop pass is needed before the panel shows the legend; the same pass also shows the
    // outline's idea and its title.
    test::loopPass(shell, clock);
    EXPECT_TRUE(main->legendPanel()->isVisible());
    EXPECT_EQ(main->legendPanel()->text(), "Nouvelle idée");
    EXPECT_EQ(shell.ideas().idea().id, "1A2B") << "the outline shows its idea";
    EXPECT_EQ(main->titleBox()->toPlainText(), "Première partie");

    // Closing returns true without any question, and it sets the starting flag back, which the
    // next line checks.
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(shell.session().state.starting) << "the close box skips the question";
}

TEST(ProgramShell, TheMainWindowShowsTheApplicationTitleUntilABaseIsOpen)
{
    QTemporaryDir root;
    ManualClock clock{45000.5};
    ui::ProgramShell shell(clock, root.filePath("config/velarin.ini"));
    QString caption;
    {
        // The caption is read while the path form is open, before any base exists; Escape then
        // makes start return false.
        test::ModalAnswers answers({test::ModalStep(QStringLiteral("PathForm"), [&](QDialog& form) {
            caption = shell.mainWindow()->windowTitle();
            QTest::keyClick(&form, Qt::Key_Escape);
        })});
        EXPECT_FALSE(shell.start());
    }
    EXPECT_EQ(caption, "Morvelle version 2.NTi béta");
}

TEST(ProgramShell, AReadOnlyBaseOffersNeitherNewIdeasNorSaving)
{
    test::OutlineBase files;
    ManualClock clock{45000.5};
    ui::ProgramShell shell(clock, files.root.filePath("config/velarin.ini"));
    // Read-only mode is set before start, so the main window is built in that mode.
    shell.session().state.readOnlyMode = true;
    ASSERT_TRUE(shell.start({files.outline}));
    ui::MainWindow* main = shell.mainWindow();
    const auto shown = [main](const char* name) {
        return !main->findChild<QWidget*>(QString::fromUtf8(name))->isHidden();
    };
    // Clicking the read-only panel tries to edit the idea, in vain.
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (const char* name : {"Command_nouveau", "Command_enregistrer", "CheckVerrou"})
            EXPECT_FALSE(shown(name)) << name;
        EXPECT_TRUE(shown("LabelReadOnly"));
        EXPECT_FALSE(main->action(ui::MainCommand::NewIdea)->isEnabled());
        EXPECT_FALSE(main->action(ui::MainCommand::SaveIdea)->isEnabled());
        // TryEdit runs between the two rounds, so the second round checks that nothing changed
        // after it.
        main->runCommand(ui::MainCommand::TryEdit);
    }
    EXPECT_TRUE(main->close());
}

// The plan, the keys window and the idea list follow the idea that the main
// window shows, and a title typed there reaches the plan's line.
TEST_F(ProgramOnOutline, TheWindowsAroundTheMainOneFollowTheCurrentIdea)
{
    ASSERT_NE(shell.windows().plan(), nullptr);
    EXPECT_TRUE(shell.windows().plan()->isVisible()) << "the outline of the command line is shown";
    // One pass lets the main window show the outline's idea before the other windows are opened.
    nextPass();
    ASSERT_EQ(shell.ideas().idea().id, "1A2B");

    main->runCommand(ui::MainCommand::Keys);
    ASSERT_NE(shell.windows().keys(), nullptr);
    EXPECT_TRUE(shell.windows().keys()->isVisible());
    // The keys window's FicheNum label names the current idea.
    EXPECT_EQ(shell.windows().keys()->findChild<QLabel*>("FicheNum")->text(), "1A2B");

    main->activateWindow();
    main->titleBox()->setFocus();
    // The cursor goes to the end so the typed word is appended to the title. The next pass carries
    // it into the plan's line.
    main->titleBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(main->titleBox(), " revue");
    nextPass();
    EXPECT_EQ(shell.plan().document().lines[0].text, "Première partie revue");

    main->runCommand(ui::MainCommand::IdeaList);
    ASSERT_NE(shell.windows().list(), nullptr);
    EXPECT_TRUE(shell.windows().list()->isVisible());

    // Switching the menu set unloads the key windows; the idea list keeps its selection.
    shell.windows().list()->selectionList().selection() = {"1A2B"};
    // MenuSet switches to the simplified menus. This closes the keys window but keeps the list and
    // its selection.
    main->runCommand(ui::MainCommand::MenuSet);
    EXPECT_EQ(shell.windows().keys(), nullptr);
    ASSERT_NE(shell.windows().list(), nullptr);
    EXPECT_EQ(shell.windows().list()->selectionList().selection(), QStringList{"1A2B"});
    EXPECT_FALSE(shell.windows().list()->findChild<QToolButton*>("Command_Barre")->isVisibleTo(shell.windows().list()))
        << "the simplified menus hide the button-bar button";
    // The close box keeps what was typed.
    EXPECT_TRUE(main->close());
    // storedTitle reads the base after the close, so this shows the typed title was saved.
    EXPECT_EQ(files.storedTitle(), "Première partie revue");
}

// A click in the idea list and the button bar's scroll bar show their idea in
// the main window; an Alt click also puts it into the plan.
TEST_F(ProgramOnOutline, TheListAndTheButtonBarShowTheirIdeaInTheMainWindow)
{
    nextPass();
    const QString second = listTwoIdeas();
    ASSERT_FALSE(second.startsWith(u'P'));
    ui::ListWindow* list = shell.windows().list();
    QTableWidget* grid = list->grid();
    ASSERT_EQ(grid->rowCount(), 2);
    // Clicks the centre of a row's third column, then runs one loop pass so the main window
    // follows.
    const auto click = [this, grid](int row, Qt::KeyboardModifiers modifiers) {
        const QRect cell = grid->visualItemRect(grid->item(row, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
        nextPass();
    };
    click(1, Qt::NoModifier);
    EXPECT_EQ(shell.ideas().idea().id, second);
    EXPECT_EQ(main->titleBox()->toPlainText(), "Seconde partie");
    click(0, Qt::NoModifier);
    EXPECT_EQ(shell.ideas().idea().id, "1A2B");

    main->runCommand(ui::MainCommand::ButtonBar);
    // Emitting placeChosen(1) acts as moving the button bar's scroll bar to its second place,
    // which holds the list's second idea.
    Q_EMIT main->buttonBar()->placeChosen(1);
    nextPass();
    EXPECT_EQ(shell.ideas().idea().id, second);

    // Back on the plan's idea, the plan's line is chosen: the Alt click inserts after it.
    click(0, Qt::NoModifier);
    click(1, Qt::AltModifier);
    EXPECT_EQ(shell.plan().findIdeaLine(second), 1) << "the Alt click puts the idea into the plan";
    EXPECT_TRUE(grid->item(1, 1)->text().startsWith(" * ")) << "its row shows the plan mark";
    EXPECT_EQ(shell.ideas().idea().id, second);
    EXPECT_TRUE(main->close());
}

// The windows that the button bar and the other windows bring forward come
// back from the task bar as they were: a maximised window stays maximised.
TEST_F(ProgramOnOutline, WindowsBroughtForwardComeBackAsTheyWere)
{
    // qWaitFor spins the event loop until the outline's idea is shown, instead of running a fixed
    // number of passes.
    ASSERT_TRUE(QTest::qWaitFor([this] { return shell.ideas().idea().id == "1A2B"; }))
        << "the outline shows its idea";
    ASSERT_TRUE(main->isMaximized());
    main->runCommand(ui::MainCommand::IdeaList);
    ui::ListWindow* list = shell.windows().list();
    ui::PlanWindow* plan = shell.windows().plan();
    ASSERT_NE(plan, nullptr);
    // The list is maximised first, so the last case can check that it also comes back maximised.
    list->showMaximized();
    main->runCommand(ui::MainCommand::ButtonBar);
    const auto button = [](QWidget* window, const char* name) {
        return window->findChild<QToolButton*>(QString::fromUtf8(name));
    };
    // Each case pairs a window with a button that brings it forward. The main window is brought
    // back from the button bar, the list and the plan; the list is brought back by the button
    // bar's Cmd5.
    const struct {
        QWidget* window;
        QToolButton* button;
    } cases[] = {
        {main, button(main->buttonBar(), "Cmd0")},
        {main, button(list, "Command_Ppale")},
        {main, button(plan, "CmdFenetrePpale")},
        {list, button(main->buttonBar(), "Cmd5")},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.button, nullptr);
        // Minimising first means the click must restore the window, and the checks require it
        // maximised again, not merely shown.
        c.window->showMinimized();
        c.button->click();
        EXPECT_FALSE(c.window->isMinimized()) << c.button->objectName().toStdString();
        EXPECT_TRUE(c.window->isMaximized()) << c.button->objectName().toStdString();
        EXPECT_TRUE(c.window->isVisible());
    }
    EXPECT_TRUE(main->close());
}

// Each time the button bar shows or becomes active, its scroll bar takes the
// idea list's state; its buttons 4 and 7 show the key search centred and hide it.
TEST_F(ProgramOnOutline, TheButtonBarFollowsTheIdeaListAndShowsOrHidesTheKeySearch)
{
    ASSERT_TRUE(QTest::qWaitFor([this] { return shell.ideas().idea().id == "1A2B"; }));
    main->runCommand(ui::MainCommand::IdeaList);
    QStringList& selection = shell.windows().list()->selectionList().selection();
    ui::ButtonBar* bar = main->buttonBar();
    QScrollBar* scroll = bar->scrollBar();
    // With 1A2B in the middle of three ids, the scroll bar runs from 0 to 2 and sits at 1.
    selection = {"FFFF", "1A2B", "EEEE"};
    main->runCommand(ui::MainCommand::ButtonBar);
    EXPECT_TRUE(scroll->isEnabled());
    EXPECT_EQ(scroll->maximum(), 2);
    EXPECT_EQ(scroll->value(), 1) << "the current idea's place";
    selection.clear();
    // Activating the main window and then the bar makes the bar read the now empty list again.
    QApplication::setActiveWindow(main);
    QApplication::setActiveWindow(bar);
    EXPECT_FALSE(scroll->isEnabled()) << "an empty list";
    // Hiding the bar and showing it again makes it follow the new two-id list, with 1A2B at place
    // 0.
    bar->hide();
    selection = {"1A2B", "EEEE"};
    main->runCommand(ui::MainCommand::ButtonBar);
    EXPECT_TRUE(scroll->isEnabled());
    EXPECT_EQ(scroll->value(), 0);

    const auto press = [bar](const char* name) { bar->findChild<QToolButton*>(QString::fromUtf8(name))->click(); };
    press("Cmd4");
    QWidget* search = shell.windows().keySearch();
    ASSERT_NE(search, nullptr);
    // The second pass checks that Cmd4 brings a moved, maximised search window back to normal size
    // and centred.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(search->isVisible());
        EXPECT_FALSE(search->isMaximized() || search->isMinimized());
        EXPECT_EQ(search->pos(), centeredPosition(search->screen()->availableGeometry(), search->frameGeometry().size()));
        search->move(0, 0);
        search->showMaximized();
        press("Cmd4");
    }
    press("Cmd7");
    EXPECT_FALSE(search->isVisible());
    EXPECT_TRUE(main->close());
}

TEST(ProgressWindow, AnnulerAndEscapeCancel)
{
    ui::QtInteraction interaction;
    interaction.showProgress("Recherche en cours");
    ui::ProgressWindow* w = interaction.progressWindow();
    EXPECT_EQ(w->objectName(), "PtiMsg");
    EXPECT_FALSE(interaction.progressCancelled());
    auto* button = w->findChild<QAbstractButton*>("Command1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Annuler");
    // Clicking Annuler both sets the cancel flag and hides the window.
    button->click();
    EXPECT_TRUE(interaction.progressCancelled());
    EXPECT_FALSE(w->isVisible());

    // A new showProgress clears the cancel flag, so Escape can be tested on its own.
    interaction.showProgress("Encore");
    EXPECT_FALSE(interaction.progressCancelled());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(interaction.progressCancelled());
}

} // namespace
