// Links between ideas stored in SYSLiens: created, listed from both ends,
// edited and deleted, refused on a read-only base.
#include "core/links/LinkStore.h"
#include "core/storage/DbError.h"
#include "core/ideas/IdeaFixture.h"

#include <QRegularExpression>

namespace velarin::test {
namespace {

// Opens a standard base and gives the store a scripted identifier generator, so tests choose link
// identifiers.
class LinkStoreTest : public IdeaBaseFixture {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        openStandard();
        store.setIdGenerator(ids);
    }
    qint64 linkCount()
    {
        return base.database()->openSnapshot(QStringLiteral("SELECT COUNT(*) FROM SYSLiens"))->rows()[0][0].toInt();
    }
    void reopenReadOnly()
    {
        base.closeIdeaBase();
        // Reopens the base in the mode that the read-only refusals rely on.
        base.setMode({false, true});
        ASSERT_TRUE(base.openIdeaBase());
    }

    ScriptedIds ids;
    LinkStore store{base};
};

TEST_F(LinkStoreTest, ALinkIsListedFromItsDepartureAndAtItsDestination)
{
    const QString label = QStringLiteral("Corrélée à l'idée # 00AB12CD");
    // The label is 28 characters long. Cutting it would shorten the identifier, so it is stored as
    // "Corrélée à l'idée #".
    ASSERT_TRUE(store.createLink(QStringLiteral("00AB12CD"), QStringLiteral("0F"), QStringLiteral("Corrélat"), label));
    ASSERT_TRUE(store.createLink(QStringLiteral("00AB12CD"), QStringLiteral("0F"), QStringLiteral("Suite"),
                                 QStringLiteral("Suite de l'idée # 1")));

    const QList<Link> from = store.links(LinkDirection::From, QStringLiteral("00AB12CD"));
    ASSERT_EQ(from.size(), 2);
    EXPECT_NE(from[0].id, from[1].id);
    // No identifier is queued here, and the generated one must be 2 to 8 uppercase hex digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{2,8}$")).match(from[0].id).hasMatch()) << from[0].id.toStdString();
    EXPECT_EQ(from[0].type, QStringLiteral("Corrélat")); // ordered by type
    EXPECT_EQ(from[0].label, QStringLiteral("Corrélée à l'idée #")); // never a cut identifier
    EXPECT_EQ(from[0].destination, QStringLiteral("0F"));

    const QList<Link> to = store.links(LinkDirection::To, QStringLiteral("0F"), QStringLiteral("Suite"));
    ASSERT_EQ(to.size(), 1);
    EXPECT_EQ(to[0].departure, QStringLiteral("00AB12CD"));
    EXPECT_EQ(to[0].label, QStringLiteral("Suite de l'idée # 1"));
    // Identifiers are compared whole: "F" does not match "0F".
    EXPECT_TRUE(store.links(LinkDirection::To, QStringLiteral("F")).isEmpty());
    EXPECT_EQ(store.linkTypes().size(), 2);
}

TEST_F(LinkStoreTest, ANewIdentifierThatIsTakenIsDrawnAgain)
{
    // ABC is drawn twice. The second link finds ABC taken and draws again, getting DEF.
    ids.next = {QStringLiteral("ABC"), QStringLiteral("ABC"), QStringLiteral("DEF")};
    ASSERT_TRUE(store.createLink(QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("Lien"), {}));
    ASSERT_TRUE(store.createLink(QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("Lien"), {}));
    QStringList idsFound;
    for (const Link& link : store.links(LinkDirection::From, QStringLiteral("A1")))
        idsFound << link.id;
    EXPECT_EQ(idsFound, (QStringList{QStringLiteral("ABC"), QStringLiteral("DEF")}));
}

TEST_F(LinkStoreTest, ALinkIsEditedValueByValueAndDeleted)
{
    ids.next = {QStringLiteral("1A")};
    ASSERT_TRUE(store.createLink(QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("Suite"),
                                 QStringLiteral("Avant")));
    // Only the fourth field is set, and the empty ones leave the stored values alone. The type is
    // cut to 24 characters, giving "Nouveau type d'une longu".
    EXPECT_TRUE(store.updateLink(QStringLiteral("1A"), {{}, {}, {}, QStringLiteral("Nouveau type d'une longueur démesurée"), {}}));
    const QList<Link> links = store.links(LinkDirection::From, QStringLiteral("A1"));
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].type, QStringLiteral("Nouveau type d'une longu"));
    EXPECT_EQ(links[0].label, QStringLiteral("Avant"));
    EXPECT_EQ(links[0].destination, QStringLiteral("B2"));

    // An unknown link identifier makes both update and delete return false.
    EXPECT_FALSE(store.updateLink(QStringLiteral("2B"), {{}, {}, {}, {}, QStringLiteral("x")}));
    EXPECT_FALSE(store.deleteLink(QStringLiteral("2B")));
    EXPECT_TRUE(store.deleteLink(QStringLiteral("1A")));
    EXPECT_EQ(linkCount(), 0);
}

TEST_F(LinkStoreTest, AReadOnlyBaseRefusesEveryChange)
{
    ids.next = {QStringLiteral("1A")};
    ASSERT_TRUE(store.createLink(QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("Suite"), {}));
    reopenReadOnly();
    EXPECT_FALSE(store.createLink(QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("Suite"), {}));
    EXPECT_FALSE(store.updateLink(QStringLiteral("1A"), {{}, {}, {}, {}, QStringLiteral("x")}));
    EXPECT_FALSE(store.deleteLink(QStringLiteral("1A")));
    // The read-only refusals left the one link created before the reopen.
    EXPECT_EQ(linkCount(), 1);
    EXPECT_EQ(store.links(LinkDirection::From, QStringLiteral("A1"))[0].label, QString());
}

TEST_F(LinkStoreTest, AnEngineFailureIsThrown)
{
    // Once the table is gone, the engine error surfaces as a DbError rather than as false.
    base.database()->execute(QStringLiteral("DROP TABLE SYSLiens"));
    EXPECT_THROW(store.createLink(QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("Suite"), {}), DbError);
}

} // namespace
} // namespace velarin::test
