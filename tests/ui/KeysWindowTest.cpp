// The keys window "fClass2" over a standard base, driven as a person would:
// the rows and their values, the value chooser, the key list box, the analysis
// and the elements of the menu sets.
#include "ModalAnswers.h"
#include "core/ideas/ClassificationEditor.h"
#include "core/ideas/IdeaFixture.h"
#include "core/shell/Legend.h"
#include "core/storage/base/BaseOptions.h"
#include "ui/keys/KeysWindow.h"
#include "ui/mainwindow/ToolIcons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace velarin::test {
namespace {

// Fixture pairing the idea workspace from IdeaFixture with one keys window owned here; every
// helper reads window, so each test calls load() before using them.
class KeysWindowTest : public IdeaFixture {
protected:
    // Before each test, the "Domaine" option of section "STD" is written as a "; "-separated value
    // list; the chooser later offers these values for the Domaine row.
    void SetUp() override
    {
        IdeaFixture::SetUp();
        BaseOptions(base).writeOption(QStringLiteral("STD"), QStringLiteral("Domaine"),
                                      QStringLiteral("HISTOIRE; ART; "));
    }
    void TearDown() override
    {
        // The workspace stops pointing at the window before the window is destroyed, so no
        // notification can reach it while it is being torn down; the base fixture is torn down
        // last.
        ws.observer = nullptr;
        window.reset();
        IdeaFixture::TearDown();
    }

    // Loads the window (complete menus unless told) and lets it hear the workspace.
    ui::KeysWindow& load(bool completeMenus = true)
    {
        // A second call, as in the menu-set test, replaces the earlier window, and the next line
        // points the workspace observer at the new one.
        window = std::make_unique<ui::KeysWindow>(ws, ui, completeMenus);
        ws.observer = window.get();
        // The window is sized, shown and awaited until exposed before it is returned, because the
        // clicks below use on-screen rectangles of the grid cells and buttons.
        window->resize(520, 560);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    // Looks a child up by object name; when none is found, the expectation fails with that name
    // and nullptr is still returned to the caller.
    template <class W>
    W* child(const char* name)
    {
        W* w = window->findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTableWidget* grid() { return child<QTableWidget>("GridClefs"); }
    QComboBox* chooser() { return child<QComboBox>("ComboClefs"); }
    QPlainTextEdit* keyBox() { return child<QPlainTextEdit>("Analyse"); }
    // Reads an item's text without a null check, so it relies on every cell holding an item; the
    // trailing empty row also has items, and its texts are "".
    QString cell(int row, int column) { return grid()->item(row, column)->text(); }
    // isVisibleTo(window) depends only on the hidden state of the widget and its parents, so the
    // answer is the same whether or not the window itself is on screen.
    bool shown(const char* name) { return child<QWidget>(name)->isVisibleTo(window.get()); }

    void clickRow(int row)
    {
        // Clicks the centre of the value cell (column 1) in viewport coordinates, which selects
        // that row as a person would.
        const QRect rect = grid()->visualRect(grid()->model()->index(row, 1));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void click(const char* name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    // Sends a synthetic focus event straight to the widget, so the key list box gets FocusIn and
    // FocusOut exactly where the test places them, whatever the real focus is.
    void focus(QWidget* w, QEvent::Type type)
    {
        QFocusEvent event(type);
        QApplication::sendEvent(w, &event);
    }
    // A new idea with a key list, a classification value and a reference, saved
    // once and shown again.
    QString showSavedIdea(const QString& keyList, const QString& domain = {}, const QString& reference = {})
    {
        // "NEW" opens a fresh idea, and keystroke(true) must succeed before its fields are filled.
        EXPECT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
        EXPECT_TRUE(ws.commands().keystroke(true));
        ws.idea().title = QStringLiteral("Titre");
        ws.idea().keyList = keyList;
        // keyLines[2] is the line shown in grid row 2, labelled "Domaine".
        ws.idea().keyLines[2].value = domain;
        ws.idea().reference = reference;
        ws.analyseAuto = false; // the keys are the ones given
        // Saves the idea and then reopens it by its identifier, so the window shows what was
        // stored rather than what was edited.
        EXPECT_TRUE(ws.saver().saveIdea(ws.rows(), false, true, true));
        // The identifier is read only after saving, because the saved idea carries its lasting
        // identifier.
        const QString id = ws.idea().id;
        EXPECT_TRUE(ws.editor().changeIdea(id, false));
        return id;
    }

    std::unique_ptr<ui::KeysWindow> window;
};

TEST_F(KeysWindowTest, LoadedWindowShowsTheRowsOfTheBaseAndTheIdea)
{
    load();
    EXPECT_EQ(window->objectName(), "fClass2");
    EXPECT_EQ(window->windowTitle(), "Clefs");
    EXPECT_EQ(child<QLabel>("FicheNum")->text(), "ND") << "before any idea";
    // The value chooser stays hidden until a row is chosen.
    EXPECT_FALSE(shown("ComboClefs"));

    const QString id = showSavedIdea(QStringLiteral("PARIS LYON"), QStringLiteral("HISTOIRE"), QStringLiteral("1F"));
    // Expects one row per classification field of the base, in the order Clef1, Clef2, Domaine,
    // Suite, followed by one unlabelled empty row.
    ASSERT_EQ(grid()->rowCount(), 5) << "four fields and one empty row";
    const char* labels[] = {"Clef1", "Clef2", "Domaine", "Suite", ""};
    const char* values[] = {"", "", "HISTOIRE", "", ""};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(cell(row, 0), labels[row]);
        EXPECT_EQ(cell(row, 1), values[row]) << "\"???\" shows empty, row " << row;
    }
    EXPECT_EQ(field(id, QStringLiteral("Clef1")).toString(), "???");
    EXPECT_EQ(child<QLabel>("FicheNum")->text(), id);
    // Besides matching the idea's label, the update label must not be empty, so the comparison
    // cannot pass with two empty strings.
    EXPECT_EQ(child<QLabel>("DteMaj")->text(), ws.idea().updateLabel());
    EXPECT_FALSE(ws.idea().updateLabel().isEmpty());
    EXPECT_EQ(child<QLabel>("DteCre")->text(), ws.idea().creationLabel());
    EXPECT_EQ(child<QLabel>("RBib")->text(), "1F");
    EXPECT_EQ(keyBox()->toPlainText(), "PARIS LYON");
    // PicStop stays hidden because the key list was not edited by hand.
    EXPECT_FALSE(shown("PicStop"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(KeysWindowTest, TableWithoutClassificationIndexIsReportedAtLoading)
{
    // Each classification row depends on an index named [Idée:<field>]; with all four dropped, the
    // grid keeps only its empty row and kNoIndexMessage is reported exactly once.
    for (const char* index : {"Clef1", "Clef2", "Domaine", "Suite"})
        base.database()->execute(QStringLiteral("DROP INDEX [Idée:%1]").arg(QString::fromLatin1(index)));
    load();
    EXPECT_EQ(grid()->rowCount(), 1);
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0].text, ClassificationEditor::kNoIndexMessage);
}

TEST_F(KeysWindowTest, ChoosingARowOffersTheFieldsValuesOnlyWhileTheIdeaIsEditable)
{
    load();
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    // On an editable new idea, clicking the Domaine row shows the chooser with Effacer and Valider
    // and puts the idea in edit.
    clickRow(2);
    ASSERT_TRUE(shown("ComboClefs"));
    EXPECT_TRUE(shown("CmdEffacer"));
    EXPECT_TRUE(shown("CmdValider"));
    EXPECT_TRUE(ws.idea().inEdit) << "choosing a row puts the idea in edit";
    QStringList items;
    for (int i = 0; i < chooser()->count(); ++i)
        items << chooser()->itemText(i);
    // The option "HISTOIRE; ART; " becomes an empty entry followed by the values sorted: "",
    // "ART", "HISTOIRE".
    EXPECT_EQ(items, QStringList({"", "ART", "HISTOIRE"}));
    EXPECT_TRUE(ui.messages.empty());

    grid()->setFocus();
    // Up from row 2 selects row 1, Clef2; the chooser stays shown but is empty, because no option
    // lists values for that field.
    QTest::keyClick(grid(), Qt::Key_Up); // a row chosen from the keyboard
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_TRUE(shown("ComboClefs"));
    EXPECT_EQ(chooser()->count(), 0) << "Clef2 has no known values";

    // The unlabelled last row opens an empty chooser and adds the single message "Nom de clef
    // indéterminé.".
    clickRow(4);
    EXPECT_TRUE(shown("ComboClefs"));
    EXPECT_EQ(chooser()->count(), 0);
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0].text, "Nom de clef indéterminé.");

    // Once the idea is locked, a row click hides the chooser and Valider, beeps exactly once and
    // adds no message.
    ws.idea().locked = true;
    const int beepsBefore = ui.beeps;
    clickRow(1);
    EXPECT_FALSE(shown("ComboClefs"));
    EXPECT_FALSE(shown("CmdValider"));
    EXPECT_EQ(ui.beeps, beepsBefore + 1) << "one beep for one click";
    EXPECT_EQ(ui.messages.size(), 1U);
}

TEST_F(KeysWindowTest, ChosenValuesGoToTheGridAndAreStoredCutOrAsUnknown)
{
    load();
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    clickRow(2);
    // Clearing modified first proves that typing alone sets it again.
    ws.idea().modified = false;
    // The typed value has blanks around it; after Valider the grid shows it trimmed, and it is
    // appended to the Domaine option in the same "value; " form.
    QTest::keyClicks(chooser()->lineEdit(), "  Sciences ");
    EXPECT_TRUE(ws.idea().modified);
    EXPECT_EQ(cell(2, 1), "") << "typing alone leaves the grid as it was";
    click("CmdValider");
    EXPECT_EQ(cell(2, 1), "Sciences");
    EXPECT_EQ(BaseOptions(base).readOption(QStringLiteral("STD"), QStringLiteral("Domaine")),
              "HISTOIRE; ART; Sciences; ");

    // Thirty characters: the grid shows all thirty, while the stored Clef1 keeps only the first
    // 24, both after the save and after the idea is reopened.
    const QString thirty = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    clickRow(0);
    QTest::keyClicks(chooser()->lineEdit(), thirty.toLatin1().constData());
    click("CmdValider");
    EXPECT_EQ(cell(0, 1), thirty);
    clickRow(1);
    chooser()->setFocus();
    // Down in an empty chooser selects nothing, so the Clef2 cell stays empty.
    QTest::keyClick(chooser(), Qt::Key_Down); // no list for Clef2: nothing chosen
    EXPECT_EQ(cell(1, 1), "");

    ws.idea().title = QStringLiteral("Classée");
    ASSERT_TRUE(ws.commands().save());
    const QString id = ws.idea().id;
    EXPECT_EQ(field(id, QStringLiteral("Clef1")).toString(), thirty.left(24));
    EXPECT_EQ(field(id, QStringLiteral("Domaine")).toString(), "Sciences");
    // After the save the chooser is hidden again.
    EXPECT_FALSE(shown("ComboClefs")) << "the saved idea has its lasting identifier";

    // Advances the test clock two seconds, so the second save of the same idea happens at a later
    // time than the first.
    clock.advanceSeconds(2);
    clickRow(2);
    ASSERT_TRUE(shown("ComboClefs"));
    click("CmdEffacer");
    EXPECT_EQ(chooser()->currentText(), "");
    EXPECT_EQ(cell(2, 1), "");
    ASSERT_TRUE(ws.commands().save());
    EXPECT_EQ(field(id, QStringLiteral("Domaine")).toString(), "???");
    ASSERT_TRUE(ws.editor().changeIdea(id, false));
    EXPECT_EQ(cell(2, 1), "");
    EXPECT_EQ(cell(0, 1), thirty.left(24));
}

TEST_F(KeysWindowTest, EntryChosenInTheListBecomesTheRowsValue)
{
    load();
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    clickRow(2);
    ws.idea().modified = false;
    chooser()->setFocus();
    // The first Down selects the empty entry and the second selects "ART". Choosing from the list
    // writes the cell and keyLines[2] at once, with no Valider, and marks the idea modified.
    QTest::keyClick(chooser(), Qt::Key_Down); // the empty entry, then "ART"
    QTest::keyClick(chooser(), Qt::Key_Down);
    EXPECT_EQ(cell(2, 1), "ART");
    EXPECT_EQ(ws.idea().keyLines[2].value, cell(2, 1));
    EXPECT_TRUE(ws.idea().modified);
}

TEST_F(KeysWindowTest, ChangedKeyListGetsTheHandEditedMarkButNotForLetterCase)
{
    load();
    showSavedIdea(QStringLiteral("PARIS LYON"));
    // Precondition: the freshly saved idea still allows automatic analysis.
    ASSERT_TRUE(ws.idea().analysisAllowed);

    focus(keyBox(), QEvent::FocusIn);
    // Between FocusIn and FocusOut the text changes only in letter case and blanks, so
    // analysisAllowed stays true and PicStop stays hidden.
    keyBox()->setPlainText(QStringLiteral(" paris lyon  "));
    focus(keyBox(), QEvent::FocusOut);
    EXPECT_TRUE(ws.idea().analysisAllowed) << "letter case and blanks only";
    EXPECT_FALSE(shown("PicStop"));

    focus(keyBox(), QEvent::FocusIn);
    keyBox()->moveCursor(QTextCursor::End);
    // Adding a word is a real edit: typing marks the idea modified, and FocusOut clears
    // analysisAllowed and shows PicStop.
    QTest::keyClicks(keyBox(), " ROME");
    EXPECT_TRUE(ws.idea().modified);
    focus(keyBox(), QEvent::FocusOut);
    EXPECT_FALSE(ws.idea().analysisAllowed);
    EXPECT_TRUE(shown("PicStop"));
    // The key list keeps the typed case and spacing, while the stored Analyse field, checked after
    // the save, is upper-cased.
    EXPECT_EQ(ws.idea().keyList, " paris lyon   ROME");
    ASSERT_TRUE(ws.commands().save());
    EXPECT_EQ(field(ws.idea().id, QStringLiteral("Analyse")).toString(), " PARIS LYON   ROME");
}

TEST_F(KeysWindowTest, KeysTypedInTheKeyListOfALockedIdeaAreRefused)
{
    load();
    showSavedIdea(QStringLiteral("PARIS"));
    // On a locked idea each key press is refused with one beep: a letter and a Backspace give two
    // beeps, and the box and keyList stay "PARIS".
    ws.idea().locked = true;
    const int beepsBefore = ui.beeps;
    keyBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(keyBox(), "X");
    QTest::keyClick(keyBox(), Qt::Key_Backspace);
    EXPECT_EQ(keyBox()->toPlainText(), "PARIS");
    EXPECT_EQ(ui.beeps, beepsBefore + 2);
    EXPECT_EQ(ws.idea().keyList, "PARIS");
}

TEST_F(KeysWindowTest, AnalyserFillsTheKeyListOfAnEditableIdea)
{
    load();
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    ws.idea().title = QStringLiteral("La NASA");
    // On an editable idea, Analyser fills the key box from the title ("La NASA" gives "NASA") and
    // marks the idea modified.
    click("CmdAnalyser");
    EXPECT_EQ(keyBox()->toPlainText().trimmed(), "NASA");
    EXPECT_TRUE(ws.idea().modified);

    // Analyser runs while the box holds the focus, so the following FocusOut must not treat the
    // analysed text as a hand edit.
    focus(keyBox(), QEvent::FocusIn);
    ws.idea().title = QStringLiteral("La NASA et le CNES");
    click("CmdAnalyser"); // by its shortcut the box keeps the focus
    focus(keyBox(), QEvent::FocusOut);
    EXPECT_TRUE(ws.idea().analysisAllowed) << "the analysis is no edit by hand";
    EXPECT_FALSE(shown("PicStop"));

    // Once the idea is locked, Analyser leaves the keys produced from "La NASA et le CNES"
    // unchanged.
    ws.idea().locked = true;
    ws.idea().title = QStringLiteral("Le CNES");
    click("CmdAnalyser");
    EXPECT_EQ(keyBox()->toPlainText().trimmed(), "NASA CNES") << "a locked idea keeps its keys";
}

TEST_F(KeysWindowTest, MenuSetsDecideTheReferenceElementsAndTheBarButton)
{
    // These four widgets are shown only when the window is built with complete menus.
    const char* elements[] = {"LabelBib", "RBib", "MontreBib", "CmdBarre"};
    // load(false) and then load(true) build two windows in one test; the second replaces the
    // first.
    load(false);
    for (const char* name : elements)
        EXPECT_FALSE(shown(name)) << name;
    load(true);
    for (const char* name : elements)
        EXPECT_TRUE(shown(name)) << name;
}

TEST_F(KeysWindowTest, ReferenceBoxAndBarButtonAskTheProgram)
{
    load();
    ASSERT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
    QSignalSpy reference(window.get(), &ui::KeysWindow::referenceWindowRequested);
    // Three clicks: the first, with no reference, emits nothing and only reports the message; the
    // spy then holds two emissions, false for the second click and true for the third, made after
    // a reference is set.
    click("MontreBib");
    EXPECT_TRUE(reference.isEmpty());
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0].text, "L'idée courante n'a pas de référence documentaire");
    click("MontreBib");
    ws.idea().reference = QStringLiteral("2B");
    click("MontreBib");
    EXPECT_TRUE(window->referenceFollowed());
    ASSERT_EQ(reference.size(), 2);
    EXPECT_FALSE(reference[0][0].toBool());
    EXPECT_TRUE(reference[1][0].toBool());

    // Both icons are rendered at 20 pixels and compared as images.
    const QImage barPicture = child<QToolButton>("CmdBarre")->icon().pixmap(20).toImage();
    EXPECT_EQ(barPicture, ui::ToolIcons::icon(ui::ToolIcons::Picture::Bar).pixmap(20).toImage())
        << "the program's own button-bar picture, as in the main window";
    QSignalSpy bar(window.get(), &ui::KeysWindow::buttonBarRequested);
    click("CmdBarre");
    ASSERT_EQ(bar.size(), 1);
    // buttonBarRequested carries the button's top-left corner in global coordinates.
    EXPECT_EQ(bar[0][0].toPoint(), child<QWidget>("CmdBarre")->mapToGlobal(QPoint(0, 0)));
}

TEST_F(KeysWindowTest, ButtonsShowTheirLegendsAndTheGridHidesThem)
{
    load();
    auto* panel = child<QLabel>("Légende");
    // Without a Legend, hovering a button shows its text, padded with one blank on each side, in
    // the window's own "Légende" label; moving over the grid hides it.
    QTest::mouseMove(child<QWidget>("CmdAnalyser"), QPoint(5, 5));
    ASSERT_TRUE(panel->isVisible()) << "without the program's legend the window places its own";
    EXPECT_EQ(panel->text(), " Provoquer une analyse maintenant ");
    QTest::mouseMove(grid()->viewport(), QPoint(10, 10));
    EXPECT_FALSE(panel->isVisible());

    // With a Legend set, the hovered button's text becomes its waiting text and is cleared over
    // the key box; the legend is detached before this local object goes out of scope.
    Legend legend; // the program's, placed by its loop
    window->setLegend(&legend);
    QTest::mouseMove(child<QWidget>("CmdCacher"), QPoint(5, 5));
    EXPECT_EQ(legend.waitingText(), " Cacher la fenêtre ");
    QTest::mouseMove(keyBox()->viewport(), QPoint(10, 10));
    EXPECT_TRUE(legend.waitingText().isEmpty());
    window->setLegend(nullptr);
}

TEST_F(KeysWindowTest, ConfigurerOpensTheAnalysisOptions)
{
    load();
    // The dialog named "fConfigAnaly" is answered by rejecting it; done() confirms that the dialog
    // was actually opened.
    ModalAnswers answers({{"fConfigAnaly", [](QDialog& dialog) { dialog.reject(); }}});
    click("CmdConfigurer");
    EXPECT_TRUE(answers.done());
}

TEST_F(KeysWindowTest, CacherEscapeAndEnterHideTheWindow)
{
    load();
    // Cacher hides the window, and its label carries the "&" mnemonic.
    click("CmdCacher");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(child<QPushButton>("CmdCacher")->text(), "&Cacher");
    // From both the grid and the key box, Escape and Return each hide the window: four cases, with
    // the window shown again before each one.
    for (QWidget* from : {static_cast<QWidget*>(grid()), static_cast<QWidget*>(keyBox())}) {
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            window->show();
            QTest::keyClick(from, key);
            EXPECT_FALSE(window->isVisible()) << from->objectName().toStdString() << " " << key;
        }
    }
}

} // namespace
} // namespace velarin::test
