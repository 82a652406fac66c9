// The end of a session and the change of base with the program's windows open:
// nothing typed is lost, and no window keeps the rows of another base.
#include "ModalAnswers.h"
#include "ProgramOnOutline.h"

#include "core/storage/base/IdeaBase.h"
#include "core/storage/sqlite/SqliteEngine.h"
#include "ui/keys/KeysWindow.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/richtext/RichTextBox.h"
#include "ui/search/KeySearchWindow.h"
#include "ui/search/ListWindow.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace velarin;
using velarin::test::ModalAnswers;
using velarin::test::ModalStep;

namespace {

// Notes the text of the next message box, then presses the button with this caption.
ModalStep noteAndPress(const QString& caption, QStringList& texts)
{
    return ModalStep([caption, &texts](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        texts << box->text();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == caption) {
                button->click();
                return;
            }
        }
        box->reject();
    });
}

// Types a directory into the directory dialog and continues.
ModalStep chooseDirectory(const QString& directory)
{
    return ModalStep(QStringLiteral("PathForm"), [directory](QDialog& form) {
        auto* path = form.findChild<QLineEdit*>("Text1");
        path->selectAll();
        QTest::keyClicks(path, directory);
        QTest::mouseClick(form.findChild<QPushButton*>("CmdContinuer"), Qt::LeftButton);
    });
}

ModalStep cancelDirectory()
{
    return ModalStep(QStringLiteral("PathForm"), [](QDialog& form) { QTest::keyClick(&form, Qt::Key_Escape); });
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program on its outline, its idea shown; the plan can be changed as the person does.
class ProgramSession : public test::ProgramOnOutline {
protected:
    void SetUp() override
    {
        ProgramOnOutline::SetUp();
        nextPass();
        ASSERT_EQ(shell.ideas().idea().id, "1A2B");
    }

    void retitlePlan(const QString& title)
    {
        shell.plan().document().lines[0].text = title;
        shell.plan().document().modified = true;
    }
};

TEST_F(ProgramSession, QuittingAsksToSaveTheOpenPlan)
{
    retitlePlan("Partie revue");
    QStringList texts;
    {
        ModalAnswers answers({noteAndPress("OK", texts), noteAndPress("Oui", texts), noteAndPress("Oui", texts)});
        main->runCommand(ui::MainCommand::Quit);
    }
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts.mid(0, 2), QStringList({"Quitter Velarin?", "Sauvegarder le plan courant ?"}));
    EXPECT_TRUE(texts[2].startsWith("Remplacer le fichier existant")) << "the plan's own file is replaced";
    EXPECT_TRUE(readFile(files.outline).contains("Partie revue"));
}

TEST_F(ProgramSession, TheCloseBoxSavesTheOpenPlanWithoutAQuestion)
{
    retitlePlan("Partie revue");
    {
        ModalAnswers none({}); // any box would fail the test
        EXPECT_TRUE(main->close());
    }
    EXPECT_TRUE(readFile(files.outline).contains("Partie revue"));
}

// The windows that showed the first base's rows are closed or emptied; the
// second base's saved filters appear in the list's filter menu, and go with it.
TEST_F(ProgramSession, AnotherBaseEmptiesTheListClosesTheKeyWindowsAndBringsItsFilters)
{
    const QString other = files.root.filePath("autre");
    test::OutlineBase::makeBase(other, [](Database& db) {
        db.createQueryDef("FTLRécentes", "SELECT Cluq FROM Idée WHERE DteMaj > 35150");
    });
    main->runCommand(ui::MainCommand::Keys);
    main->runCommand(ui::MainCommand::KeySearch);
    main->runCommand(ui::MainCommand::IdeaList);
    ui::ListWindow* list = shell.windows().list();
    list->selectionList().selection() = {"1A2B"};
    list->showSelection();
    ASSERT_EQ(list->grid()->item(0, 0)->text().trimmed(), "1A2B");
    ASSERT_EQ(list->filter().entryCount(), 3);

    {
        ModalAnswers answers({chooseDirectory(other)});
        EXPECT_TRUE(shell.chooseAnotherBase());
    }
    EXPECT_EQ(shell.windows().keys(), nullptr);
    EXPECT_EQ(shell.windows().keySearch(), nullptr);
    ASSERT_EQ(shell.windows().list(), list) << "the list stays, emptied";
    EXPECT_TRUE(list->selectionList().selection().isEmpty());
    EXPECT_TRUE(list->grid()->item(0, 0) == nullptr || list->grid()->item(0, 0)->text().isEmpty());
    ASSERT_EQ(list->filter().entryCount(), 4);
    EXPECT_EQ(list->filter().caption(3), "Récentes");
    EXPECT_TRUE(shell.ideas().idea().id.startsWith(u'P')) << "a new idea of the new base";

    {
        ModalAnswers answers({chooseDirectory(files.dir)});
        EXPECT_TRUE(shell.chooseAnotherBase());
    }
    EXPECT_EQ(list->filter().entryCount(), 3) << "the filters went with their base";
    EXPECT_TRUE(main->close());
}

// A directory without a base, whose creation is declined, closes the base in
// use; cancelling then opens it again and shows a new idea, which takes typing.
TEST_F(ProgramSession, CancellingAfterAFailedOpeningGoesBackToThePreviousBase)
{
    QStringList texts;
    {
        ModalAnswers answers({chooseDirectory(files.root.filePath("vide")), noteAndPress("Non", texts),
                              noteAndPress("OK", texts), cancelDirectory()});
        EXPECT_FALSE(shell.chooseAnotherBase());
    }
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith("Base d'idées (connexion): ")) << texts[1].toStdString();
    EXPECT_TRUE(shell.session().ideaBase().isOpen());
    EXPECT_EQ(shell.session().state.baseDirectory, files.dir);
    const QString shown = shell.ideas().idea().id;
    EXPECT_TRUE(shown.startsWith(u'P'));
    main->titleBox()->setFocus();
    QTest::keyClicks(main->titleBox(), "Suite");
    EXPECT_TRUE(shell.ideas().idea().modified);
    EXPECT_TRUE(main->close());
}

TEST_F(ProgramSession, ADeletedIdeaLeavesTheIdeaList)
{
    const QString second = listTwoIdeas();
    ASSERT_FALSE(second.startsWith(u'P'));
    ui::ListWindow* list = shell.windows().list();
    ASSERT_EQ(list->grid()->rowCount(), 2);
    ASSERT_TRUE(shell.ideas().changeIdea(second));

    {
        QStringList texts;
        ModalAnswers answers({noteAndPress("Oui", texts)});
        shell.ideas().commands().deleteIdea();
    }
    EXPECT_EQ(list->selectionList().selection(), QStringList{"1A2B"});
    ASSERT_EQ(list->grid()->rowCount(), 1);
    EXPECT_EQ(list->grid()->item(0, 0)->text().trimmed(), "1A2B");
    EXPECT_TRUE(main->close());
}

} // namespace
