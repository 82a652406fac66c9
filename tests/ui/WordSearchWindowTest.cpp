// The word search in the program's windows: the dialog, the walk through the
// ideas of the list with its questions, and the replacements kept in the ideas.
#include "ModalAnswers.h"
#include "ProgramOnOutline.h"
#include "core/storage/PlainTextIndex.h"
#include "ui/search/WordSearchDriver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace velarin::test {
namespace {

// Fills the word search dialog and presses "R&echercher".
ModalStep searchFor(const QString& text, const QString& replacement = {}, bool matchCase = false)
{
    // The title tells the two modes apart: an empty replacement means a plain search.
    return ModalStep(QStringLiteral("fRechMot"), [text, replacement, matchCase](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), replacement.isEmpty() ? QStringLiteral("Rechercher dans les idées")
                                                              : QStringLiteral("Remplacer dans les idées"));
        dialog.findChild<QLineEdit*>("TexteRecherche")->setText(text);
        dialog.findChild<QLineEdit*>("TexteRemplace")->setText(replacement);
        // "OptionToutes" is set on every call, and "CheckMajuscules" follows matchCase.
        dialog.findChild<QRadioButton*>("OptionToutes")->setChecked(true);
        dialog.findChild<QCheckBox*>("CheckMajuscules")->setChecked(matchCase);
        QTest::mouseClick(dialog.findChild<QPushButton*>("CommandRechercher"), Qt::LeftButton);
    });
}

// Notes the question of the next message box and presses one of its buttons.
ModalStep answer(const QString& caption, QStringList& texts)
{
    return ModalStep([caption, &texts](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        texts << box->text();
        // The step returns right after clicking the button whose text matches; when none matches,
        // the box is rejected so the test cannot hang on it.
        for (QAbstractButton* button : box->buttons())
            if (button->text() == caption)
                return button->click();
        box->reject();
    });
}

class WordSearchWindow : public ProgramOnOutline {
protected:
    void SetUp() override
    {
        ProgramOnOutline::SetUp();
        nextPass();
        // The same packed and scrambled flags, made with the default program key, go into
        // SYSProtFlags of each of the three ideas.
        const QString flags = Protection::scrambledFlags(ProtectionFlags{0, false, false, true}.pack(),
                                                         Protection::kProgramKeySetting.defaultValue.toString());
        // As the expected selections show, B1 holds "été" twice across a paragraph break, B2 none
        // and B3 "ÉTÉ" in bold.
        const char* texts[] = {"{\\rtf1 Un \\'e9t\\'e9\\par puis l\\'92\\'e9t\\'e9}", "{\\rtf1 Rien}",
                               "{\\rtf1 {\\b \\'c9T\\'c9}, fin}"};
        for (int i = 0; i < 3; ++i)
            db().execute("PARAMETERS c Text, x Text, f Text; INSERT INTO Idée (Cluq, Titre, Texte, SYSProtFlags) "
                         "VALUES (c, 'Titre', x, f)",
                         {QStringLiteral("B%1").arg(i + 1), QString::fromUtf8(texts[i]), flags});
    }
    Database& db() { return *shell.session().ideaBase().database(); }
    QString shownSelection()
    {
        RichTextBox* text = main->textBox();
        // Gives "idea:start:text", for example "B1:3:été" for the first occurrence.
        return shell.ideas().idea().id + ':' + QString::number(text->selStart()) + ':' + text->selText();
    }
    void press(const char* button)
    {
        auto* b = main->findChild<QToolButton*>(button);
        // ASSERT only leaves press itself; the test goes on, and the failure is reported with the
        // button's name.
        ASSERT_TRUE(b && b->isVisible()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString storedText(const QString& id)
    {
        auto row = db().openSnapshot("PARAMETERS c Text; SELECT Texte FROM Idée WHERE Cluq = c", {id});
        // Compares the base's plain text, so the RTF markup and the bold of B3 play no part.
        return PlainTextIndex::plainText(row->value(0).toString());
    }
    QStringList questions;
};

TEST_F(WordSearchWindow, SearchStepsThroughTheOccurrencesOfTheListAndEndsAtNo)
{
    QStringList seen;
    {
        ModalAnswers answers({searchFor("ete")});
        main->runCommand(ui::MainCommand::WordSearch);
    }
    seen << shownSelection();
    // Two presses move from B1's first occurrence to its second, then to B3; B2 is passed over,
    // having no match.
    for (int i = 0; i < 2; ++i) {
        press("CommandSuivant");
        seen << shownSelection();
    }
    // Paragraph breaks count once: the second occurrence is selected where it stands.
    EXPECT_EQ(seen, QStringList({"B1:3:été", "B1:14:été", "B3:0:ÉTÉ"}));
    EXPECT_FALSE(main->findChild<QToolButton*>("CommandRemplacer")->isVisible());
    {
        ModalAnswers answers({answer("Non", questions)});
        // Past the last occurrence the program asks kEndOfListQuestion; answering "Non" ends the
        // walk and hides "CommandSuivant".
        press("CommandSuivant");
    }
    EXPECT_EQ(questions, QStringList({kEndOfListQuestion}));
    EXPECT_FALSE(main->findChild<QToolButton*>("CommandSuivant")->isVisible());
}

TEST_F(WordSearchWindow, WithLetterCaseANonBreakingSpaceFoundInTheBaseIsFoundInTheBox)
{
    // B4 gets no SYSProtFlags; "\~" is the RTF non-breaking space, which the box must show as
    // U+00A0.
    db().execute("INSERT INTO Idée (Cluq, Titre, Texte) VALUES ('B4', 'Titre', '{\\rtf1 Un\\par Il dit\\~: oui}')");
    {
        ModalAnswers answers({searchFor(QStringLiteral("dit") + QChar(0x00A0) + QLatin1Char(':'), {}, true)});
        main->runCommand(ui::MainCommand::WordSearch);
    }
    // "Un" is 0 and 1, the break 2, "Il " 3 to 5, so "dit" starts at 6.
    EXPECT_EQ(shownSelection(), QStringLiteral("B4:6:dit") + QChar(0x00A0) + QLatin1Char(':'));
}

TEST_F(WordSearchWindow, ReplaceChangesEachOccurrenceAndTheIdeasKeepIt)
{
    {
        ModalAnswers answers({searchFor("été", "hiver")});
        main->runCommand(ui::MainCommand::Replace);
    }
    // Three occurrences need three presses: each replaces the current one and moves on, and the
    // third reaches the end of the list.
    press("CommandRemplacer");
    press("CommandRemplacer");
    {
        ModalAnswers answers({answer("Non", questions)});
        press("CommandRemplacer");
    }
    EXPECT_EQ(questions, QStringList({kEndOfListQuestion}));
    // SaveIdea stores the current idea; B1's replacements are found stored too, which the test
    // name's "the ideas keep it" requires.
    main->runCommand(ui::MainCommand::SaveIdea);
    EXPECT_EQ(storedText("B1"), QStringLiteral("Un hiver\npuis l’hiver"));
    // "ÉTÉ" was replaced although the search text was "été", the search having been made without
    // letter case.
    EXPECT_EQ(storedText("B3"), QStringLiteral("hiver, fin"));
    // "&Annuler" of the text box brings back the text before the last replacement.
    EXPECT_EQ(main->undo().caption(), TextUndo::kCaption);
}

} // namespace
} // namespace velarin::test
