/*
 * Tests AnswerSheet, a paged view of a SELECT over the idea base. open runs the statement, counts
 * the rows unless the count is cancelled, and shows pages of pageSize rows. filter and sortOn
 * rerun it through the engine, and find searches the rows by typed comparison. transfer and
 * ideaOfRow turn rows into idea identifiers. The fixture opens a standard base, and messages go to
 * the scripted ui, read back through lastText.
 */
#include "core/storage/IdeaBaseFixture.h"

#include "core/sql/AnswerSheet.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin::test {
namespace {

class AnswerSheetTest : public IdeaBaseFixture {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        openStandard();
    }

    Database& db() { return *base.database(); }

    // Identifiers are upper-case hex from 1000 upward, so ordering by Cluq follows insertion
    // order, and row 201 holds 0x1000 + 200 = 10C8.
    void addIdeas(int count)
    {
        for (int i = 0; i < count; ++i)
            addIdea(QStringLiteral("%1").arg(0x1000 + i, 0, 16).toUpper(), 45000.0 + i);
    }

    // A table of the person's own: a name, a number, a date and identifiers.
    void createNotes()
    {
        db().createTable({QStringLiteral("Notes"),
                          {{QStringLiteral("Nom"), FieldType::Text, 40},
                           {QStringLiteral("Poids"), FieldType::Long, 0},
                           {QStringLiteral("Jour"), FieldType::Date, 0},
                           {QStringLiteral("Cluqs"), FieldType::Memo, 0}},
                          {}});
    }
    void addNote(const QString& name, int weight, double day, const QString& ids)
    {
        db().execute(QStringLiteral("INSERT INTO Notes (Nom, Poids, Jour, Cluqs) VALUES (?, ?, ?, ?)"),
                     {name, weight, day, ids});
    }

    // Row numbers run on across pages: the second page starts at 201.
    QList<qint64> numbers(const AnswerSheet& sheet)
    {
        QList<qint64> n;
        for (const SheetRow& row : sheet.rows())
            n << row.number;
        return n;
    }

    AnswerSheet sheet(int pageSize = 200) { return AnswerSheet(db(), status, errors, pageSize); }
};

TEST_F(AnswerSheetTest, PagesOfTwoHundredRowsFollowEachOther)
{
    addIdeas(523);
    // A page size of 0 or -5 acts as 200, so the 523 rows give pages starting at 1, 201 and 401.
    // After the last page, nextPage fails and that page stays shown.
    for (int pageSize : {200, 0, -5}) { // a page size below 1 is the default one
        AnswerSheet s = sheet(pageSize);
        ASSERT_TRUE(s.open(QStringLiteral("SELECT * FROM Idée ORDER BY Cluq")));
        EXPECT_EQ(s.caption(QStringLiteral("Idée")), QStringLiteral(" feuille de réponse: Idée [523 total rows]"));
        EXPECT_EQ(s.rows().size(), 200u);
        EXPECT_EQ(s.cellText(0, s.headers().indexOf(QStringLiteral("CLUQ"))), QStringLiteral("1000"));
        ASSERT_TRUE(s.nextPage());
        EXPECT_EQ(numbers(s).front(), 201);
        EXPECT_EQ(s.cellText(0, s.headers().indexOf(QStringLiteral("CLUQ"))), QStringLiteral("10C8"));
        ASSERT_TRUE(s.nextPage());
        EXPECT_EQ(numbers(s).front(), 401);
        EXPECT_EQ(numbers(s).back(), 523);
        EXPECT_TRUE(s.atEnd());
        EXPECT_FALSE(s.nextPage());
        EXPECT_EQ(numbers(s).back(), 523) << "the last page stays shown";
        ASSERT_TRUE(s.firstPage());
        EXPECT_EQ(numbers(s).front(), 1);
    }
}

TEST_F(AnswerSheetTest, SmallAndEmptyResultsAndBadStatements)
{
    addIdeas(3);
    AnswerSheet s = sheet();
    ASSERT_TRUE(s.open(QStringLiteral("SELECT Cluq, Titre FROM Idée")));
    EXPECT_EQ(s.caption(QStringLiteral("Idée")), QStringLiteral(" feuille de réponse: Idée [3 rows]"));
    EXPECT_EQ(s.headers(), (QStringList{QStringLiteral("CLUQ"), QStringLiteral("TITRE")}));
    EXPECT_TRUE(s.atEnd());

    // An empty result, an unknown table and a DELETE all fail to open. The DELETE is not run, so
    // the count stays 3, and the last good statement stays the source.
    EXPECT_FALSE(s.open(QStringLiteral("SELECT * FROM Idée WHERE Cluq = 'ZZ'")));
    EXPECT_EQ(ui.lastText(), QStringLiteral("Aucun enregistrement trouvé."));
    EXPECT_FALSE(s.open(QStringLiteral("SELECT * FROM Inconnue")));
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Erreur au cours de la recherche: \r\n")));
    EXPECT_FALSE(s.open(QStringLiteral("DELETE * FROM Idée")));
    EXPECT_EQ(db().openSnapshot(QStringLiteral("SELECT Count(*) FROM Idée"))->value(0).toInt(), 3);
    EXPECT_EQ(s.source(), QStringLiteral("SELECT Cluq, Titre FROM Idée")) << "a failed opening keeps the rows";
}

TEST_F(AnswerSheetTest, CancellingTheCountStillShowsTheFirstPage)
{
    addIdeas(300);
    // A value of 0 cancels the count at its first poll. The first page still shows, total is -1,
    // and the caption drops the count and starts with a capital F.
    ui.cancelAfterPolls = 0;
    AnswerSheet s = sheet();
    // About 27 million rows: the count would take seconds.
    ASSERT_TRUE(s.open(QStringLiteral("SELECT a.Cluq FROM Idée AS a, Idée AS b, Idée AS c")));
    EXPECT_EQ(s.total(), -1);
    EXPECT_EQ(s.caption(QStringLiteral("Idée")), QStringLiteral(" Feuille de réponse: Idée"));
    EXPECT_EQ(s.rows().size(), 200u);
    EXPECT_FALSE(s.atEnd());
    EXPECT_FALSE(ui.progressShown);
    // A value of -1 lets the count finish. Fixing a.Cluq in the triple join leaves 300 × 300 =
    // 90000 rows.
    ui.cancelAfterPolls = -1;
    ASSERT_TRUE(s.filter(QStringLiteral("Cluq = '1001'"))); // the count runs again
    EXPECT_EQ(s.total(), 90000);
}

TEST_F(AnswerSheetTest, FilterAndSortGoThroughTheEngine)
{
    createNotes();
    addNote(QStringLiteral("Zoé"), 9, 45000.0, QStringLiteral("A1"));
    addNote(QStringLiteral("Anne"), 100, 45001.0, QStringLiteral("A2"));
    addNote(QStringLiteral("Marc"), 10, 45002.0, QStringLiteral("A3"));
    AnswerSheet s = sheet();
    ASSERT_TRUE(s.open(QStringLiteral("SELECT Nom AS [Prénom usuel], Poids FROM Notes")));
    // Sorting goes through the alias, with its space and accent. A selection spanning columns 0 to
    // 1 is refused with a message.
    ASSERT_TRUE(s.sortOn(0, 0)); // the real name, with its space and accent
    EXPECT_EQ(s.cellText(0, 0), QStringLiteral("Anne"));
    EXPECT_EQ(s.cellText(2, 0), QStringLiteral("Zoé"));
    EXPECT_FALSE(s.sortOn(0, 1));
    EXPECT_EQ(ui.lastText(), QStringLiteral("Ne sélectionner qu'une seule colonne."));
    // The filter keeps the sort by name, so of the two rows below 50, Marc comes before Zoé.
    ASSERT_TRUE(s.filter(QStringLiteral("Poids < 50")));
    EXPECT_EQ(s.caption(QStringLiteral("Idée")), QStringLiteral(" feuille de réponse: Idée [2 rows]"));
    EXPECT_EQ(s.cellText(0, 0), QStringLiteral("Marc")) << "the filter keeps the order";

    // A syntax error shows the engine message and keeps the rows. A filter that matches nothing
    // asks to close the sheet.
    EXPECT_FALSE(s.filter(QStringLiteral("Poids >")));
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("Erreur base d'idées: ")));
    EXPECT_FALSE(s.closeRequested());
    EXPECT_EQ(s.rows().size(), 2u) << "an engine error keeps the rows";

    EXPECT_FALSE(s.filter(QStringLiteral("Poids > 1000")));
    EXPECT_EQ(ui.lastText(), QStringLiteral("Pas trouvé d'enregistrement"));
    EXPECT_TRUE(s.closeRequested());
}

TEST_F(AnswerSheetTest, FindComparesNumbersAndDatesAsSuch)
{
    createNotes();
    addNote(QStringLiteral("Zoé"), 9, 45292.0, QStringLiteral("A1"));   // 1 January 2024
    addNote(QStringLiteral("anne"), 100, 45362.0, QStringLiteral("A2")); // 11 March 2024
    addNote(QStringLiteral("Marc"), 10, 45363.0, QStringLiteral("A3"));
    AnswerSheet s = sheet();
    ASSERT_TRUE(s.open(QStringLiteral("SELECT Nom, Poids, Jour, Poids * 2 AS Double FROM Notes")));
    struct Case {
        int column;
        const char* op;
        const char* value;
        bool matchCase;
        int row;
    };
    // Rows are 0-based, and -1 means not found. Numbers compare as numbers, so 9 and 10 are below
    // 50 and a decimal comma is read, and dates may be typed day first or with a French month.
    // Text ignores case unless matchCase is set, and Like uses *.
    const Case cases[] = {
        {1, ">=", "50", false, 1},          // 9 and 10 are below 50, whatever their texts say
        {1, "<", "9,5", false, 0},
        {3, ">", "100", false, 1},          // a computed number
        {2, "=", "11/03/2024", false, 1},   // a date typed day first
        {2, ">", "11 mars 2024", false, 2},
        {0, "=", "ANNE", false, 1},
        {0, "=", "ANNE", true, -1},
        {0, "Like", "m*", false, 2},
        {0, "<>", "Zoé", false, 1},
        {1, "=", "pas un nombre", false, -1},
    };
    for (const Case& c : cases) {
        const FindCriteria criteria{c.column, QString::fromUtf8(c.op), QString::fromUtf8(c.value), c.matchCase};
        EXPECT_EQ(s.find(criteria), c.row) << c.op << " " << c.value;
    }
    EXPECT_EQ(ui.lastText(), QStringLiteral("Enregistrement non trouvé"));
}

TEST_F(AnswerSheetTest, TransferReadsWholeValuesUpToTheSelectionLimit)
{
    createNotes();
    QStringList many;
    // Note c holds more identifiers than kMaxTransferred, so transfer caps the selection and shows
    // the too-many message.
    for (int i = 0; i < AnswerSheet::kMaxTransferred + 5000; ++i)
        many << QString::number(0x100000 + i, 16).toUpper();
    addNote(QStringLiteral("a"), 1, 0.0, QStringLiteral("B1 B2 B1"));
    addNote(QStringLiteral("b"), 2, 0.0, QString(300, QLatin1Char(' ')) + QStringLiteral("B2 B3"));
    addNote(QStringLiteral("c"), 3, 0.0, many.join(QLatin1Char(' ')));
    AnswerSheet s = sheet();
    ASSERT_TRUE(s.open(QStringLiteral("SELECT Nom, Cluqs FROM Notes ORDER BY Poids")));
    QStringList selection{QStringLiteral("OLD")};
    // The old selection is replaced. Whole cells are read past 255 characters, and each identifier
    // is kept once, in the order first met.
    EXPECT_EQ(s.transfer(0, 1, selection), 3);
    EXPECT_EQ(selection, (QStringList{QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")}))
        << "identifiers beyond the 255 characters of a cell are kept, each once";
    EXPECT_EQ(s.transfer(0, 2, selection), 333334);
    EXPECT_EQ(selection.size(), 333334);
    EXPECT_EQ(ui.lastText(), QStringLiteral("Il y a trop d'idées.Toutes ne peuvent être présentées."));

    ASSERT_TRUE(s.open(QStringLiteral("SELECT Nom FROM Notes")));
    // A sheet without a Cluq or Cluqs field transfers nothing and says so, and ideaOfRow gives an
    // empty identifier with its own message.
    EXPECT_EQ(s.transfer(0, 2, selection), 0);
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("La table ne contient pas de champ 'Cluq' ou 'Cluqs'.")));
    EXPECT_EQ(s.ideaOfRow(0), QString());
    EXPECT_TRUE(ui.lastText().startsWith(QStringLiteral("La table ne contient pas de champ 'Cluq'. Annulez")));
}

TEST_F(AnswerSheetTest, RowsNameTheirIdeaAndTransferOneIdentifierEach)
{
    addIdeas(3);
    AnswerSheet s = sheet();
    // Sorted by Cluq descending, row 0 is 1002, and rows 1 to 2 give one Cluq each, in the order
    // shown.
    ASSERT_TRUE(s.open(QStringLiteral("SELECT Titre, Cluq FROM Idée ORDER BY Cluq DESC")));
    EXPECT_EQ(s.ideaOfRow(0), QStringLiteral("1002"));
    QStringList selection;
    EXPECT_EQ(s.transfer(1, 2, selection), 2);
    EXPECT_EQ(selection, (QStringList{QStringLiteral("1001"), QStringLiteral("1000")}));
}

} // namespace
} // namespace velarin::test
