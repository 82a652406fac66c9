// The idea list window, its "&Tri" and "&Filtre" menus and the date dialog, driven as a person would.
#include "GridTexts.h"
#include "SearchWindowFixture.h"

#include "core/shell/Legend.h"
#include "core/shell/MainLoop.h"
#include "core/shell/SettingKeys.h"
#include "ui/shell/LegendLabel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace velarin::test {
namespace {

// Fixture adding small helpers over SearchWindowFixture's list window and its grid.
class ListWindowTest : public SearchWindowFixture {
protected:
    // Replaces the selection and asks the window to display it; results are read from the grid,
    // the count panel and signals.
    void show(const QStringList& selection)
    {
        list->selectionList().selection() = selection;
        list->showSelection();
    }
    QString countPanel() { return child<QLabel>(*list, "Compte")->text(); }
    QAction* entry(const QString& name) { return child<QAction>(*list, name); }
    // Clicks the title cell (column 2) of a row, optionally with modifiers.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect cell = listGrid().visualItemRect(listGrid().item(row, 2));
        QTest::mouseClick(listGrid().viewport(), Qt::LeftButton, modifiers, cell.center());
    }
};

TEST_F(ListWindowTest, ShowsTheReadableIdeasOfTheSelectionAsPlainTextRows)
{
    EXPECT_EQ(list->objectName(), "Liste");
    EXPECT_EQ(list->windowTitle(), "Idées: Recherches et liste");
    QSignalSpy requests(list.get(), &ui::ListWindow::ideaRequested);
    // Only id(5) counts as being in the plan, so only its row carries the " * " mark in column 1.
    list->inPlan = [](const QString& id) { return id == SearchFixture::id(5); };

    // "ABCDEF" is not an idea in the base, so three rows remain.
    show({id(3), QStringLiteral("ABCDEF"), id(5), id(7)});
    EXPECT_EQ(gridIdentifiers(), QStringList({id(3), id(5), id(7)})) << "a missing idea is left out";
    // The cells show the row's texts without the spaces that pad them.
    EXPECT_EQ(cell(0, 0), id(3));
    EXPECT_EQ(cell(0, 1), "    19") << "no plan mark; the text's length as plain text";
    EXPECT_EQ(cell(1, 1).left(3), " * ") << "a line of the plan";
    EXPECT_EQ(cell(2, 1).trimmed(), "0") << "an empty text";
    EXPECT_EQ(cell(0, 2), "Titre numéro 3");
    EXPECT_EQ(cell(0, 3), "28 févr. 96 18:00");
    EXPECT_EQ(countPanel(), " 3 idées");
    // The first row is selected, and its idea is requested exactly once with Origin::List.
    EXPECT_EQ(list->selectedListIdea(), id(3)) << "the first row is highlighted";
    EXPECT_TRUE(listGrid().item(0, 2)->isSelected());
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0][0].value<qint16>(), Origin::List);
    EXPECT_EQ(requests[0][1].toString(), id(3)) << "the first idea goes to the main window";
    EXPECT_TRUE(list->isVisible());
}

TEST_F(ListWindowTest, IdentifiersLengthsTitlesAndDatesShowWholeAndTheTitlesTakeTheRest)
{
    // The longest identifier, and a date of the longest month name.
    base.database()->execute(QStringLiteral("UPDATE Idée SET Cluq = '27DA15D3', DteMaj = 46370.95 WHERE Cluq = ?"),
                             {id(9)});
    show({QStringLiteral("27DA15D3"), id(3), id(10)});
    ASSERT_EQ(cell(0, 3), "14 déc. 26 22:48");
    ASSERT_TRUE(list->isVisible());
    // True when the four column widths together fit the viewport, so the date column needs no
    // horizontal scrolling.
    const auto columnsFit = [this] {
        int total = 0;
        for (int c = 0; c < 4; ++c)
            total += listGrid().columnWidth(c);
        return total <= listGrid().viewport()->width();
    };
    for (int c : {0, 1, 2, 3})
        EXPECT_EQ(cutTexts(listGrid(), c), QStringList()) << "column " << c;
    EXPECT_TRUE(columnsFit()) << "the date stays in view";

    const int title = listGrid().columnWidth(2);
    // Widening the window by 300 must give the title column more than half of the new width.
    list->resize(list->width() + 300, list->height());
    EXPECT_GT(listGrid().columnWidth(2), title + 150) << "the title takes most of the new width";
    EXPECT_TRUE(columnsFit());
}

TEST_F(ListWindowTest, OneIdeaIsShownInTheMainWindowOnlyAndNoneLeavesAnEmptyRow)
{
    QSignalSpy requests(list.get(), &ui::ListWindow::ideaRequested);
    // A single idea is requested for the main window while the list stays hidden.
    show({id(4)});
    EXPECT_EQ(countPanel(), " 1 idée");
    EXPECT_EQ(requests.size(), 1);
    EXPECT_FALSE(list->isVisible());

    // An empty selection leaves one blank, unselected row, the count " 0 idée" and no further
    // request.
    show({});
    EXPECT_EQ(listGrid().rowCount(), 1);
    EXPECT_EQ(cell(0, 0), "");
    EXPECT_EQ(countPanel(), " 0 idée");
    EXPECT_TRUE(listGrid().selectedItems().isEmpty());
    EXPECT_EQ(list->selectedListIdea(), "");
    EXPECT_EQ(requests.size(), 1);
}

TEST_F(ListWindowTest, ASelectionOverTheLimitIsRefusedAndTheGridKept)
{
    show({id(1), id(2)});
    QStringList many;
    // kMaxShown + 1 entries cycling through forty identifiers, duplicates included, are refused
    // with the message, and the previous grid stays; one fewer is shown as exactly kMaxShown rows,
    // duplicates counted.
    for (int i = 0; i < SelectionList::kMaxShown + 1; ++i)
        many << id(i % 40);
    show(many);
    EXPECT_EQ(ui.lastText(), kSelectionTooLargeMessage);
    EXPECT_EQ(gridIdentifiers(), QStringList({id(1), id(2)}));
    many.removeLast();
    show(many);
    EXPECT_EQ(listGrid().rowCount(), SelectionList::kMaxShown);
}

TEST_F(ListWindowTest, AClickRequestsTheRowsIdeaCtrlChoosesALinkAltInsertsInThePlan)
{
    show({id(1), id(2), id(3)});
    QSignalSpy requests(list.get(), &ui::ListWindow::ideaRequested);
    QSignalSpy linkTargets(list.get(), &ui::ListWindow::linkTargetChosen);
    QSignalSpy inserts(list.get(), &ui::ListWindow::planInsertRequested);

    clickRow(1);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0][0].value<qint16>(), Origin::List);
    EXPECT_EQ(requests[0][1].toString(), id(2));
    EXPECT_EQ(list->selectedListIdea(), id(2));

    // Ctrl emits only linkTargetChosen, with the clicked row's idea.
    clickRow(2, Qt::ControlModifier);
    EXPECT_EQ(requests.size(), 1) << "Ctrl opens nothing";
    ASSERT_EQ(linkTargets.size(), 1);
    EXPECT_EQ(linkTargets[0][0].toString(), id(3));

    // Alt emits planInsertRequested and then the ordinary idea request for the same row.
    clickRow(0, Qt::AltModifier);
    ASSERT_EQ(inserts.size(), 1);
    EXPECT_EQ(inserts[0][0].toString(), id(1));
    ASSERT_EQ(requests.size(), 2) << "then the idea is shown as by a plain click";
    EXPECT_EQ(requests[1][1].toString(), id(1));

    // While a request is pending, a click requests nothing; the state is reset right after so
    // later steps behave normally.
    session.state.pendingRequest = Origin::List + Origin::kSaveMark;
    clickRow(2);
    EXPECT_EQ(requests.size(), 2) << "no request while one is being carried out";
    session.state.pendingRequest = 0;

    // Cacher requests the highlighted row's idea, here id(3), and hides the window.
    QTest::mouseClick(child<QPushButton>(*list, "CommandCacher"), Qt::LeftButton);
    EXPECT_EQ(requests.size(), 3) << "\"&Cacher\" opens the highlighted idea";
    EXPECT_EQ(requests[2][1].toString(), id(3));
    EXPECT_FALSE(list->isVisible());
}

TEST_F(ListWindowTest, SyncListAndATypedTitleHighlightTheRowOfTheIdeaShown)
{
    list->selectionList().selection() = {id(1), id(8), id(2), id(3)};
    list->showSelection();
    // syncList highlights the row of the given idea; refreshTitle rewrites a row's title and
    // highlights it; an identifier not in the list clears the selection.
    list->syncList(id(3));
    EXPECT_EQ(list->selectedListIdea(), id(3));
    EXPECT_TRUE(listGrid().item(3, 0)->isSelected());
    list->refreshTitle(id(2), QStringLiteral("Titre tapé"));
    EXPECT_EQ(cell(2, 2).trimmed(), "Titre tapé");
    EXPECT_EQ(list->selectedListIdea(), id(2));
    list->syncList(QStringLiteral("ABCD"));
    EXPECT_EQ(list->selectedListIdea(), "");
    EXPECT_TRUE(listGrid().selectedItems().isEmpty());
}

TEST_F(ListWindowTest, SortMenuTicksOneFieldAndOrdersTheQueriesOfTheList)
{
    QAction* title = entry("MnuTriTitre");
    QAction* updated = entry("MnuTriMaj");
    QAction* reverse = entry("MnuTriInverse");
    // The defaults are the update-date sort with reverse ticked, giving a descending expression.
    EXPECT_TRUE(updated->isChecked());
    EXPECT_TRUE(reverse->isChecked());
    EXPECT_EQ(list->selectionList().sortOrder().expression(), "Idée.DteMaj DESC");

    const QString science = QStringLiteral("SELECT Idée.Cluq FROM Idée, Analyse WHERE Idée.Cluq = Analyse.Cluq "
                                           "AND Clef = 'IDEE' AND Domaine = 'SCIENCE'");
    // Ticking the title sort unticks the update-date sort; the direction still follows the reverse
    // entry.
    title->trigger();
    EXPECT_TRUE(title->isChecked());
    EXPECT_FALSE(updated->isChecked());
    EXPECT_EQ(list->selectionList().sortOrder().expression(), "idée.Titre COLLATE FRANCAIS DESC ");
    updated->trigger();
    EXPECT_FALSE(title->isChecked());
    // runQuery followed by showSelection applies the current sort order to the rows.
    list->selectionList().runQuery(science);
    list->showSelection();
    EXPECT_EQ(gridIdentifiers().first(), id(38)) << "latest update first";

    // Unticking reverse turns the order ascending, so the matching ideas come in the order of
    // idRange(30, 38).
    reverse->trigger();
    EXPECT_FALSE(reverse->isChecked());
    EXPECT_EQ(list->selectionList().sortOrder().expression(), "idée.DteMaj ASC ");
    list->selectionList().runQuery(science);
    list->showSelection();
    EXPECT_EQ(gridIdentifiers(), SearchFixture::idRange(30, 38));

    QAction* objectClass = entry("MnuTriClasse");
    QMenu* sort = child<QMenu>(*list, "MnuTri");
    // aboutToShow is emitted by hand to run the menu's enabling step; the class sort is enabled
    // only once an object application is configured.
    Q_EMIT sort->aboutToShow();
    EXPECT_FALSE(objectClass->isEnabled()) << "without an object application";
    list->setObjectApplicationConfigured(true);
    Q_EMIT sort->aboutToShow();
    EXPECT_TRUE(objectClass->isEnabled());
}

TEST_F(ListWindowTest, EntriesOfPartsToComeArePresentAndDisabledAndSimplifiedMenusHideSql)
{
    // The text and SQL entries exist but are disabled, and the SQL menu is visible in the full
    // window.
    for (const char* name : {"MnuTexteNouvelle", "MnuTextePoursuivre", "MnuSQLNouvelle", "MnuSQLCourante",
                             "MnuSQLOuvrir", "MnuSQLEnregistrer", "MnuSQLEffacer"})
        EXPECT_FALSE(entry(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(child<QMenu>(*list, "MnuSQL")->menuAction()->isVisible());

    // A window built with false hides the SQL menu, CommandSQL and Command_Barre but keeps
    // CommandRech; MnuClefs and CommandRech each emit keySearchRequested once.
    ui::ListWindow simplified(ws, false);
    EXPECT_FALSE(child<QMenu>(simplified, "MnuSQL")->menuAction()->isVisible());
    EXPECT_TRUE(child<QToolButton>(simplified, "CommandSQL")->isHidden());
    EXPECT_TRUE(child<QToolButton>(simplified, "Command_Barre")->isHidden());
    EXPECT_FALSE(child<QToolButton>(simplified, "CommandRech")->isHidden());

    QSignalSpy keySearch(&simplified, &ui::ListWindow::keySearchRequested);
    child<QAction>(simplified, "MnuClefs")->trigger();
    QTest::mouseClick(child<QToolButton>(simplified, "CommandRech"), Qt::LeftButton);
    EXPECT_EQ(keySearch.size(), 2);
}

TEST_F(ListWindowTest, ButtonsShowTheirLegendsInThePanelThatTheLoopPlaces)
{
    Legend legend;
    // The window is made active with a Legend set; buttons have no tooltip because their text goes
    // to the legend.
    list->setLegend(&legend);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    QApplication::setActiveWindow(list.get());
    auto* plan = child<QToolButton>(*list, "Command_Plan");
    EXPECT_TRUE(plan->toolTip().isEmpty());
    QTest::mouseMove(plan, QPoint(5, 5));
    EXPECT_EQ(legend.waitingText(), " Plan ");
    // place() shows the waiting text in the window's own legend panel.
    legend.place();
    EXPECT_TRUE(list->legendPanel()->isVisible());
    EXPECT_EQ(list->legendPanel()->text(), " Plan ");
    QTest::mouseMove(child<QToolButton>(*list, "CommandRech"), QPoint(5, 5));
    EXPECT_EQ(legend.waitingText(), " Recherche sur clefs ");
    // Moving near the bottom of the central widget, away from the buttons, leaves no legend shown.
    QTest::mouseMove(list->centralWidget(), QPoint(list->centralWidget()->width() / 2, list->centralWidget()->height() - 2));
    EXPECT_FALSE(legend.shown());
}

// The date dialog's steps: types a date and continues, or cancels.
ModalAnswers::Step typeDate(const QString& text, QStringList* seen = nullptr)
{
    // Records the title and the prefilled text before replacing them, checks the dialog is
    // "RechDate", types the date and continues. The seen list must outlive the step.
    return [text, seen](QDialog& dialog) {
        auto* box = child<QLineEdit>(dialog, "Text1");
        if (seen)
            *seen << dialog.windowTitle() + QLatin1Char('|') + box->text();
        EXPECT_EQ(dialog.objectName(), "RechDate");
        box->setText(text);
        QTest::mouseClick(child<QPushButton>(dialog, "CmdContinuer"), Qt::LeftButton);
    };
}
ModalAnswers::Step cancelDate()
{
    return [](QDialog& dialog) { QTest::mouseClick(child<QPushButton>(dialog, "CmdAnnuler"), Qt::LeftButton); };
}

TEST_F(ListWindowTest, DateFiltersAreAskedInRechDateAndRefusedDatesAskedAgain)
{
    // The clock reads 15 March 2023 at 12:00; the oldest idea dates from 25 February 1996.
    QSignalSpy changes(list.get(), &ui::ListWindow::filterChanged);
    QAction* before = entry("MnuFilter(0)");
    QAction* after = entry("MnuFilter(1)");
    EXPECT_EQ(before->text(), "Avant Date");
    EXPECT_EQ(after->text(), "Après Date");
    EXPECT_EQ(entry("MnuFilter(2)")->text(), "Eliminer les textes vides");

    QStringList seen;
    {
        // A date after the clock's day is refused with a message, and the dialog is asked again
        // with the same prefilled text; the clock's own day is accepted.
        ModalAnswers answers({typeDate("16/03/2023", &seen), typeDate("15/03/2023", &seen)});
        after->trigger();
        EXPECT_TRUE(answers.done());
    }
    EXPECT_EQ(seen, QStringList({"Rechercher après la date ...|01/01/1990", "Rechercher après la date ...|01/01/1990"}))
        << "asked again with the filter's date";
    EXPECT_EQ(ui.texts(), QStringList({"La date ne peut être postérieure à la date actuelle qui est: 15 mars 23 12:00"}));
    EXPECT_TRUE(after->isChecked());
    // The accepted date becomes both the filter clause and the stored ApresDate setting, with the
    // same number in each.
    EXPECT_EQ(list->filter().clause(), " AND (Idée.DteMaj >  45000)");
    EXPECT_EQ(session.settings().number(BaseKeys::Donnees::ApresDate), 45000.0);
    EXPECT_EQ(changes.size(), 1);

    // Two refusals for Avant Date: a date before the oldest idea, and a date that leaves no
    // interval with the active Après filter. Each is answered by cancelling, which leaves the
    // entry unticked.
    const struct {
        std::deque<ModalAnswers::Step> steps;
        QString refusal;
    } refused[] = {
        {{typeDate("20/02/1996"), cancelDate()}, "La plus ancienne idée connue date du 25 févr. 96 00:00"},
        {{typeDate("01/01/2020"), cancelDate()}, "Il n'y a pas d'intervalle entre les dates. "},
    };
    for (const auto& c : refused) {
        ui.messages.clear();
        ModalAnswers answers(c.steps);
        before->trigger();
        EXPECT_TRUE(answers.done());
        EXPECT_EQ(ui.lastText(), c.refusal);
        EXPECT_FALSE(before->isChecked()) << "cancelled";
    }
    {
        // A valid Avant date combines with the active Après filter in a single clause.
        ModalAnswers answers({typeDate("01/06/2024")});
        before->trigger();
    }
    EXPECT_TRUE(before->isChecked());
    EXPECT_EQ(list->filter().clause(), " AND (Idée.DteMaj <  45444 AND Idée.DteMaj >  45000)");

    entry("MnuFilterOff")->trigger();
    EXPECT_FALSE(before->isChecked());
    EXPECT_FALSE(after->isChecked());
    EXPECT_FALSE(list->filter().active());
    // The test ends with five filterChanged emissions in all.
    EXPECT_EQ(changes.size(), 5);
}

TEST_F(ListWindowTest, SavedFiltersBecomeEntriesAfterTheFixedOnes)
{
    // The saved filter is the query definition named "FTL" plus its name; its entry comes after
    // the three fixed ones and uses the query's WHERE condition as the clause.
    base.database()->createQueryDef(QStringLiteral("FTLRécentes"),
                                    QStringLiteral("SELECT Cluq FROM Idée WHERE DteMaj > 35150 ORDER BY Titre;"));
    list->setSavedFilters({QStringLiteral("Récentes")});
    QAction* saved = entry("MnuFilter(3)");
    EXPECT_EQ(saved->text(), "Récentes");
    saved->trigger();
    EXPECT_TRUE(saved->isChecked());
    EXPECT_EQ(list->filter().clause(), " AND ( DteMaj > 35150)");
    // Clearing the saved filters removes the entry and deactivates the filter that came from it.
    list->setSavedFilters({});
    EXPECT_EQ(list->findChild<QAction*>(QStringLiteral("MnuFilter(3)")), nullptr);
    EXPECT_FALSE(list->filter().active());
}

} // namespace
} // namespace velarin::test
