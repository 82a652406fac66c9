// The main window: its menus in both sets, its controls, and the editing of the
// title and the text through the tool bar, the menus and the keyboard.
#include "core/shell/Legend.h"
#include "FreeEditHost.h"
#include "ui/mainwindow/ButtonBar.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/richtext/RichTextBox.h"
#include "ui/shell/LegendLabel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace velarin;
using ui::MainCommand;

namespace {

// An idea that may be edited or not, and records its changes.
struct TestHost : test::FreeEditHost {
    // Whether the idea may be edited; tryEdit returns it, so setting it false makes the window
    // refuse commands that would change the text.
    bool editable = true;
    QString identifier = "1A2B";
    int modifications = 0;
    // The window asks tryEdit before a change; a false answer here stands for a locked idea.
    bool tryEdit() override { return editable; }
    QString currentIdentifier() const override { return identifier; }
    void markModified() override { ++modifications; }
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setEditHost(&host);
        window.setLegend(&legend);
        window.resize(1000, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        // The clipboard is emptied so that the Paste entry starts disabled and no text from an
        // earlier test can be pasted.
        QGuiApplication::clipboard()->clear();
    }

    // Menu entries and controls are looked up by object name; each returns null when no child has
    // that name, which the tests assert against.
    QAction* entry(const char* name) const { return window.findChild<QAction*>(QString::fromUtf8(name)); }
    template <typename T = QToolButton>
    T* control(const char* name) const { return window.findChild<T*>(QString::fromUtf8(name)); }

    RichTextBox* focusOn(RichTextBox* box)
    {
        // processEvents lets the focus change reach the window, so focusedBox and the tool bar
        // reflect the new box before the test goes on.
        box->setFocus();
        QApplication::processEvents();
        return box;
    }

    void type(QWidget* w, const QString& text)
    {
        // Each character is sent as a key click with no key code and the character as text, so
        // accented letters such as "é" are typed as they are.
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    TestHost host;
    Legend legend;
    ui::MainWindow window;
};

// One row of the menu table: the entry's object name, its French caption and shortcut, whether it
// is enabled in a fresh window with no focus, and whether it stays visible with the simplified
// menus.
struct EntryCase {
    const char* name;
    const char* caption;
    QKeySequence shortcut;
    bool enabled;    // in a fresh window, nothing focused
    bool simplified; // shown with the simplified menus
};

TEST_F(MainWindowTest, MenuEntriesCaptionsShortcutsAndStatesInBothSets)
{
    const QKeySequence none;
    const EntryCase cases[] = {
        {"MnuIdeasRepert", "&Répertoire ...", none, true, true},
        {"MnuIdeasNew", "&Nouvelle", QKeySequence("Ctrl+N"), false, true},
        {"MnuIdeaReach", "&Atteindre ...", QKeySequence("F5"), false, true},
        {"MnuIdeaSave", "&Enregistrer", QKeySequence("Ctrl+S"), false, true},
        {"MnuIdeaSuppr", "S&upprimer", none, false, true},
        {"MnuIdeaPrint", "Im&primer ...", QKeySequence("Ctrl+Shift+F12"), false, true},
        {"MnuIdeaPrintSetup", "&Configurer l'imprimante ...", none, false, true},
        {"MnuIdeaPrintWait", "Attendre pour &Imprimer", none, false, true},
        {"MnuIdeaAuto", "Enregistrement auto", none, true, false},
        {"MnuAnalysAuto", "Analyse Auto", none, true, false},
        {"MnuConfig", "Editer la configuration... ", none, false, false},
        {"MnuRestore", "Restaurer une sauvegarde...", none, false, true},
        {"MnuSendText", "&Envoyer le texte", QKeySequence("F12"), false, true},
        {"MnuSendTextTo", "Envoyer le texte &à ...", QKeySequence("Ctrl+F12"), false, true},
        {"MnuDdeServer", "Montrer serveur DDE", none, false, false},
        {"MnuQuit", "&Quitter Velarin", none, true, true},
        {"MnuUndo", "&Annuler", QKeySequence("Ctrl+Z"), true, true},
        {"MnuCut", "&Couper", QKeySequence("Ctrl+X"), true, true},
        {"MnuCopy", "Co&pier", QKeySequence("Ctrl+C"), true, true},
        {"MnuPaste", "C&oller", QKeySequence("Ctrl+V"), true, true},
        {"MnuPasteLink", "Co&ller avec liaison", none, true, true},
        {"MnuErase", "E&ffacer", QKeySequence("Del"), true, true},
        {"MnuSelectAll", "Sélectionner &tout", none, true, true},
        {"MnuReplace", "R&emplacer", QKeySequence("Ctrl+R"), false, true},
        {"MnuCopyIdea", "Copier l'&idée", QKeySequence("Ctrl+I"), false, true},
        {"MnuPasteIdea", "Coller l'i&dée", QKeySequence("Ctrl+D"), false, true},
        {"MnuPasteSplit", "Coller en décompo&sant", QKeySequence("Ctrl+A"), false, true},
        {"MnuCharacter", "&Caractère...", none, false, true},
        {"MnuParaNormal", "&Normal", none, true, true},
        {"MnuParaIndent", "&Indenté", none, true, true},
        {"MnuParaBullet", "&Puce", none, true, true},
        {"MnuParaLeft", "&Aligné à gauche", none, true, true},
        {"MnuParaCenter", "&Centré", none, true, true},
        {"MnuParaRight", "Aligné à &droite", none, true, true},
        {"MnuColor", "C&ouleur...", none, false, true},
        {"MnuSelKeys", "Cl&efs...", QKeySequence("Ctrl+E"), false, true},
        {"MnuSelRef", "Ré&férence...", QKeySequence("Ctrl+F"), false, false},
        {"MnuSelPlan", "&Plan...", QKeySequence("Ctrl+P"), false, true},
        {"MnuSelList", "Recherches et &liste...", QKeySequence("Ctrl+L"), false, true},
        {"MnuSelSimilar", "&Semblables à l'idée courante...", QKeySequence("Ctrl+U"), false, false},
        {"MnuSelSimilarCopy", "Semblables à la &Copie...", QKeySequence("Ctrl+W"), false, true},
        {"Selection", "(Pas de requête de sélection)", none, false, true},
        {"MnuObjLink", "&Lier", none, false, true},
        {"MnuObjUnlink", "&Délier", none, false, true},
        {"MnuObjShowAll", "Afficher &Tous les objets", none, false, true},
        {"MnuObjLocal", "&N'afficher que les objets locaux", none, false, true},
        {"MnuObjPlay", "&Jouer", none, false, true},
        {"MnuExchFile", "&Fichier d'échanges...", none, false, false},
        {"MnuExport", "E&xporter         ", QKeySequence("Shift+F8"), false, false},
        {"MnuSqlReqExp", "(Pas de requête d'exportation)", none, false, false},
        {"MnuImport", "I&mporter", QKeySequence("Shift+F9"), false, false},
        {"MnuSqlReqImp", "(Pas de requête d'importation)", none, false, false},
        {"MnuSelectNew", "Sélectionner &nouvelles", QKeySequence("Ctrl+F9"), false, false},
        {"MnuSelectUpdates", "Sélectionner mises à &jour", QKeySequence("Ctrl+Shift+F9"), false, false},
        {"MnuResetImport", "&Réinitialiser les listes d'importation", none, false, false},
        {"MnuCompact", "&Compacter la base d'idées", none, false, true},
        {"MnuRepair", "&Réparer la base d'idées", none, false, true},
        {"MnuLinkAllRefs", "&Lier toutes les références", none, false, true},
        {"Action", "(Pas de requête d'action)", none, false, true},
        {"MnuHelpIndex", "&Index de l'aide...", none, false, true},
        {"MnuHelpSearch", "&Rechercher de l'aide sur...", none, false, true},
        {"MnuTechInfo", "In&formations techniques...", none, false, true},
    };
    // With the complete menus every entry in the table must exist, carry its caption and shortcut,
    // have the expected enabled state, and be visible.
    for (const EntryCase& c : cases) {
        QAction* a = entry(c.name);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(a->shortcut(), c.shortcut) << c.name;
        EXPECT_EQ(a->isEnabled(), c.enabled) << c.name;
        EXPECT_TRUE(a->isVisible()) << c.name;
    }
    for (const char* ticked : {"MnuIdeaAuto", "MnuAnalysAuto", "MnuObjLocal", "MnuObjPlay"})
        EXPECT_TRUE(entry(ticked)->isChecked()) << ticked;
    for (const char* unticked : {"MnuIdeaPrintWait", "MnuObjShowAll"})
        EXPECT_TRUE(entry(unticked)->isCheckable() && !entry(unticked)->isChecked()) << unticked;
    QStringList menus;
    for (QAction* top : window.menuBar()->actions())
        menus << top->text();
    EXPECT_EQ(menus, QStringList({"&Idée", "&Edition", "&Sélection", "&Objet", "E&changes",
                                  "&Action", "&?"}));
    EXPECT_FALSE(control<QMenu>("MnuAction")->menuAction()->isVisible())
        << "maintenance only in exclusive mode";
    EXPECT_EQ(control<QMenu>("MnuFormat")->title(), "Forma&t");
    EXPECT_EQ(control<QMenu>("MnuParagraph")->title(), "&Paragraphe...");

    // The spy records the flag carried by menuSetChanged; false here means the simplified set was
    // chosen.
    QSignalSpy switched(&window, &ui::MainWindow::menuSetChanged);
    // Automatic saving is unticked first, so the check below shows that switching to the
    // simplified set ticks it again while hiding it.
    entry("MnuIdeaAuto")->setChecked(false);
    entry("MnuMenus")->trigger();
    ASSERT_EQ(switched.count(), 1);
    EXPECT_FALSE(switched.at(0).at(0).toBool());
    EXPECT_EQ(entry("MnuMenus")->text(), "&Menus complets");
    // After the switch each entry's visibility must match its simplified flag in the table.
    for (const EntryCase& c : cases)
        EXPECT_EQ(entry(c.name)->isVisible(), c.simplified) << c.name;
    EXPECT_TRUE(entry("MnuIdeaAuto")->isChecked()) << "ticked when hidden";
    EXPECT_FALSE(control<QMenu>("MnuEchanges")->menuAction()->isVisible());
    for (const char* hidden : {"CommandRef", "CommandSQL", "Command_Simili", "Command_Barre"})
        EXPECT_TRUE(control(hidden)->isHidden()) << hidden;

    // Passing true for both arguments brings back the complete menus together with the Action menu
    // and the hidden reference button.
    window.applyMenuSet(true, true);
    EXPECT_EQ(entry("MnuMenus")->text(), "&Menus simplifiés");
    EXPECT_TRUE(control<QMenu>("MnuAction")->menuAction()->isVisible());
    EXPECT_FALSE(control("CommandRef")->isHidden());
}

// Commands handled elsewhere in the program stay disabled, and runCommand emits nothing for them,
// until setCommandAvailable enables them.
TEST_F(MainWindowTest, CommandsOfOtherPartsAreRequestedOnlyOnceAvailable)
{
    QSignalSpy requested(&window, &ui::MainWindow::commandRequested);
    QToolButton* create = control("Command_nouveau");
    EXPECT_FALSE(create->isEnabled());
    window.runCommand(MainCommand::NewIdea);
    EXPECT_EQ(requested.count(), 0);

    window.setCommandAvailable(MainCommand::NewIdea, true);
    EXPECT_TRUE(create->isEnabled());
    EXPECT_TRUE(entry("MnuIdeasNew")->isEnabled());
    // The click on the tool button and Ctrl+N each emit one request, giving two in all.
    QTest::mouseClick(create, Qt::LeftButton);
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(requested.count(), 2);
    EXPECT_EQ(requested.at(1).at(0).value<MainCommand>(), MainCommand::NewIdea);
}

// A hidden menu takes its entries and their shortcuts away with it.
TEST_F(MainWindowTest, TheHiddenExchangesMenuKeepsNoShortcut)
{
    window.setCommandAvailable(MainCommand::Export, true);
    QSignalSpy requested(&window, &ui::MainWindow::commandRequested);
    // The Export entry is available but sits in the hidden exchanges menu; its Shift+F8 shortcut
    // must then do nothing until the menu is shown again.
    window.applyMenuSet(false, false);
    for (QAction* each : control<QMenu>("MnuEchanges")->actions())
        EXPECT_FALSE(each->isVisible()) << each->text().toStdString();
    RichTextBox* text = focusOn(window.textBox());
    QTest::keyClick(text, Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(requested.count(), 0);
    window.applyMenuSet(true, false);
    QTest::keyClick(text, Qt::Key_F8, Qt::ShiftModifier);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).value<MainCommand>(), MainCommand::Export);
}

TEST_F(MainWindowTest, ControlsOfTheTwoRows)
{
    for (const char* name : {"Command_nouveau", "Command_enregistrer", "Command_Word", "Command_couper",
                             "Command_Copier", "Command_coller", "Command_Barre", "CommandClass",
                             "CommandRef", "CommandRech", "CommandText", "CommandSQL", "Command_List",
                             "Command_Plan", "Command_Simili", "CommandColor", "SSRGras",
                             "SSRItalique", "SSRBarre", "SSRSouligne"})
        EXPECT_TRUE(control(name) && control(name)->isVisible()) << name;
    // The button for the previous idea stays hidden while there is none.
    EXPECT_TRUE(control("Hyp_Pré")->isHidden()) << "no previous idea yet";
    EXPECT_EQ(control<QLabel>("LabelReadOnly")->text(), "Lecture seule");
    EXPECT_EQ(control<QComboBox>("ListeProtection")->currentText(), "ND");
    // The size list must offer exactly these eleven sizes in this order.
    const QStringList sizes = {"8", "10", "12", "14", "16", "20", "24", "32", "36", "42", "48"};
    auto* sizeList = control<QComboBox>("ComboFontSize");
    ASSERT_EQ(sizeList->count(), sizes.size());
    for (int i = 0; i < sizes.size(); ++i)
        EXPECT_EQ(sizeList->itemText(i), sizes[i]);
    EXPECT_GT(control<QComboBox>("ComboFontName")->count(), 0);

    // showEditState(false) shows the read-only label and hides the save button; true hides the
    // label again.
    window.showEditState(false);
    EXPECT_FALSE(control<QLabel>("LabelReadOnly")->isHidden());
    EXPECT_TRUE(control("Command_enregistrer")->isHidden());
    window.showEditState(true);
    EXPECT_TRUE(control<QLabel>("LabelReadOnly")->isHidden());
}

// The base's open mode decides what the edit state of an idea may offer.
TEST_F(MainWindowTest, ReadOnlyBaseHidesTheCommandsThatWrite)
{
    for (MainCommand c : {MainCommand::NewIdea, MainCommand::SaveIdea})
        window.setCommandAvailable(c, true);
    QSignalSpy requested(&window, &ui::MainWindow::commandRequested);
    const auto shown = [this](const char* name) { return !control<QWidget>(name)->isHidden(); };

    // With showEditCommands(true) the write commands stay hidden and disabled whatever the edit
    // state, and neither Ctrl+N nor runCommand emits a request.
    window.showEditCommands(true);
    for (bool inEdit : {false, true}) {
        window.showEditState(inEdit);
        for (const char* name : {"Command_nouveau", "Command_enregistrer", "CheckVerrou"})
            EXPECT_FALSE(shown(name)) << name << " in edit " << inEdit;
        EXPECT_TRUE(shown("LabelReadOnly"));
        EXPECT_FALSE(entry("MnuIdeasNew")->isEnabled());
        EXPECT_FALSE(entry("MnuIdeaSave")->isEnabled());
    }
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    window.runCommand(MainCommand::SaveIdea);
    EXPECT_EQ(requested.count(), 0);

    // showEditCommands(false) brings the write commands back, and once the idea is in edit they
    // are shown and Ctrl+N emits again.
    window.showEditCommands(false);
    EXPECT_TRUE(shown("Command_nouveau"));
    EXPECT_TRUE(entry("MnuIdeasNew")->isEnabled());
    window.showEditState(true);
    for (const char* name : {"Command_nouveau", "Command_enregistrer", "CheckVerrou"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_FALSE(shown("LabelReadOnly"));
    EXPECT_TRUE(entry("MnuIdeaSave")->isEnabled());
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(requested.count(), 1);
}

TEST_F(MainWindowTest, LegendsOfTheButtons)
{
    QToolButton* save = control("Command_enregistrer");
    // Hovering a control fills the legend's waiting text; place() then shows it in the legend
    // panel below that control.
    QTest::mouseMove(save, QPoint(5, 5));
    EXPECT_EQ(legend.waitingText(), " Enregistrer l'idée ");
    legend.place();
    EXPECT_TRUE(window.legendPanel()->isVisible());
    EXPECT_EQ(window.legendPanel()->text(), " Enregistrer l'idée ");
    EXPECT_GT(window.legendPanel()->y(), save->geometry().bottom()) << "under its control";

    QTest::mouseMove(control("SSRGras"), QPoint(3, 3));
    EXPECT_EQ(legend.waitingText(), " Texte gras ");
    // Moving over the central widget, away from any control, empties the waiting text.
    QTest::mouseMove(window.centralWidget(), QPoint(500, 20));
    EXPECT_TRUE(legend.waitingText().isEmpty()) << "moving over the window hides it";
}

TEST_F(MainWindowTest, EtchedLinesSeparateTheRows)
{
    QWidget* inside = window.centralWidget();
    // The central widget is grabbed so pixel colours can be read; when VELARIN_SCREENSHOT names a
    // file, the whole window is saved there as well.
    const QImage image = inside->grab().toImage();
    if (qEnvironmentVariableIsSet("VELARIN_SCREENSHOT"))
        window.grab().save(qEnvironmentVariable("VELARIN_SCREENSHOT"));
    const int x = inside->width() / 2;
    // A grey line at y 28 with a white one at y 30, and another grey line at y 57, give the etched
    // look between the rows, read in the middle of the width.
    EXPECT_EQ(image.pixelColor(x, 28), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(x, 30), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(x, 57), QColor(128, 128, 128));
}

TEST_F(MainWindowTest, ResizingKeepsTheBoxesUnderTheRows)
{
    window.showNormal();
    window.resize(800, 600);
    QApplication::processEvents();
    const QWidget* inside = window.centralWidget();
    // The text box starts at y 88 and fills the rest of the central widget; the title box starts
    // at y 58, is 31 high and leaves 17 pixels free at its right.
    EXPECT_EQ(window.textBox()->geometry(),
              QRect(0, 88, inside->width(), inside->height() - 88));
    EXPECT_EQ(window.titleBox()->geometry(), QRect(0, 58, inside->width() - 17, 31));

    const QRect kept = window.textBox()->geometry();
    // The window's height minus the central widget's height is the space taken by its frame and
    // menu bar, so adding 50 asks for a central widget about 50 pixels high, which is below the
    // rows.
    window.resize(500, window.height() - inside->height() + 50);
    QApplication::processEvents();
    // When no room is left under the rows, the boxes are expected to keep the geometry they had.
    ASSERT_LE(inside->height(), 58);
    EXPECT_EQ(window.textBox()->geometry(), kept) << "too low: the boxes keep their sizes";
}

TEST_F(MainWindowTest, BoldThroughTheToolBarOnTheSelectionOrTheWholeBox)
{
    RichTextBox* title = focusOn(window.titleBox());
    type(title, "Idée forte");
    EXPECT_EQ(window.focusedBox(), FocusedBox::Title);
    // Nothing is selected in the title, so bold goes to the whole title's base font and marks the
    // idea modified.
    QTest::mouseClick(control("SSRGras"), Qt::LeftButton);
    EXPECT_TRUE(title->baseFont().bold()) << "nothing selected: the whole title";
    EXPECT_GT(host.modifications, 0);

    RichTextBox* text = focusOn(window.textBox());
    type(text, "un mot important");
    // Start 3, length 3 selects "mot" in "un mot important"; refreshFormatBar makes the buttons
    // show that selection's attributes before the click.
    text->setSelection(3, 3);
    window.refreshFormatBar();
    EXPECT_FALSE(control("SSRItalique")->isChecked());
    QTest::mouseClick(control("SSRItalique"), Qt::LeftButton);
    EXPECT_TRUE(text->selAttributes().italic);
    // Start 8, length 3 lies outside "mot", so it must not be italic, and neither may the box's
    // base font.
    text->setSelection(8, 3);
    EXPECT_FALSE(text->selAttributes().italic) << "only the selection";
    EXPECT_FALSE(text->baseFont().italic());

    text->setSelection(3, 3);
    window.refreshFormatBar();
    EXPECT_TRUE(control("SSRItalique")->isChecked()) << "the tool bar follows the selection";
    EXPECT_FALSE(control("SSRGras")->isChecked());
}

TEST_F(MainWindowTest, FontSizeFromTheListAppliesToTheSelection)
{
    RichTextBox* text = focusOn(window.textBox());
    type(text, "petit grand");
    // Start 6, length 5 selects "grand" in "petit grand"; the size typed in the list and confirmed
    // with Return goes to it.
    text->setSelection(6, 5);
    auto* sizes = control<QComboBox>("ComboFontSize");
    sizes->setFocus();
    sizes->setEditText("20");
    QTest::keyClick(sizes, Qt::Key_Return);
    // The selection is set again before reading, since the size list had the focus; "petit" (0, 5)
    // must keep its old size.
    text->setSelection(6, 5);
    EXPECT_EQ(text->selAttributes().pointSize, 20);
    text->setSelection(0, 5);
    EXPECT_NE(text->selAttributes().pointSize, 20);
}

TEST_F(MainWindowTest, TypingInTheFontListsMarksTheIdeaModified)
{
    focusOn(window.textBox());
    // Refreshing the lists to follow the box must not count as a change; only typing in a list
    // marks the idea modified, once per list.
    window.refreshFormatBar();
    EXPECT_EQ(host.modifications, 0) << "the lists following the box change nothing";
    for (const char* name : {"ComboFontName", "ComboFontSize"}) {
        auto* list = control<QComboBox>(name);
        list->setFocus();
        host.modifications = 0;
        QTest::keyClicks(list, "1");
        EXPECT_EQ(host.modifications, 1) << name;
    }
}

TEST_F(MainWindowTest, ToolBarIsDisabledUntilABoxHasTheFocus)
{
    // With no box focused the font lists and style buttons are disabled; focusing a box enables
    // them.
    EXPECT_EQ(window.focusedBox(), FocusedBox::None);
    EXPECT_FALSE(control<QComboBox>("ComboFontName")->isEnabled());
    EXPECT_FALSE(control("SSRGras")->isEnabled());
    focusOn(window.titleBox());
    EXPECT_TRUE(control<QComboBox>("ComboFontName")->isEnabled());
    EXPECT_TRUE(control("SSRGras")->isEnabled());
}

TEST_F(MainWindowTest, CutThenTwoUndosThroughTheKeyboard)
{
    RichTextBox* text = focusOn(window.textBox());
    type(text, "Première phrase. Seconde.");
    // Start 0, length 17 selects "Première phrase. " with its trailing space, which the cut leaves
    // on the clipboard.
    text->setSelection(0, 17);
    QTest::keyClick(text, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), "Seconde.");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Première phrase. ");

    window.updateEditMenu();
    EXPECT_TRUE(entry("MnuUndo")->isEnabled());
    // The first undo brings the text back; its entry then reads "annuler", so the second undo
    // undoes that undo and restores the cut.
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), "Première phrase. Seconde.");
    EXPECT_EQ(entry("MnuUndo")->text(), "&Annuler annuler");
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), "Seconde.") << "the second undo brings back the cut";
}

// Del on a selection is "E&ffacer": it takes the undo copy, so that undo
// brings back what was typed since the last command.
TEST_F(MainWindowTest, DelOnASelectionTakesTheUndoCopy)
{
    RichTextBox* text = focusOn(window.textBox());
    type(text, "un deux trois");
    text->setSelection(0, 3);
    // The cut of "un " is the last command; " quatre" is typed after it, and start 5, length 6
    // then selects "trois " in "deux trois quatre".
    QTest::keyClick(text, Qt::Key_X, Qt::ControlModifier);
    text->moveCursor(QTextCursor::End);
    type(text, " quatre");
    text->setSelection(5, 6);
    host.modifications = 0;
    QTest::keyClick(text, Qt::Key_Delete);
    EXPECT_EQ(text->toPlainText(), "deux quatre");
    EXPECT_EQ(host.modifications, 1);
    // Undo returns to the text just before Del, with " quatre" kept, since Del took the undo copy.
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), "deux trois quatre");

    // Without a selection Del at the start removes the single character "d".
    text->setSelection(0, 0);
    QTest::keyClick(text, Qt::Key_Delete);
    EXPECT_EQ(text->toPlainText(), "eux trois quatre") << "without a selection Del erases a character";
}

TEST_F(MainWindowTest, EditMenuFollowsTheSelectionAndTheIdea)
{
    RichTextBox* text = focusOn(window.textBox());
    type(text, "abc");
    window.updateEditMenu();
    EXPECT_FALSE(entry("MnuCut")->isEnabled());
    // Typed text alone leaves nothing to undo and no selection to cut; Select All stays enabled.
    EXPECT_FALSE(entry("MnuUndo")->isEnabled()) << "nothing to undo yet";
    EXPECT_TRUE(entry("MnuSelectAll")->isEnabled());
    text->selectAll();
    window.updateEditMenu();
    EXPECT_TRUE(entry("MnuCut")->isEnabled());
    EXPECT_TRUE(entry("MnuCopy")->isEnabled());
    // Paste is disabled because SetUp emptied the clipboard.
    EXPECT_FALSE(entry("MnuPaste")->isEnabled()) << "empty clipboard";
    EXPECT_FALSE(entry("MnuCopyIdea")->isEnabled()) << "its part is not built";

    // With a locked idea, cut is disabled but copy stays enabled, and Ctrl+X leaves the text as it
    // was.
    host.editable = false;
    window.updateEditMenu();
    EXPECT_FALSE(entry("MnuCut")->isEnabled());
    EXPECT_TRUE(entry("MnuCopy")->isEnabled());
    QTest::keyClick(text, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), "abc") << "a locked idea refuses the cut";
}

TEST_F(MainWindowTest, CopyKeepsTheIdeaUnmodifiedAndPasteKeepsRichText)
{
    RichTextBox* text = focusOn(window.textBox());
    type(text, "gras et maigre");
    text->setSelection(0, 4);
    text->setSelBold(true);
    host.modifications = 0;
    // Copy must not mark the idea modified; the paste below does, exactly once.
    window.runCommand(MainCommand::Copy);
    EXPECT_EQ(host.modifications, 0);
    // Position 14 is the end of "gras et maigre"; the pasted "gras" keeps its bold, read back at
    // start 14, length 4.
    text->setSelection(14, 0);
    window.runCommand(MainCommand::Paste);
    EXPECT_EQ(text->toPlainText(), "gras et maigregras");
    text->setSelection(14, 4);
    EXPECT_TRUE(text->selAttributes().bold);
    EXPECT_EQ(host.modifications, 1);
}

TEST_F(MainWindowTest, PlainTextFromAnotherProgramReplacesTheSelection)
{
    RichTextBox* text = focusOn(window.textBox());
    type(text, "un mot ici");
    text->setSelection(3, 3);
    // Plain text set on the clipboard, as from another program, replaces the selected "mot" (start
    // 3, length 3).
    QGuiApplication::clipboard()->setText("terme");
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), "un terme ici");
    EXPECT_EQ(host.modifications, 1);
}

TEST_F(MainWindowTest, TabTypesATabInTheTextAndLeavesTheTitle)
{
    RichTextBox* text = focusOn(window.textBox());
    type(text, "a");
    // In the text box Tab inserts a tab character and keeps the focus; in the title box it inserts
    // nothing.
    QTest::keyClick(text, Qt::Key_Tab);
    type(text, "b");
    EXPECT_EQ(text->toPlainText(), "a\tb");
    EXPECT_TRUE(text->hasFocus());

    RichTextBox* title = focusOn(window.titleBox());
    QTest::keyClick(title, Qt::Key_Tab);
    EXPECT_FALSE(title->toPlainText().contains('\t'));
}

TEST_F(MainWindowTest, FormatMenuCaptionsAndParagraphs)
{
    // With no box focused the colour and character entries are disabled and the colour caption is
    // the plain one.
    window.updateFormatMenu();
    EXPECT_EQ(entry("MnuColor")->text(), "C&ouleur...");
    EXPECT_FALSE(entry("MnuColor")->isEnabled());
    EXPECT_FALSE(entry("MnuCharacter")->isEnabled());

    RichTextBox* title = focusOn(window.titleBox());
    type(title, "Titre");
    title->selectAll();
    window.updateFormatMenu();
    // The colour caption names what it will change: the title's colour for the title box and the
    // background for the text box, where the paragraph menu is also enabled.
    EXPECT_EQ(entry("MnuColor")->text(), "C&ouleur du titre...");
    EXPECT_FALSE(control<QMenu>("MnuParagraph")->menuAction()->isEnabled());

    RichTextBox* text = focusOn(window.textBox());
    type(text, "Paragraphe");
    window.updateFormatMenu();
    EXPECT_EQ(entry("MnuColor")->text(), "C&ouleur du fond...");
    EXPECT_TRUE(control<QMenu>("MnuParagraph")->menuAction()->isEnabled());

    entry("MnuParaIndent")->trigger();
    entry("MnuParaIndent")->trigger();
    // 1134 is 2 cm counted in twips, at 1440 per inch or about 567 per cm; indenting twice gives
    // the same value, so the indent is set rather than added.
    EXPECT_EQ(text->selParagraphFormat().leftIndent, 1134) << "no tab stops: 2 cm however often";
    entry("MnuParaCenter")->trigger();
    entry("MnuParaBullet")->trigger();
    EXPECT_EQ(text->selParagraphFormat().alignment, Alignment::Center);
    EXPECT_TRUE(text->selParagraphFormat().bullet);
    entry("MnuParaNormal")->trigger();
    // Normal must bring the paragraph back to a default ParagraphFormat, dropping the alignment,
    // bullet and indent set above.
    EXPECT_EQ(text->selParagraphFormat(), ParagraphFormat{});
}

TEST_F(MainWindowTest, FloatingButtonBar)
{
    ui::ButtonBar* bar = window.buttonBar();
    EXPECT_EQ(bar->objectName(), "Boutons");
    EXPECT_EQ(bar->windowTitle(), "Vela.");
    QTest::mouseClick(control("Command_Barre"), Qt::LeftButton);
    EXPECT_TRUE(bar->isVisible());
    // With an empty idea list the scroll bar is disabled; every button of the bar must lie within
    // its rectangle.
    EXPECT_FALSE(bar->scrollBar()->isEnabled()) << "empty idea list";
    for (QToolButton* button : bar->findChildren<QToolButton*>())
        EXPECT_TRUE(bar->rect().contains(button->geometry())) << button->objectName().toStdString();
    if (qEnvironmentVariableIsSet("VELARIN_SCREENSHOT"))
        bar->grab().save(qEnvironmentVariable("VELARIN_SCREENSHOT") + ".bar.png");

    QSignalSpy chosen(bar, &ui::ButtonBar::placeChosen);
    // Five places with the current one at 2 enable the scroll bar at value 2; the "CmdDernier"
    // button then chooses the last place, index 4.
    bar->setListState(5, 2);
    EXPECT_TRUE(bar->scrollBar()->isEnabled());
    EXPECT_EQ(bar->scrollBar()->value(), 2);
    QTest::mouseClick(bar->findChild<QToolButton*>("CmdDernier"), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 4);

    // Choosing the simplified menus also hides the floating bar.
    window.applyMenuSet(false, false);
    EXPECT_FALSE(bar->isVisible()) << "the simplified menus hide the bar";
}

} // namespace
