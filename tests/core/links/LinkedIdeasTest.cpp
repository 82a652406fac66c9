// The linked-ideas grid and "&Lier": rows of the other ideas, the last link
// first; types and labels edited in place; links made to the target.
#include "core/links/IdeaLinker.h"
#include "core/links/LinkTypes.h"
#include "core/links/LinkedIdeas.h"
#include "core/links/LinksFixture.h"

namespace velarin::test {
namespace {

// Saves three ideas with chosen identifiers. c has a 100-character title, which tests the title
// column's cut. Link types are loaded before any listing.
class LinkedIdeasTest : public LinksFixture {
protected:
    void SetUp() override
    {
        LinksFixture::SetUp();
        a = idea(QStringLiteral("00AB12CD"), QStringLiteral("Alpha"));
        b = idea(QStringLiteral("0B"), QStringLiteral("Bêta"), QStringLiteral("Douze signes"));
        c = idea(QStringLiteral("C3"), QString(100, QLatin1Char('t')));
        ASSERT_TRUE(grid.loadTypes());
    }
    QStringList column(int which) const
    {
        QStringList cells;
        for (const LinkedIdeaRow& row : grid.rows())
            cells << (which == LinkedIdeas::TypeColumn ? row.type : which == LinkedIdeas::LabelColumn ? row.label : row.ideaId());
        return cells;
    }

    QString a, b, c;
    LinkedIdeas grid{base, access()};
};

TEST_F(LinkedIdeasTest, RowsShowTheOtherIdeasOfReadableLinksLastLinkFirst)
{
    ASSERT_EQ(a, QStringLiteral("00AB12CD"));
    store.createLink(a, b, QStringLiteral("Suite"), QStringLiteral("s"));
    store.createLink(a, c, QStringLiteral("Détail"), QStringLiteral("d"));
    // The link to FFFF has no saved idea behind it, so it gives no row, and listLinks counts 2.
    store.createLink(a, QStringLiteral("FFFF"), QStringLiteral("Lien"), QStringLiteral("idée supprimée"));

    ASSERT_EQ(grid.listLinks(LinkDirection::From, a), 2);
    EXPECT_EQ(column(LinkedIdeas::IdeaColumn), (QStringList{b, c})); // "Détail" comes first in the query
    const LinkedIdeaRow& first = grid.rows()[0];
    // The identifier cell is padded to 12 characters. The length of "Douze signes", 12, is
    // right-aligned in a 7-character cell.
    EXPECT_EQ(first.ideaCell, QStringLiteral("0B          "));
    EXPECT_EQ(first.lengthCell, QStringLiteral(" 12    "));
    EXPECT_EQ(first.titleCell, QStringLiteral("Bêta"));
    // The title cell is cut to 80 characters.
    EXPECT_EQ(grid.rows()[1].titleCell, QString(80, QLatin1Char('t')));
    EXPECT_EQ(grid.countText(), QStringLiteral(" 2 idées"));
    // The caption names the listed idea unless it is the one passed as current.
    EXPECT_EQ(grid.caption(a), QStringLiteral("Idées liées à l'idée courante"));
    EXPECT_EQ(grid.caption(b), QStringLiteral("Idées liées à l'idée # 00AB12CD"));

    ASSERT_EQ(grid.listLinks(LinkDirection::To, c), 1);
    EXPECT_EQ(column(LinkedIdeas::IdeaColumn), QStringList{a});
    EXPECT_EQ(grid.countText(), QStringLiteral(" 1 idée"));
    EXPECT_EQ(grid.caption(a), QStringLiteral("Idées auxquelles est liée l'idée # C3"));

    ASSERT_TRUE(grid.loadTypes());
    EXPECT_EQ(grid.types().first(), LinkTypes::kAllTypes);
    // kAllTypes comes first, followed by the three types used: Suite, Détail and Lien.
    EXPECT_EQ(grid.types().size(), 4);
    grid.chooseType(QStringLiteral("Lien"));
    EXPECT_EQ(grid.listLinks(LinkDirection::From, a), 0);
    EXPECT_EQ(grid.noLinksText(), QStringLiteral("L'idée courante n'a pas de liens de type: Lien."));
}

TEST_F(LinkedIdeasTest, AnEditedCellShowsTheTextAsStored)
{
    store.createLink(a, b, QStringLiteral("Suite"), QStringLiteral("avant"));
    ASSERT_EQ(grid.listLinks(LinkDirection::From, a), 1);
    const QString longLabel = QStringLiteral("Corrélée à l'idée # 00AB12CD");

    // The grid keeps a plain 24-character cut of the label, the same text as stored, and not the
    // whole-identifier cut.
    EXPECT_TRUE(grid.editCell(0, LinkedIdeas::LabelColumn, longLabel));
    EXPECT_TRUE(grid.editCell(0, LinkedIdeas::TypeColumn, QStringLiteral("Contraire")));
    // A blank type is refused.
    EXPECT_FALSE(grid.editCell(0, LinkedIdeas::TypeColumn, QStringLiteral("  ")));
    EXPECT_EQ(column(LinkedIdeas::LabelColumn), QStringList{longLabel.left(24)});
    EXPECT_EQ(column(LinkedIdeas::TypeColumn), QStringList{QStringLiteral("Contraire")});
    // Editing a type refreshes the type list, where Contraire now follows kAllTypes.
    EXPECT_EQ(grid.types().at(1), QStringLiteral("Contraire"));
    const Link stored = store.links(LinkDirection::To, b).first();
    EXPECT_EQ(stored.label, longLabel.left(24));
    EXPECT_EQ(stored.type, QStringLiteral("Contraire"));

    reopenReadOnly();
    EXPECT_FALSE(grid.editCell(0, LinkedIdeas::LabelColumn, QStringLiteral("après")));
    EXPECT_FALSE(grid.deleteRow(0));
    EXPECT_EQ(column(LinkedIdeas::LabelColumn), QStringList{longLabel.left(24)});
    // reopenReadOnly clears the messages, so these are the two refusals alone, one for the edit
    // and one for the delete.
    EXPECT_EQ(ui.texts(), (QStringList{LinkedIdeas::kReadOnlyRefusal, LinkedIdeas::kReadOnlyRefusal}));
    EXPECT_EQ(linkCount(), 1);
}

TEST_F(LinkedIdeasTest, ADeletedLinkLeavesTheGridAndTheBase)
{
    store.createLink(a, b, QStringLiteral("Suite"), {});
    store.createLink(a, c, QStringLiteral("Suite"), {});
    ASSERT_EQ(grid.listLinks(LinkDirection::From, a), 2);
    // The other row's identifier is kept before deleting, because deleteRow(0) shifts the rows.
    const QString other = grid.rows()[1].ideaId();
    EXPECT_TRUE(grid.deleteRow(0));
    EXPECT_EQ(column(LinkedIdeas::IdeaColumn), QStringList{other});
    EXPECT_EQ(grid.listLinks(LinkDirection::From, a), 1);
}

TEST_F(LinkedIdeasTest, LierLinksTheCurrentIdeaToTheTargetWithTheLabelCut)
{
    IdeaLinker linker(base);
    EXPECT_FALSE(linker.linkTo(a, QStringLiteral("Suite"), QStringLiteral("x"))); // no target yet
    linker.setTarget(b);
    // A departure idea that was never saved is refused, even when a target is set.
    EXPECT_FALSE(linker.linkTo(QStringLiteral("P1234"), QStringLiteral("Suite"), QStringLiteral("x")));
    EXPECT_EQ(linker.ideaTitle(b), QStringLiteral("Bêta"));

    const QString label = LinkTypes::proposedLabel(QStringLiteral("Corrélat"), a);
    // proposedLabel cuts at 24 characters, keeping the first four characters of a.
    EXPECT_EQ(label, QStringLiteral("Corrélée à l'idée # 00AB"));
    EXPECT_TRUE(linker.linkTo(a, QStringLiteral("Corrélat"), label));
    EXPECT_TRUE(linker.linkTo(a, QStringLiteral("Suite"), QStringLiteral("Suite de l'idée # 00AB12CD")));
    EXPECT_EQ(linker.target(), b); // kept for further links
    ASSERT_EQ(store.links(LinkDirection::To, b).size(), 2);
    // The first link listed at b carries the proposed label.
    EXPECT_EQ(store.links(LinkDirection::To, b)[0].label, label);

    reopenReadOnly();
    EXPECT_FALSE(linker.linkTo(a, QStringLiteral("Suite"), {}));
    EXPECT_EQ(ui.lastText(), IdeaLinker::kReadOnlyRefusal);
    EXPECT_EQ(linkCount(), 2);
}

} // namespace
} // namespace velarin::test
