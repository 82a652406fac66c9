/*
 * Checks ReferenceKeySearch, which turns each index of the reference table into a search row on
 * that index's first field. A value typed into a row searches that field and gives the row a list
 * of references and a count. Rows that are included combine into a selection holding only the
 * references found by all of them. The selection can then be shown as entries that open their own
 * reference. load() has to run before rows are used, and again after an index or the reference
 * table setting changes.
 */
#include "ReferenceSearchFixture.h"

#include "core/search/SelectionList.h"
#include "core/storage/Database.h"

namespace velarin::test {
namespace {

class ReferenceKeySearchTest : public ReferenceSearchFixture {
protected:
    void SetUp() override
    {
        ReferenceSearchFixture::SetUp();
        search.load();
    }
    QStringList found(const char* name, const QString& value)
    {
        // validateValue runs the row's search. The results are sorted so the comparison does not
        // depend on their order.
        search.validateValue(row(name), value);
        return sorted(search.row(row(name)).results);
    }
};

TEST_F(ReferenceKeySearchTest, RowsAreTheIndexesOfTheReferenceTableOnTheirFirstField)
{
    QStringList labels;
    for (int r = 0; r < search.rowCount(); ++r)
        labels << search.row(r).criterion.label;
    EXPECT_EQ(sorted(labels), QStringList({"Attributaire", "Date_émission", "Editeur", "Genre", "Timbre"}));
    // A row shows no count until a value has been searched in it.
    EXPECT_TRUE(search.row(0).countText.isEmpty());

    // An index of two fields searches its first one.
    base.database()->createIndex(QStringLiteral("Référence"),
                                 {QStringLiteral("Par auteur"), {QStringLiteral("Auteur"), QStringLiteral("Titre")}});
    search.load();
    // The five existing indexes plus the new one make six rows.
    ASSERT_EQ(search.rowCount(), 6);
    EXPECT_EQ(search.row(row("Par auteur")).criterion.field, QStringLiteral("Auteur"));
    EXPECT_EQ(found("Par auteur", QStringLiteral("durand")).size(), 6);
    // The count text is the number with a leading space.
    EXPECT_EQ(search.row(row("Par auteur")).countText, QStringLiteral(" 6"));
    EXPECT_TRUE(ui.messages.empty()) << ui.lastText().toStdString();
}

TEST_F(ReferenceKeySearchTest, EachValueIsSearchedAsAValueNeverAsStatementText)
{
    const struct {
        const char* row;
        const char* value;
        QStringList expected;
    } cases[] = {
        {"Editeur", "L'Harmattan", {"R2"}},
        {"Editeur", "l'harmattan", {"R2"}},
        {"Editeur", "*'*", {"R2"}},
        {"Editeur", "x' OR 'a'='a", {}},
        {"Editeur", "Gall*", {"R1", "R3", "R4"}},
        {"Genre", "REVUE", {"A1", "R3"}},
        // A date without wildcard: every reference of that day, whatever its time.
        {"Date_émission", "13/03/1996", {"R1", "R2"}},
        // A date pattern compares the date as text, its time after it when it has one.
        {"Date_émission", "13/03/1996*", {"R1", "R2"}},
        {"Date_émission", "13/03/1996 06*", {"R1"}},
        {"Date_émission", "*/1997", {"0A1"}},
        {"Date_émission", "1?/03/1996*", {"R1", "R2", "R3"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(found(c.row, QString::fromUtf8(c.value)), sorted(c.expected)) << c.row << " " << c.value;
    EXPECT_TRUE(ui.messages.empty()) << ui.lastText().toStdString();
    EXPECT_GT(host.saves, 0); // the edited reference is saved before each search
}

TEST_F(ReferenceKeySearchTest, TheSelectionIsTheIntersectionOfTheIncludedRows)
{
    include("Genre", QStringLiteral("LIVRE"));
    EXPECT_EQ(search.row(row("Genre")).countText, QStringLiteral(" 4"));
    include("Editeur", QStringLiteral("Gallimard"));
    EXPECT_EQ(sorted(search.selection()), QStringList({"R1", "R4"}));
    EXPECT_EQ(search.selectionSizeText(), QStringLiteral(" 2"));
    EXPECT_EQ(search.includedValuesText(), QStringLiteral("  Gallimard  LIVRE")); // in row order

    // Taking Genre out leaves only the Editeur results as the selection.
    search.toggleInclusion(row("Genre"));
    EXPECT_EQ(sorted(search.selection()), QStringList({"R1", "R3", "R4"}));
    // The first included row's results, listed backwards.
    QStringList backwards = search.row(row("Editeur")).results;
    std::reverse(backwards.begin(), backwards.end());
    // With one included row, the selection is that row's results in reverse order.
    EXPECT_EQ(search.selection(), backwards);

    // A row that found nothing stays out; typing in the chooser takes a row out.
    search.validateValue(row("Timbre"), QStringLiteral("ABSENT"));
    search.toggleInclusion(row("Timbre"));
    // A row with no results cannot be included.
    EXPECT_FALSE(search.row(row("Timbre")).included);
    EXPECT_EQ(search.row(row("Timbre")).countText, QStringLiteral(" 0"));
    search.editValue(row("Editeur"));
    // Editing a row's value resets its count to ND and takes the row out of the selection, which
    // leaves nothing to show.
    EXPECT_EQ(search.row(row("Editeur")).countText, QStringLiteral("ND"));
    EXPECT_TRUE(search.selection().isEmpty());
    EXPECT_FALSE(search.canShowSelection());
    EXPECT_EQ(search.includedValuesText(), QStringLiteral("Aucune clef sélectionnée"));
}

TEST_F(ReferenceKeySearchTest, EntriesKeepTheirIdentifierAndOpenTheirOwnReference)
{
    include("Editeur", QStringLiteral("Seuil"));
    base.database()->execute(QStringLiteral("DELETE FROM Référence WHERE DocRef = 'A1'"));
    search.showSelection();
    ASSERT_EQ(search.entries().size(), 2u);
    // The entries come in no fixed order, so each is picked by its identifier.
    const GridRow& dictionary = search.entries()[search.entries()[0].identifier == "0A1" ? 0 : 1];
    const GridRow& deleted = search.entries()[search.entries()[0].identifier == "0A1" ? 1 : 0];
    EXPECT_EQ(dictionary.identifier, QStringLiteral("0A1"));
    // An entry's text is the identifier padded to 12 characters, a tab, the title padded to 80, a
    // tab, and the date.
    EXPECT_EQ(dictionary.text, QStringLiteral("0A1         \t") + QStringLiteral("Dictionnaire").leftJustified(80)
                                   + QStringLiteral("\t02 janv. 97 00:00"));
    // A reference deleted after the search shows kReferenceUnavailable and has no identifier, so
    // opening it opens nothing.
    EXPECT_EQ(deleted.text, kReferenceUnavailable);
    EXPECT_TRUE(deleted.identifier.isEmpty());

    // "0A1" opens 0A1 itself, never A1 nor a number read back from the text.
    for (int e = 0; e < 2; ++e)
        search.openEntry(e);
    EXPECT_EQ(host.opened, QStringList({"0A1"}));
}

TEST_F(ReferenceKeySearchTest, AnEmptyValueIsNotSearched)
{
    include("Genre", QStringLiteral("REVUE"));
    const int saves = host.saves;
    search.validateValue(row("Genre"), QStringLiteral("  "));
    // A value of blanks only neither saves the edited reference nor searches. The row keeps its
    // earlier count and stays in the selection.
    EXPECT_EQ(host.saves, saves);
    EXPECT_EQ(search.row(row("Genre")).countText, QStringLiteral(" 2"));
    EXPECT_EQ(search.selection().size(), 2);
}

TEST_F(ReferenceKeySearchTest, TheTableNamedInTheSettingsIsSearched)
{
    Database& db = *base.database();
    db.createTable({QStringLiteral("Livres"),
                    {{QStringLiteral("DocRef"), FieldType::Text, 12}, {QStringLiteral("Lu"), FieldType::YesNo, 0}},
                    {}});
    IdeaBaseSettings settings = base.settings();
    settings.referenceTable = QStringLiteral("Livres");
    base.setSettings(settings);
    search.load();
    // With no index on the configured table there are no rows, and the user is told so.
    EXPECT_EQ(search.rowCount(), 0);
    EXPECT_EQ(ui.lastText(), kNoReferenceIndexMessage);

    db.createIndex(QStringLiteral("Livres"), {QStringLiteral("Lu"), {QStringLiteral("Lu")}});
    ui.messages.clear();
    search.load();
    ASSERT_EQ(search.rowCount(), 1);
    search.validateValue(0, QStringLiteral("1"));
    // A YesNo field cannot be searched: the search reports the field's type as unknown and counts
    // 0.
    EXPECT_EQ(ui.lastText(), unknownTypeMessage(QStringLiteral("Lu")));
    EXPECT_EQ(search.row(0).countText, QStringLiteral(" 0"));

    // The empty row after the criteria names no index.
    EXPECT_TRUE(search.chooserItems(1).isEmpty());
    EXPECT_EQ(ui.lastText(), QStringLiteral("Nom de clef indéterminé."));
}

TEST_F(ReferenceKeySearchTest, TheIdeasOfAReferenceAreThoseThatNameIt)
{
    // Each reference is mapped to the ideas that name it. A reference named by none, such as R3,
    // gets no entry.
    const auto linked = ReferenceKeySearch::linkedIdeas(base, {"R1", "R2", "R3", "0A1"});
    EXPECT_EQ(sorted(linked.value("R1")), QStringList({"101", "102"}));
    EXPECT_EQ(linked.value("R2"), QStringList({"103"}));
    EXPECT_EQ(linked.value("0A1"), QStringList({"104"}));
    EXPECT_FALSE(linked.contains("R3"));

    SelectionList ideas(base, {});
    EXPECT_EQ(ReferenceKeySearch::selectLinkedIdeas(ideas, QStringLiteral("R1")), 2);
    EXPECT_EQ(sorted(ideas.selection()), QStringList({"101", "102"}));
    // The quoted text is bound as a value, so it selects no idea.
    EXPECT_EQ(ReferenceKeySearch::selectLinkedIdeas(ideas, QStringLiteral("x' OR 'a'='a")), 0);
}

} // namespace
} // namespace velarin::test
