/*
 * Tests KeySearch on both engines, starting each test from load(true). The search grid has one row
 * per criterion: the key table first, then the indexes of the idea table, then those of the
 * reference table. Validating a row's key runs that row's search and fills its results and count.
 * Including rows makes the SelectionList hold the intersection of their results, and the combined
 * SQL query built from the included rows must select the same ideas. A filter clause, chooser
 * lists and a field type that cannot be compared are covered as well.
 */
#include "core/search/KeySearch.h"

#include "core/storage/base/BaseOptions.h"
#include "SearchFixture.h"

namespace velarin::test {
namespace {

class KeySearchTest : public SearchOnBothTest {
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(search.load(true));
    }
    // A missing label fails the test but still returns the negative index, so the caller goes on
    // with it.
    int row(const char* label)
    {
        const int r = search.findRow(QString::fromUtf8(label));
        EXPECT_GE(r, 0) << label;
        return r;
    }
    // Gives the row its key, searches it and includes it.
    void include(const char* label, const QString& key)
    {
        search.validateKey(row(label), key);
        search.toggleInclusion(row(label));
    }
    static QStringList sorted(QStringList l)
    {
        l.sort();
        return l;
    }

    // list is declared before search, so it already exists when search is constructed from it.
    SelectionList list{base, {}};
    KeySearch search{base, list, settings};
};

TEST_P(KeySearchTest, RowsAreTheKeyTableThenTheIndexesOfIdeasThenThoseOfReferences)
{
    QStringList labels;
    for (int r = 0; r < search.rowCount(); ++r)
        labels << search.row(r).criterion.label;
    EXPECT_EQ(labels.first(), QStringLiteral("Analyse"));
    // The order among idea indexes is not fixed, so labels are compared sorted; row 6 starts the
    // five reference indexes.
    EXPECT_EQ(sorted(labels.mid(1, 5)), QStringList({"Clef1", "Clef2", "Domaine", "Suite", "à jour du"}));
    EXPECT_EQ(search.firstReferenceRow(), 6);
    EXPECT_EQ(sorted(labels.mid(6)), QStringList({"Attributaire", "Date_émission", "Editeur", "Genre", "Timbre"}));
    // The label "à jour du" maps to the DteMaj field.
    EXPECT_EQ(search.row(row("à jour du")).criterion.field, QStringLiteral("DteMaj"));
    EXPECT_TRUE(search.row(0).countText.isEmpty());

    // Without references only the key row and the five idea rows remain, and no reference row is
    // marked.
    ASSERT_TRUE(search.load(false));
    EXPECT_EQ(search.rowCount(), 6);
    EXPECT_EQ(search.firstReferenceRow(), -1);
}

TEST_P(KeySearchTest, EachKindOfCriterionFindsItsIdeas)
{
    const struct {
        const char* label;
        const char* key;
        QStringList expected;
    } cases[] = {
        {"Analyse", "PARIS", sorted(ids({0, 1, 2, 3, 4, 30, 31, 32, 33, 34, 35, 36}))},
        {"Analyse", "paris", sorted(ids({0, 1, 2, 3, 4, 30, 31, 32, 33, 34, 35, 36}))},
        {"Analyse", "PAR*", sorted(ids({0, 1, 2, 3, 4, 30, 31, 32, 33, 34, 35, 36, 37, 38}))},
        {"Analyse", "pAr?s", sorted(ids({0, 1, 2, 3, 4, 30, 31, 32, 33, 34, 35, 36}))},
        {"Analyse", "L'AN", ids({39})},
        {"Analyse", "été", ids({38})},
        {"Analyse", "*'*", ids({39})},
        {"Analyse", "PARI", {}},
        {"Domaine", "L'AN", ids({39})},
        {"Domaine", "hist*", idRange(0, 29)},
        {"Domaine", "[HS]*", idRange(0, 38)},
        {"Domaine", "x' OR 'a'='a", {}},
        {"à jour du", "13/03/96", ids({17})}, // updated at 06:00 that day
        {"à jour du", "14/03/1996", ids({18})}, // at 12:00
        // A pattern compares the date as text, its time of day after it when it has one.
        {"à jour du", "13/03/1996 06*", ids({17})},
        {"à jour du", "1?/03/1996", ids({16, 20})},
        {"Genre", "REVUE", ids({0, 1, 2})},
        {"Genre", "LIV*", ids({3})},
    };
    for (const auto& c : cases) {
        const int r = row(c.label);
        search.validateKey(r, QString::fromUtf8(c.key));
        EXPECT_EQ(sorted(search.row(r).results), c.expected) << c.label << " " << c.key;
        // countText is the decimal size of the results.
        EXPECT_EQ(search.row(r).countText, QString::number(c.expected.size()));
    }
    // No case may raise a message.
    EXPECT_TRUE(ui.messages.empty()) << ui.lastText().toStdString();
}

TEST_P(KeySearchTest, TheSelectionIsTheIntersectionOfTheIncludedRows)
{
    EXPECT_TRUE(list.selection().isEmpty());
    // With no included row the selection is empty and showing it is disabled.
    EXPECT_EQ(search.selectionSizeText(), QStringLiteral("Taille de la sélection: 0"));
    EXPECT_EQ(search.includedKeysText(), QStringLiteral("Aucune clef sélectionnée"));
    EXPECT_FALSE(search.canShowSelection());

    include("Analyse", QStringLiteral("PARIS"));
    EXPECT_EQ(list.selection().size(), 12);
    // Surrounding spaces are trimmed: 12 PARIS ideas intersected with the HISTOIRE ideas 0–29
    // leave 0–4. includedKeysText puts two spaces before each key.
    include("Domaine", QStringLiteral(" HISTOIRE "));
    EXPECT_EQ(sorted(list.selection()), idRange(0, 4));
    EXPECT_EQ(search.selectionSizeText(), QStringLiteral("Taille de la sélection: 5"));
    EXPECT_EQ(search.includedKeysText(), QStringLiteral("  PARIS  HISTOIRE"));
    EXPECT_TRUE(search.canShowSelection());

    // Without the key row only HISTOIRE remains, which gives 30 ideas; with it back the selection
    // is 5 again.
    search.toggleInclusion(0); // the key row leaves
    EXPECT_EQ(list.selection().size(), 30);
    search.toggleInclusion(0);
    EXPECT_EQ(list.selection().size(), 5);

    // A row that found nothing cannot be included.
    search.validateKey(row("Suite"), QStringLiteral("RIEN"));
    search.toggleInclusion(row("Suite"));
    EXPECT_FALSE(search.row(row("Suite")).included);
    EXPECT_EQ(list.selection().size(), 5);

    // Typing in the chooser sends the row back to "not searched".
    search.editKey(row("Domaine"));
    EXPECT_EQ(search.row(row("Domaine")).countText, QStringLiteral("ND"));
    EXPECT_FALSE(search.row(row("Domaine")).included);
    EXPECT_EQ(list.selection().size(), 12);

    // An included row searched again for a key that finds nothing leaves the selection.
    search.validateKey(0, QStringLiteral("ABSENT"));
    EXPECT_FALSE(search.row(0).included);
    EXPECT_TRUE(list.selection().isEmpty());
}

TEST_P(KeySearchTest, ShowingTheSelectionFillsTheGridAndACombinedQuerySelectsTheSame)
{
    include("Analyse", QStringLiteral("PARIS"));
    include("Domaine", QStringLiteral("HISTOIRE"));
    include("Genre", QStringLiteral("REVUE"));
    // With modifySql set, showSelection leaves the combined query in list.currentSql. It joins the
    // tables of every included row, compares text fields through UCase and sorts by DteMaj
    // descending.
    search.modifySql = true;
    const ShowOutcome shown = search.showSelection();
    EXPECT_EQ(sorted(list.selection()), ids({0, 1, 2}));
    EXPECT_EQ(list.grid().count(), 3);
    EXPECT_TRUE(shown.showListWindow);
    EXPECT_EQ(list.currentSql,
              QStringLiteral("SELECT Idée.Cluq,Idée.Titre,DteMaj FROM Idée,Référence,Analyse WHERE (Idée.Cluq = "
                             "Analyse.Cluq AND Analyse.Clef = 'PARIS' AND UCase(Domaine) = UCase('HISTOIRE') AND "
                             "Idée.DocRef = Référence.DocRef AND UCase(Référence.Genre) = UCase('REVUE')) "
                             "ORDER BY Idée.DteMaj DESC;"));
    const QString combined = list.currentSql;
    list.runQuery(combined);
    // Running that query directly gives the same ideas in update order.
    EXPECT_EQ(list.selection(), ids({2, 1, 0})); // latest update first

    // Quotes, patterns and dates in the combined query.
    search.load(true);
    include("Analyse", QStringLiteral("*'*"));
    include("Domaine", QStringLiteral("L'AN"));
    include("à jour du", QStringLiteral("04/04/96"));
    const QString sql = search.buildCombinedQuery();
    // Quotes are doubled inside literals, a wildcard key uses Like, and a date compares the whole
    // day through int(DteMaj) and CVDate; both engines must run this query.
    EXPECT_TRUE(sql.contains(QStringLiteral(
        "Analyse.Clef Like '*''*' AND int(DteMaj) = CVDate(\"04/04/96\") AND UCase(Domaine) = UCase('L''AN')")))
        << sql.toStdString();
    list.runQuery(sql);
    EXPECT_EQ(list.selection(), ids({39}));
    EXPECT_FALSE(list.lastQueryFailed());

    // A date pattern reads the date as text there too.
    search.load(true);
    include("à jour du", QStringLiteral("13/03/1996 06*"));
    list.runQuery(search.buildCombinedQuery());
    EXPECT_EQ(list.selection(), ids({17}));
    EXPECT_FALSE(list.lastQueryFailed());
}

TEST_P(KeySearchTest, EqualValuesIgnoreTheCaseOfAccentedLettersToo)
{
    // Upper-case accented values are stored so lower-case or mixed-case keys must still find them,
    // both in the row search and in the combined query.
    db().execute(QStringLiteral("UPDATE Idée SET Domaine = 'ÉCONOMIE' WHERE Cluq = ?"), {id(31)});
    db().execute(QStringLiteral("UPDATE Référence SET Genre = 'ÉTUDE' WHERE DocRef = 'R2'"));
    const struct {
        const char* label;
        const char* key;
        QStringList expected;
    } cases[] = {
        {"Analyse", "été", ids({38})},
        {"Domaine", "économie", ids({31})},
        {"Domaine", "Économie", ids({31})},
        {"Genre", "étude", ids({3})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.key);
        search.load(true);
        include(c.label, QString::fromUtf8(c.key));
        EXPECT_EQ(search.row(row(c.label)).results, c.expected);
        // The combined query selects the same ideas.
        const QString sql = search.buildCombinedQuery();
        list.runQuery(sql);
        EXPECT_EQ(list.selection(), c.expected) << sql.toStdString();
    }
    search.load(true);
    include("Analyse", QStringLiteral("été"));
    // Keys of the key table go into the query in upper case, accents included.
    EXPECT_TRUE(search.buildCombinedQuery().contains(QStringLiteral("Analyse.Clef = 'ÉTÉ'")));
    EXPECT_TRUE(ui.messages.empty()) << ui.lastText().toStdString();
}

TEST_P(KeySearchTest, WithFilterEveryRowSearchKeepsTheFilteredIdeasOnly)
{
    QString clause = QStringLiteral(" AND (Idée.DteMaj >  35130)");
    // The lambda captures clause by reference, so each later search uses its current text.
    search.filterClause = [&clause] { return clause; };
    include("Analyse", QStringLiteral("PARIS"));
    include("Domaine", QStringLiteral("SCIENCE"));
    EXPECT_EQ(list.selection().size(), 7);
    search.withFilter = true;
    // Rerunning with withFilter on applies the clause to every row; ideas 30–36 still pass it.
    search.rerunAllRows();
    EXPECT_EQ(sorted(list.selection()), idRange(30, 36));

    // A filter naming another table near its end brings that table and its join.
    clause = QStringLiteral(" AND (Idée.DteMaj >  35130 AND Analyse.Clef = 'DIZAINE')");
    search.load(true);
    include("Domaine", QStringLiteral("SCIENCE"));
    EXPECT_EQ(search.row(row("Domaine")).results, ids({30}));
    clause = QStringLiteral(" AND (Référence.Genre = 'REVUE')");
    include("Domaine", QStringLiteral("HISTOIRE"));
    EXPECT_EQ(sorted(search.row(row("Domaine")).results), ids({0, 1, 2}));
    EXPECT_TRUE(ui.messages.empty()) << ui.lastText().toStdString();
}

TEST_P(KeySearchTest, ChoosersOfferTheKeysOfTheBaseOrTheValuesOfTheField)
{
    // The key row offers the base's keys; ÉTÉ sorts between DIZAINE and IDEE, so this is not a
    // plain code-unit order.
    EXPECT_EQ(search.chooserItems(0), QStringList({"DIZAINE", "ÉTÉ", "IDEE", "L'AN", "PARIS", "PARTIR"}));
    ASSERT_TRUE(BaseOptions(base).writeOption(QStringLiteral("STD"), QStringLiteral("Domaine"),
                                              QStringLiteral("histoire; SCIENCE;; ARCHIVES ;Économie")));
    // The option text is split on ';', trimmed, stripped of empty items and sorted without regard
    // to case. A field with no option gives an empty list.
    EXPECT_EQ(search.chooserItems(row("Domaine")), QStringList({"ARCHIVES", "Économie", "histoire", "SCIENCE"}));
    EXPECT_TRUE(search.chooserItems(row("Suite")).isEmpty());
}

TEST_P(KeySearchTest, AFieldThatCannotBeComparedFindsNothingWithAMessage)
{
    // A Yes/No field with an index becomes a search row after reloading. Its search finds nothing
    // and reports unknownTypeMessage.
    db().addField(QStringLiteral("Idée"), {QStringLiteral("Valide"), FieldType::YesNo, 0});
    db().createIndex(QStringLiteral("Idée"), {QStringLiteral("Valide"), {QStringLiteral("Valide")}, false, false});
    ASSERT_TRUE(search.load(false));
    const int r = row("Valide");
    search.validateKey(r, QStringLiteral("Oui"));
    EXPECT_EQ(search.row(r).countText, QStringLiteral("0"));
    EXPECT_EQ(ui.lastText(), unknownTypeMessage(QStringLiteral("Valide")));
}

VELARIN_ON_BOTH_ENGINES(KeySearchTest);

} // namespace
} // namespace velarin::test
