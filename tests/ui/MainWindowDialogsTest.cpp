// The standard dialogs of the main window (colour, character) under the
// program's French translation of Qt.
#include "ModalAnswers.h"
#include "ui/mainwindow/MainWindow.h"
#include "FreeEditHost.h"
#include "ui/richtext/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

using namespace velarin;
using ui::MainCommand;

namespace {

// Each markModified call is counted, so a test can check that a cancelled dialog leaves the idea
// unmodified and an accepted one marks it once; the count starts at 0 with each fixture.
struct CountingHost : test::FreeEditHost {
    int modifications = 0;
    void markModified() override { ++modifications; }
};

class MainWindowDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loads Qt's own French strings for the qtbase catalogue from the Qt installation; the
        // assertion stops the test when they are absent, because every caption check here expects
        // French such as "Annuler".
        ASSERT_TRUE(french.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        // The translator is installed after the window is built, but the dialogs are created only
        // when a command runs, so they still pick up the French texts; TearDown removes it so
        // later tests see untranslated texts.
        QApplication::installTranslator(&french);
        window.setEditHost(&host);
        window.show();
        // The window must be exposed and active before the tests give focus to its boxes, because
        // which box has focus decides where a colour or font goes.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
    }
    void TearDown() override { QApplication::removeTranslator(&french); }

    // Runs the command; `answer` handles the dialog it shows.
    void withDialog(MainCommand command, const std::function<void(QDialog*)>& answer)
    {
        // The single listed answer handles the one modal dialog the command opens; done() is then
        // expected, so the dialog must be shown and answered while runCommand runs.
        test::ModalAnswers answers({[&answer](QDialog& dialog) { answer(&dialog); }});
        window.runCommand(command);
        EXPECT_TRUE(answers.done());
    }

    // Gathers the text of every push button in the dialog, including those of its button box, so a
    // test can look for the French "Annuler" among them.
    static QStringList captions(QDialog* dialog)
    {
        QStringList texts;
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            texts << b->text();
        return texts;
    }

    // Members are destroyed in reverse order of declaration, so the window goes first and never
    // outlives the translator or the host it was given.
    QTranslator french;
    CountingHost host;
    ui::MainWindow window;
};

TEST_F(MainWindowDialogsTest, ColourDialogInFrenchAndItsChoice)
{
    // With the title focused and nothing selected, the colour command is expected to set the
    // background rather than a text colour.
    window.titleBox()->setFocus();
    QApplication::processEvents();
    const QColor before = window.textBox()->backColor();
    withDialog(MainCommand::Colour, [](QDialog* dialog) {
        EXPECT_TRUE(captions(dialog).contains("Annuler")) << captions(dialog).join('|').toStdString();
        EXPECT_FALSE(captions(dialog).contains("Cancel"));
        dialog->reject();
    });
    EXPECT_EQ(window.textBox()->backColor(), before) << "cancel changes nothing";
    EXPECT_EQ(host.modifications, 0);

    withDialog(MainCommand::Colour, [](QDialog* dialog) {
        // The cast relies on the Colour command showing a QColorDialog.
        static_cast<QColorDialog*>(dialog)->setCurrentColor(QColor(255, 255, 200));
        dialog->accept();
    });
    EXPECT_EQ(window.titleBox()->backColor(), QColor(255, 255, 200)) << "no selection: the background";
    EXPECT_EQ(window.textBox()->backColor(), QColor(255, 255, 200)) << "of both boxes";
    // Only the accepted choice counts as a change: the cancelled dialog above left the count at 0.
    EXPECT_EQ(host.modifications, 1);

    window.titleBox()->setRtf("Titre rouge");
    // Start 6, length 5 selects "rouge" in "Titre rouge", so this time the colour goes to that
    // selection and the background stays as set before.
    window.titleBox()->setSelection(6, 5);
    withDialog(MainCommand::Colour, [](QDialog* dialog) {
        static_cast<QColorDialog*>(dialog)->setCurrentColor(QColor(200, 0, 0));
        dialog->accept();
    });
    EXPECT_EQ(window.titleBox()->selColor(), QColor(200, 0, 0)) << "a selection: its colour";
    EXPECT_EQ(window.titleBox()->backColor(), QColor(255, 255, 200));
}

TEST_F(MainWindowDialogsTest, CharacterDialogInFrenchSetsTheSelectionAndTheUndoCaption)
{
    RichTextBox* text = window.textBox();
    text->setFocus();
    QApplication::processEvents();
    text->setRtf("un deux");
    // Start 3, length 4 selects "deux" in "un deux".
    text->setSelection(3, 4);
    withDialog(MainCommand::FormatCharacter, [](QDialog* dialog) {
        EXPECT_TRUE(captions(dialog).contains("Annuler")) << captions(dialog).join('|').toStdString();
        // Starting from the dialog's current font means only the size and the underline differ
        // from the selection's font.
        QFont font = static_cast<QFontDialog*>(dialog)->currentFont();
        font.setPointSize(24);
        font.setUnderline(true);
        static_cast<QFontDialog*>(dialog)->setCurrentFont(font);
        dialog->accept();
    });
    EXPECT_EQ(text->selAttributes().pointSize, 24);
    EXPECT_TRUE(text->selAttributes().underline);
    // "un" lies outside the selection, so it must keep its old font.
    text->setSelection(0, 2);
    EXPECT_FALSE(text->selAttributes().underline);
    // The undo entry's caption is refreshed only by updateEditMenu; it then names the last
    // command, here the font change.
    window.updateEditMenu();
    EXPECT_EQ(window.action(MainCommand::Undo)->text(), "&Annuler police");
    window.runCommand(MainCommand::Undo);
    // "deux" is selected again to read back its font after the undo.
    text->setSelection(3, 4);
    EXPECT_FALSE(text->selAttributes().underline) << "undo takes the font back";
}

// The colour is one of the effects of the character dialog: it goes to the
// selection, or to what is typed next when nothing is selected.
TEST_F(MainWindowDialogsTest, CharacterDialogChoosesTheColourAmongItsEffects)
{
    RichTextBox* text = window.textBox();
    text->setFocus();
    QApplication::processEvents();
    text->setRtf("un deux");
    const auto chooseColour = [](const char* name) {
        return [name](QDialog* dialog) {
            // The colour list is found by its object name and must sit in the "Effets" group box
            // next to a label, as in the French character dialog.
            auto* colours = dialog->findChild<QComboBox*>("ComboCouleur");
            ASSERT_NE(colours, nullptr);
            auto* effects = qobject_cast<QGroupBox*>(colours->parentWidget());
            ASSERT_NE(effects, nullptr) << "among the effects";
            EXPECT_EQ(effects->title(), "Effets");
            auto* label = qobject_cast<QLabel*>(colours->parentWidget()->findChild<QLabel*>());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), "&Couleur:");
            EXPECT_EQ(colours->currentText(), "Noir") << "the colour of the text so far";
            // findText looks up the French colour name given by the caller; the dialog is then
            // accepted so the colour is applied.
            colours->setCurrentIndex(colours->findText(QString::fromUtf8(name)));
            dialog->accept();
        };
    };
    text->setSelection(3, 4);
    withDialog(MainCommand::FormatCharacter, chooseColour("Rouge"));
    EXPECT_EQ(text->selColor(), QColor(255, 0, 0));
    text->setSelection(0, 2);
    EXPECT_EQ(text->selColor(), QColor(0, 0, 0)) << "only the selection";

    // Start 2, length 0 is a bare cursor after "un": the chosen blue applies to what is typed
    // next, checked by typing "x" there and selecting it.
    text->setSelection(2, 0);
    withDialog(MainCommand::FormatCharacter, chooseColour("Bleu"));
    QTest::keyClicks(text, "x");
    text->setSelection(2, 1);
    EXPECT_EQ(text->toPlainText(), "unx deux");
    EXPECT_EQ(text->selColor(), QColor(0, 0, 255)) << "what is typed next";
}

} // namespace
