/*
 * Tests SelectionList on both engines: showSelection turns the selection, a list of identifiers,
 * into grid rows of readable ideas with a plan mark, text length, plain title and date, and the
 * grid's rows can then be refreshed, retitled or removed. It also checks the size limit, the
 * parsing of identifier cells and the sort order the list adds to its queries.
 */
#include "core/search/SelectionList.h"

#include "core/shell/DateFormats.h"
#include "core/storage/Recordset.h"
#include "SearchFixture.h"

namespace velarin::test {
namespace {

// The fixture's list lets through ideas whose Protection is 3 or less, which among the fixture's
// ideas leaves out only idea 8, and marks only idea 5 as a line of the plan.
class SelectionListTest : public SearchOnBothTest {
protected:
    // The person reads ideas up to protection level 3; idea 5 is a line of the plan.
    SelectionList list{base,
                       [](const Recordset& idea) { return idea.value(QStringLiteral("Protection")).toInt() <= 3; },
                       [](const QString& cluq) { return cluq == id(5); }};
    // Splits a grid row on tabs into its four cells: padded identifier, plan mark followed by the
    // text length, plain title, display date.
    QStringList cells(int row) const { return list.grid().rows()[static_cast<std::size_t>(row)].text.split('\t'); }
};

TEST_P(SelectionListTest, GridRowsHoldIdentifierPlanMarkLengthPlainTitleAndDate)
{
    list.selection() = ids({5, 6, 7});
    const ShowOutcome shown = list.showSelection();
    ASSERT_EQ(list.grid().count(), 3);
    // The second cell is the three-character mark " * " then the length 19, padded; the title is
    // padded to 128 characters; idea 5's date is kFirstDay + 5 + 0.25 × (5 mod 4) = kFirstDay +
    // 5.25.
    EXPECT_EQ(cells(0), QStringList({"105         ", " *  19    ", QStringLiteral("Titre numéro 5").leftJustified(128),
                                     formatDisplayDate(kFirstDay + 5.25)}));
    EXPECT_EQ(cells(1)[1], QStringLiteral("    19    ")); // "Un texte", CR LF, "de l'idée"
    EXPECT_EQ(cells(2)[1], QStringLiteral("    0     ")); // a blank text
    EXPECT_EQ(shown.ideaToRequest, id(5));
    // Three rows, so the list window opens, unlike the single-row case further down.
    EXPECT_TRUE(shown.showListWindow);
    EXPECT_EQ(list.grid().highlighted(), 0);
    EXPECT_EQ(list.grid().countText(), QStringLiteral(" 3 idées"));
}

TEST_P(SelectionListTest, RefreshedRowsFollowThePlan)
{
    QStringList planned{id(5)};
    // The plan predicate reads planned by reference, so changing planned after showing changes
    // what a later refresh reads.
    SelectionList followed{base, {}, [&planned](const QString& cluq) { return planned.contains(cluq); }};
    followed.selection() = ids({5, 6, 7});
    followed.showSelection();
    const auto mark = [&followed](int row) {
        // The mark is the first three characters of the second cell.
        return followed.grid().rows()[static_cast<std::size_t>(row)].text.section('\t', 1, 1).left(3);
    };
    planned = {id(6), id(7)};
    // Only idea 6's row is read again: row 0 keeps its old mark though idea 5 has left the plan,
    // and row 2 stays unmarked though idea 7 has joined it.
    followed.grid().refreshRows(id(6));
    EXPECT_EQ(mark(0), " * ") << "only the given idea's row is read again";
    EXPECT_EQ(mark(1), " * ");
    EXPECT_EQ(mark(2), "   ");
    // With no identifier every row is read again, and the number of rows does not change.
    followed.grid().refreshRows();
    EXPECT_EQ(mark(0), "   ");
    EXPECT_EQ(mark(2), " * ");
    EXPECT_EQ(followed.grid().count(), 3);
}

TEST_P(SelectionListTest, ATypedTitleReplacesTheTitleOfItsRowOnly)
{
    list.selection() = QStringList{id(8), id(6), id(7)}; // idea 8 cannot be read: rows and selection differ
    list.showSelection();
    const QString before = list.grid().rows()[0].text;
    // Retitling returns the row of the idea, here 1, and highlights it; the CR LF pair and the tab
    // each become one space, and the other cells of the row keep their values.
    EXPECT_EQ(list.grid().retitle(id(7), QStringLiteral("Nouveau\r\ntitre\tici")), 1);
    EXPECT_EQ(cells(1)[2], QStringLiteral("Nouveau titre ici").leftJustified(128));
    EXPECT_EQ(cells(1)[0], QStringLiteral("107         "));
    EXPECT_EQ(cells(1)[3], formatDisplayDate(kFirstDay + 7.75));
    EXPECT_EQ(list.grid().highlighted(), 1);
    EXPECT_EQ(list.grid().rows()[0].text, before);
    // A 200-character title is cut to the 128-character cell.
    EXPECT_EQ(list.grid().retitle(id(6), QString(200, QLatin1Char('x'))), 0);
    EXPECT_EQ(cells(0)[2].size(), 128);
    // An idea with no row in the grid gives -1.
    EXPECT_EQ(list.grid().retitle(id(8), QStringLiteral("Cachée")), -1);
    EXPECT_EQ(list.grid().highlighted(), 0);
}

TEST_P(SelectionListTest, ADeletedIdeaLeavesTheGridAndTheSelection)
{
    list.selection() = ids({5, 6, 7});
    list.showSelection();
    // Row 2 holds idea 7; once idea 6 is removed idea 7 moves to row 1 and the highlight moves
    // with it.
    list.grid().highlight(2);
    EXPECT_TRUE(list.removeIdea(id(6)));
    EXPECT_EQ(list.selection(), ids({5, 7}));
    ASSERT_EQ(list.grid().count(), 2);
    EXPECT_EQ(cells(1)[0], QStringLiteral("107         "));
    EXPECT_EQ(list.grid().highlighted(), 1) << "the highlight stays on its idea";
    EXPECT_EQ(list.grid().countText(), QStringLiteral(" 2 idées"));
    // A second removal finds the idea nowhere and returns false.
    EXPECT_FALSE(list.removeIdea(id(6)));
}

TEST_P(SelectionListTest, MissingAndProtectedIdeasAreLeftOutOfTheGridButStayInTheSelection)
{
    // An unreadable idea, an identifier absent from the base, a readable idea and a blank
    // identifier: only idea 9 makes a row, and none of the others raises a message.
    list.selection() = QStringList{id(8), QStringLiteral("FFFF"), id(9), QStringLiteral(" ")};
    const ShowOutcome shown = list.showSelection();
    EXPECT_EQ(list.grid().count(), 1);
    EXPECT_EQ(list.grid().selectedIdea(), id(9));
    EXPECT_EQ(list.selection().size(), 4);
    EXPECT_EQ(shown.ideaToRequest, id(9));
    EXPECT_FALSE(shown.showListWindow); // one idea: the main window shows it alone
    EXPECT_EQ(list.grid().countText(), QStringLiteral(" 1 idée"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_P(SelectionListTest, AnEmptySelectionLeavesNoRowNoHighlightAndACountOfZero)
{
    // A first display fills the grid, so the second one shows that an empty selection clears it
    // rather than finding it already empty.
    list.selection() = ids({1, 2});
    list.showSelection();
    list.selection().clear();
    const ShowOutcome shown = list.showSelection();
    EXPECT_EQ(list.grid().count(), 0);
    EXPECT_EQ(list.grid().highlighted(), -1);
    EXPECT_TRUE(shown.ideaToRequest.isEmpty());
    // Zero takes the singular, as one does.
    EXPECT_EQ(list.grid().countText(), QStringLiteral(" 0 idée"));
}

TEST_P(SelectionListTest, FiveHundredTwelveIdentifiersAreShownAndOneMoreIsRefused)
{
    // The identifiers cycle through ideas 0 to 39: 512 = 12 × 40 + 32, so idea 8 appears 13 times
    // and the grid holds 512 − 13 = 499 rows, duplicates each keeping a row of their own.
    for (int i = 0; i < 512; ++i)
        list.selection() << id(i % 40);
    EXPECT_FALSE(list.showSelection().refused);
    EXPECT_EQ(list.grid().count(), 512 - 512 / 40 - 1); // idea 8 is protected
    const int shown = list.grid().count();
    // A 513th identifier is one too many.
    list.selection() << id(0);
    EXPECT_TRUE(list.showSelection().refused);
    EXPECT_EQ(ui.lastText(), kSelectionTooLargeMessage);
    EXPECT_EQ(list.grid().count(), shown); // the previous grid is left as it was
}

TEST_P(SelectionListTest, SelectedIdeaAndPositionsInTheSelection)
{
    // Cells read as hex with leading zeros and padding dropped and letters upper-cased; an
    // all-zero, blank or non-hex cell gives an empty identifier.
    const struct {
        const char* cell;
        const char* identifier;
    } cases[] = {{"00001A2B    ", "1A2B"}, {"ff", "FF"}, {"0", ""}, {"            ", ""}, {"P12", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ResultGrid::identifierOfCell(QString::fromUtf8(c.cell)), QString::fromUtf8(c.identifier)) << c.cell;

    // Identifiers compare without their surrounding spaces, on either side.
    list.selection() = QStringList{QStringLiteral(" 1A "), QStringLiteral("2B")};
    EXPECT_EQ(list.findInSelection(QStringLiteral("1A")), 0);
    EXPECT_EQ(list.findInSelection(QStringLiteral("2B ")), 1);
    EXPECT_EQ(list.findInSelection(QStringLiteral("3C")), -1);
}

TEST_P(SelectionListTest, SortMenuBuildsTheOrderOfQueriesNamingIdee)
{
    // The default order reads "Idée.DteMaj DESC", while a chosen field gives a lower-case "idée."
    // and a trailing space; choosing a field keeps the current direction, so Created stays
    // ascending after the toggle.
    EXPECT_EQ(list.sortOrder().expression(), QStringLiteral("Idée.DteMaj DESC"));
    list.sortOrder().choose(SortOrder::Field::Title);
    EXPECT_EQ(list.sortOrder().expression(), QStringLiteral("idée.Titre COLLATE FRANCAIS DESC "));
    list.sortOrder().toggleReverse();
    EXPECT_EQ(list.sortOrder().expression(), QStringLiteral("idée.Titre COLLATE FRANCAIS ASC "));
    list.sortOrder().choose(SortOrder::Field::Created);
    EXPECT_EQ(list.sortOrder().expression(), QStringLiteral("idée.DteCre ASC "));

    // The query text holds IDEE, here as a key value, so the list's sort is added: ascending
    // creation dates give ideas 30 to 38 in order.
    EXPECT_EQ(list.runQuery(QStringLiteral("SELECT Idée.Cluq FROM Idée, Analyse WHERE Idée.Cluq = Analyse.Cluq AND Clef = 'IDEE' AND Domaine = 'SCIENCE'")), 9);
    EXPECT_EQ(list.selection(), idRange(30, 38));
    list.sortOrder().toggleReverse();
    list.runQuery(QStringLiteral("SELECT Idée.Cluq FROM Idée, Analyse WHERE Idée.Cluq = Analyse.Cluq AND Clef = 'IDEE' AND Domaine = 'SCIENCE'"));
    ASSERT_FALSE(list.selection().isEmpty());
    EXPECT_EQ(list.selection().first(), id(38));
    // reset brings back the default order.
    list.reset();
    EXPECT_EQ(list.sortOrder().expression(), QStringLiteral("Idée.DteMaj DESC"));
}

TEST_P(SelectionListTest, TitlesAndClassesSortInFrenchOrder)
{
    const QStringList french{"eau", "École", "école", "etat", "Été", "oeuf", "Œuvre", "Zèbre"};
    // Stored in another order; each Cluq is "M" plus the index into stored, which
    // titlesOfSelection uses to map identifiers back to titles, and SYSClass holds the title too,
    // so both fields must give the same order.
    const QStringList stored{"Zèbre", "école", "École", "eau", "Été", "etat", "Œuvre", "oeuf"};
    for (int i = 0; i < stored.size(); ++i)
        db().execute(QStringLiteral("PARAMETERS c Text, t Text; INSERT INTO Idée (Cluq, Titre, Texte, Analyse, Domaine, SYSClass) "
                                    "VALUES (c, t, 'Texte', 'IDEE', 'MOTS', t)"),
                     {QStringLiteral("M%1").arg(i), stored[i]});
    const auto titlesOfSelection = [this, &stored] {
        QStringList titles;
        for (const QString& cluq : list.selection())
            titles << stored.at(cluq.mid(1).toInt());
        return titles;
    };
    // Named IDEE, so the list's order is added.
    const QString words = QStringLiteral("SELECT Cluq FROM Idée WHERE Domaine = 'MOTS' AND Analyse = 'IDEE'");
    for (const SortOrder::Field field : {SortOrder::Field::Title, SortOrder::Field::ObjectClass}) {
        list.sortOrder().choose(field);
        // Choosing a field keeps the direction and each pass ends reversed, so without this the
        // second field would start descending.
        if (list.sortOrder().reversed())
            list.sortOrder().toggleReverse();
        ASSERT_EQ(list.runQuery(words), stored.size());
        EXPECT_EQ(titlesOfSelection(), french);
        list.sortOrder().toggleReverse();
        list.runQuery(words);
        QStringList reversed = french;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(titlesOfSelection(), reversed);
    }
}

VELARIN_ON_BOTH_ENGINES(SelectionListTest);

} // namespace
} // namespace velarin::test
