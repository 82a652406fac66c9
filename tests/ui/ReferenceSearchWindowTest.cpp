// The reference search window fBibRech, driven as a person would.
#include "GridTexts.h"
#include "SearchWindowFixture.h"

#include "core/mainwindow/MainLayout.h"
#include "core/references/ReferenceSearchFixture.h"
#include "ui/references/ReferenceSearchWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace velarin::test {
namespace {

class ReferenceSearchWindowTest : public IdeaFixture {
protected:
    void SetUp() override
    {
        IdeaFixture::SetUp();
        ReferenceSearchFixture::addReferenceData(*base.database());
        ui.messages.clear();
        window = std::make_unique<ui::ReferenceSearchWindow>(ws, host);
        window->openWindow();
    }

    int row(const char* name)
    {
        const int r = window->search().findRow(QString::fromUtf8(name));
        EXPECT_GE(r, 0) << name;
        return r;
    }
    QTableWidget& grid() { return *child<QTableWidget>(*window, "GridClefs"); }
    QTableWidget& entries() { return *child<QTableWidget>(*window, "Ideas"); }
    QString cell(int r, int c) { return grid().item(r, c)->text(); }
    void click(QTableWidget& table, int r, int c)
    {
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                          table.visualItemRect(table.item(r, c)).center());
    }
    QLineEdit& chooser() { return *child<QComboBox>(*window, "ComboClefs")->lineEdit(); }
    // Clicks the row's value cell, types the value in the chooser and presses Enter.
    void giveValue(int r, const char* value)
    {
        click(grid(), r, 1);
        chooser().clear();
        QTest::keyClicks(&chooser(), value);
        QTest::keyClick(&chooser(), Qt::Key_Return);
    }
    QString label(const char* name) { return child<QLabel>(*window, name)->text(); }
    QPushButton& showButton() { return *child<QPushButton>(*window, "CmdAfficher"); }

    RecordingReferenceHost host;
    std::unique_ptr<ui::ReferenceSearchWindow> window;
};

TEST_F(ReferenceSearchWindowTest, IncludedRowsMakeTheSelectionThatTheListShows)
{
    EXPECT_EQ(window->windowTitle(), "Référence: Recherche sur clefs");
    EXPECT_EQ(window->size(), QSize(MainLayout::pixels(6720), MainLayout::pixels(3900)));
    EXPECT_EQ(grid().rowCount(), 6); // five indexes and the empty row
    EXPECT_EQ(child<QPushButton>(*window, "CmdCacher")->text(), "&Cacher");
    EXPECT_EQ(child<QToolButton>(*window, "CommandClefOk")->toolTip(), "Valider l'entrée");
    EXPECT_EQ(label("KeyOnList"), "Aucune clef sélectionnée");
    EXPECT_EQ(label("SelectNb"), " 0");
    EXPECT_FALSE(showButton().isEnabled());

    giveValue(row("Editeur"), "L'Harmattan");
    EXPECT_EQ(cell(row("Editeur"), 1), "L'Harmattan");
    EXPECT_EQ(cell(row("Editeur"), 3), " 1");
    click(grid(), row("Editeur"), 2);
    EXPECT_EQ(label("KeyOnList"), "  L'Harmattan");
    EXPECT_EQ(label("SelectNb"), " 1");

    // A date pattern reads the date as text; the intersection keeps R2.
    giveValue(row("Date_émission"), "13/03/1996*");
    EXPECT_EQ(cell(row("Date_émission"), 3), " 2");
    click(grid(), row("Date_émission"), 2);
    EXPECT_EQ(label("SelectNb"), " 1");
    ASSERT_TRUE(showButton().isEnabled());
    QTest::mouseClick(&showButton(), Qt::LeftButton);
    ASSERT_EQ(entries().rowCount(), 1);
    EXPECT_EQ(entries().item(0, 0)->text(), "R2");
    EXPECT_EQ(entries().item(0, 1)->text(), "Atlas");
    EXPECT_EQ(entries().item(0, 2)->text(), "13 mars 96 00:00");
    EXPECT_EQ(host.opened, QStringList({"R2"})); // the first entry acts as clicked
    for (int c : {0, 2})
        EXPECT_TRUE(cutTexts(entries(), c).isEmpty()) << c;
    EXPECT_TRUE(cutTexts(grid(), 0).isEmpty());

    // Typing sends the row back to "ND", out of the selection, and empties the list.
    click(grid(), row("Editeur"), 1);
    QTest::keyClicks(&chooser(), "x");
    EXPECT_EQ(cell(row("Editeur"), 3), "ND");
    EXPECT_EQ(entries().rowCount(), 0);
    EXPECT_EQ(label("KeyOnList"), "  13/03/1996*");
    EXPECT_TRUE(ui.messages.empty()) << ui.lastText().toStdString();
}

TEST_F(ReferenceSearchWindowTest, AClickedEntryOpensItsOwnReference)
{
    giveValue(row("Editeur"), "Seuil");
    click(grid(), row("Editeur"), 2);
    base.database()->execute(QStringLiteral("DELETE FROM Référence WHERE DocRef = 'A1'"));
    QTest::mouseClick(&showButton(), Qt::LeftButton);
    ASSERT_EQ(entries().rowCount(), 2);
    host.opened.clear();
    for (int r = 0; r < 2; ++r)
        click(entries(), r, 0);
    // The deleted A1 is listed as unavailable and opens nothing; 0A1 opens itself.
    EXPECT_EQ(host.opened, QStringList({"0A1"}));
    EXPECT_TRUE(entries().item(0, 0)->text() == "Référence non disponible"
                || entries().item(1, 0)->text() == "Référence non disponible");

    // The empty row after the criteria names no index.
    click(grid(), grid().rowCount() - 1, 1);
    EXPECT_EQ(ui.lastText(), "Nom de clef indéterminé.");
}

} // namespace
} // namespace velarin::test
