// Links between ideas in the program's windows: the target chosen by Ctrl+click
// in the idea list, "&Lier" and its dialog, and the linked-ideas window.
#include "ModalAnswers.h"
#include "ProgramOnOutline.h"
#include "core/links/LinkStore.h"
#include "ui/links/IdeaLinksDriver.h"
#include "ui/links/LinkedIdeasWindow.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

namespace velarin::test {
namespace {

// Fixture running the whole program on an outline base, with a LinkStore on the session's idea
// base so tests can create and read links directly.
class LinkedIdeasWindowTest : public ProgramOnOutline {
protected:
    void SetUp() override
    {
        ProgramOnOutline::SetUp();
        // SetUp expects listTwoIdeas() to leave the idea it returns as the current one; the tests
        // link from that idea.
        nextPass();
        second = listTwoIdeas();
        ASSERT_EQ(shell.ideas().currentIdentifier(), second);
    }
    // Looks up a menu action of the main window by object name; returns null if none exists.
    QAction* entry(const char* name) { return main->findChild<QAction*>(QString::fromLatin1(name)); }
    void clickCell(QTableWidget& grid, int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Clicks the centre of a cell's rectangle, in viewport coordinates, with the given
        // keyboard modifiers.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, grid.visualItemRect(grid.item(row, column)).center());
    }
    // Opens the editor on a cell of the linked-ideas grid, types text and validates it.
    void editCell(int column, const QString& text)
    {
        // A double-click on row 0 opens the "Editeur" panel; the text is set and then validated
        // with CommandValider. Only the first row is ever edited.
        QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, grid().visualItemRect(grid().item(0, column)).center());
        ASSERT_TRUE(window()->findChild<QWidget*>("Editeur")->isVisible());
        window()->findChild<QLineEdit*>("TexteEditeur")->setText(text);
        QTest::mouseClick(window()->findChild<QPushButton*>("CommandValider"), Qt::LeftButton);
    }
    // Null until the linked-ideas window has been created by a menu entry.
    ui::LinkedIdeasWindow* window() { return shell.ideaLinks().window(); }
    QTableWidget& grid() { return *window()->grid(); }
    QList<Link> linksFromSecond() { return store.links(LinkDirection::From, second); }

    const QString kFirst = QStringLiteral("1A2B"); // the outline's idea
    QString second;
    // Built from the shell, which belongs to the base class and is therefore constructed before
    // this member.
    LinkStore store{shell.session().ideaBase()};
};

TEST_F(LinkedIdeasWindowTest, LierLinksTheCurrentIdeaToTheIdeaChosenByCtrlClick)
{
    // All three link entries exist but are hidden.
    for (const char* name : {"MnuIdeaLink", "MnuSelLiees", "MnuSelLiensInverses"}) {
        ASSERT_NE(entry(name), nullptr) << name;
        EXPECT_FALSE(entry(name)->isVisible()) << name;
    }
    {
        // ModalAnswers with no steps: triggering the link entry before any target is chosen must
        // open no dialog.
        ModalAnswers none({});
        entry("MnuIdeaLink")->trigger(); // no target yet: no dialog
    }
    // The target keeps the leading zeros of its identifier.
    shell.session().ideaBase().database()->execute(
        QStringLiteral("INSERT INTO Idée (Cluq, Titre, Texte) VALUES ('00C1', 'Idée zéro', ' ')"));
    ui::ListWindow* list = shell.windows().list();
    // Lists "00C1" and the outline's idea; a Ctrl+click on the title cell of the first row makes
    // "00C1" the link target, with its leading zeros kept.
    list->selectionList().selection() = {QStringLiteral("00C1"), kFirst};
    list->showSelection();
    clickCell(*list->grid(), 0, 2, Qt::ControlModifier);
    EXPECT_EQ(shell.ideaLinks().linker().target(), QStringLiteral("00C1"));
    {
        // The dialog opens with type "Suite" and the label "Suite de l'idée # " plus the current
        // identifier, cut to 24 characters; choosing the fourth type rewrites the label, and the
        // stored link gets type "Corrélat".
        ModalAnswers answers({ModalStep(QStringLiteral("fLibelLiens"), [this](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Définir un nouveau lien"));
            EXPECT_EQ(dialog.findChild<QLabel*>("LabelDestination")->text(), QStringLiteral("00C1"));
            EXPECT_EQ(dialog.findChild<QLabel*>("LabelTitre")->text(), QStringLiteral("Idée zéro"));
            auto* type = dialog.findChild<QComboBox*>("ComboType");
            auto* label = dialog.findChild<QLineEdit*>("TexteLibelle");
            EXPECT_EQ(type->currentText(), QStringLiteral("Suite"));
            EXPECT_EQ(label->text(), (QStringLiteral("Suite de l'idée # ") + second).left(24));
            type->setCurrentIndex(3);
            EXPECT_EQ(label->text(), (QStringLiteral("Corrélée à l'idée # ") + second).left(24));
            QTest::mouseClick(dialog.findChild<QPushButton*>("CommandContinuer"), Qt::LeftButton);
        })});
        entry("MnuIdeaLink")->trigger();
    }
    const QList<Link> links = linksFromSecond();
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].destination, QStringLiteral("00C1"));
    EXPECT_EQ(links[0].type, QStringLiteral("Corrélat"));
    EXPECT_EQ(links[0].label, (QStringLiteral("Corrélée à l'idée # ") + second).left(24));
}

TEST_F(LinkedIdeasWindowTest, TheGridShowsAnEditedCellOnlyOnceItIsStored)
{
    // One "Suite" link labelled "avant", from the current idea to the outline's idea.
    ASSERT_TRUE(store.createLink(second, kFirst, QStringLiteral("Suite"), QStringLiteral("avant")));
    entry("MnuSelLiees")->trigger();
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Idées liées à l'idée courante"));
    EXPECT_EQ(window()->findChild<QLabel*>("Compte")->text(), QStringLiteral(" 1 idée"));
    EXPECT_EQ(grid().item(0, 0)->text(), kFirst);
    EXPECT_EQ(grid().item(0, 2)->text(), QStringLiteral("Première partie"));
    EXPECT_TRUE(grid().isColumnHidden(5));

    // This prefix is exactly 24 characters; typing it plus "3C4D" stores and shows only the
    // prefix.
    const QString cut = QStringLiteral("Corrélée à l'idée # 1A2B");
    editCell(LinkedIdeas::LabelColumn, cut + QStringLiteral("3C4D"));
    // The edited type becomes item 1 of ComboType and is stored on the link.
    editCell(LinkedIdeas::TypeColumn, QStringLiteral("Contraire"));
    EXPECT_EQ(grid().item(0, 4)->text(), cut);
    EXPECT_EQ(window()->findChild<QComboBox*>("ComboType")->itemText(1), QStringLiteral("Contraire"));
    EXPECT_EQ(linksFromSecond()[0].type, QStringLiteral("Contraire"));

    // With every row of SYSLiens deleted, the edit cannot be stored, so the cell keeps its
    // previous text.
    shell.session().ideaBase().database()->execute(QStringLiteral("DELETE FROM SYSLiens"));
    editCell(LinkedIdeas::LabelColumn, QStringLiteral("perdu"));
    EXPECT_EQ(grid().item(0, 4)->text(), cut);
}

TEST_F(LinkedIdeasWindowTest, RowsAskForTheirIdeaAndTheirLinkCanBeDeleted)
{
    QString shown;
    {
        // A step that accepts any dialog: it records a QMessageBox's text and presses "OK".
        ModalAnswers answers({ModalStep([&shown](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                shown = box->text();
            pressOnBox(QStringLiteral("OK")).answer(dialog);
        })});
        // With no inverse links, only the message naming "Tous types" appears, and the window
        // stays hidden.
        entry("MnuSelLiensInverses")->trigger();
    }
    EXPECT_EQ(shown, QStringLiteral("L'idée courante n'a pas de liens de type: Tous types."));
    EXPECT_FALSE(window()->isVisible());

    // A link from the outline's idea to the current one gives the current idea one inverse link.
    ASSERT_TRUE(store.createLink(kFirst, second, QStringLiteral("Suite"), {}));
    entry("MnuSelLiensInverses")->trigger();
    ASSERT_TRUE(window()->isVisible());
    // A plain click on the title cell makes the row's idea current after the next pass; a
    // Ctrl+click only sets it as the link target.
    clickCell(grid(), 0, 2);
    nextPass();
    EXPECT_EQ(shell.ideas().currentIdentifier(), kFirst);
    clickCell(grid(), 0, 2, Qt::ControlModifier);
    EXPECT_EQ(shell.ideaLinks().linker().target(), kFirst);
    {
        // Supprimer, answered "Oui", removes the link: the count drops to " 0 idée" and no link
        // reaches the current idea.
        ModalAnswers answers({pressOnBox(QStringLiteral("Oui"))});
        QTest::mouseClick(window()->findChild<QPushButton*>("CommandSupprimer"), Qt::LeftButton);
    }
    EXPECT_EQ(window()->findChild<QLabel*>("Compte")->text(), QStringLiteral(" 0 idée"));
    EXPECT_TRUE(store.links(LinkDirection::To, second).isEmpty());

    // Another base: the window and the target belonged to the previous one.
    ASSERT_TRUE(store.createLink(kFirst, second, QStringLiteral("Lien"), {}));
    entry("MnuSelLiees")->trigger();
    ASSERT_TRUE(window()->isVisible());
    // baseChanged hides the window and clears the link target chosen on the previous base.
    shell.windows().baseChanged();
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(shell.ideaLinks().linker().target().isEmpty());
}

} // namespace
} // namespace velarin::test
