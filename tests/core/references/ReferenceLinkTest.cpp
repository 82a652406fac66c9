// Links between ideas and references by identifier: the list of linked ideas,
// linking, moving, unlinking and deleting, and an idea's deletion.
#include "core/references/ReferenceFixture.h"
#include "core/references/ReferenceIdList.h"
#include "core/storage/DbError.h"
#include "core/references/ReferenceLinkAll.h"

namespace velarin::test {
namespace {

// Each case gives a list, an identifier, the expected list after with() and the expected list
// after without(). Identifiers match only as whole words, so the "1A" inside "21A3" never counts.
// For example, "21A3 1A" without "1A" gives "21A3". with() adds after the trimmed list and two
// spaces, so " 1A3 " becomes "1A3  1A". A blank list with "B2" gives just "B2". Matching ignores
// case, so "cd" finds "CD" and nothing is added twice.
TEST(ReferenceIdListTest, IdentifiersAreWholeWords)
{
    struct Case {
        const char* list;
        const char* id;
        const char* with;
        const char* without;
    };
    const Case cases[] = {
        {"21A3 1A", "1A", "21A3 1A", "21A3"},
        {"1A 21A3", "1A", "1A 21A3", "21A3"},
        {" 1A3 ", "1A", "1A3  1A", "1A3"},
        {"", "B2", "B2", ""},
        {" ", "B2", "B2", ""},
        {"AB  CD", "cd", "AB  CD", "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(ReferenceIdList::with(QString::fromUtf8(c.list), QString::fromUtf8(c.id)), QString::fromUtf8(c.with));
        EXPECT_EQ(ReferenceIdList::without(QString::fromUtf8(c.list), QString::fromUtf8(c.id)),
                  QString::fromUtf8(c.without));
    }
    // Starting from kMaxLength-3 characters, adding "BC" would need two separator spaces and two
    // letters, one more than kMaxLength. The result is then empty, which marks the refusal. Adding
    // "B" reaches exactly kMaxLength.
    const QString full(ReferenceIdList::kMaxLength - 3, QLatin1Char('A'));
    EXPECT_TRUE(ReferenceIdList::with(full, QStringLiteral("BC")).isEmpty());
    EXPECT_EQ(ReferenceIdList::with(full, QStringLiteral("B")).size(), ReferenceIdList::kMaxLength);
}

class ReferenceLinkTest : public ReferenceFixture {};

// Linking b a second time leaves the count at 2. Linking a to R2 moves it, so R1 keeps only b.
TEST_F(ReferenceLinkTest, RelinkingMovesTheIdeaAndCountsNeverGoNegative)
{
    const QString a = saveNewIdea(QStringLiteral("Une"));
    const QString b = saveNewIdea(QStringLiteral("Deux"));
    addReference(QStringLiteral("R1"), QStringLiteral("Premier"));
    addReference(QStringLiteral("R2"), QStringLiteral("Second"));
    ReferenceLinks byId = referenceLinks();
    ASSERT_TRUE(byId.link(a, QStringLiteral("R1")));
    ASSERT_TRUE(byId.link(b, QStringLiteral("R1")));
    ASSERT_TRUE(byId.link(b, QStringLiteral("R1"))); // already linked: nothing counted twice
    EXPECT_EQ(cluqs(QStringLiteral("R1")), a + QStringLiteral("  ") + b);
    EXPECT_EQ(liens(QStringLiteral("R1")), 2);

    ASSERT_TRUE(byId.link(a, QStringLiteral("R2")));
    EXPECT_EQ(cluqs(QStringLiteral("R1")), b);
    EXPECT_EQ(liens(QStringLiteral("R1")), 1);
    EXPECT_EQ(cluqs(QStringLiteral("R2")), a);
    EXPECT_EQ(ideaRef(a), QStringLiteral("R2"));
    // An unknown reference is refused, and the idea keeps its current link.
    EXPECT_FALSE(byId.link(a, QStringLiteral("R9")));
    EXPECT_EQ(ideaRef(a), QStringLiteral("R2"));

    // The stored count is forced to 0 while b is still listed, so unlinking b must stop at 0
    // instead of going to -1. The unlinked idea's DocRef then holds a single space.
    base.database()->execute(QStringLiteral("UPDATE Référence SET Liens = 0 WHERE DocRef = 'R1'"));
    byId.unlink(b);
    EXPECT_EQ(liens(QStringLiteral("R1")), 0);
    EXPECT_EQ(ideaRef(b), QStringLiteral(" "));
}

// "unlisted" names R1 only through its DocRef, set directly, and never appears in R1's Cluqs.
// Deleting by "r1" still succeeds, so the identifier is matched regardless of case. Both ideas are
// cleared, and the list is not the only thing consulted. A second deletion finds nothing and
// returns false.
TEST_F(ReferenceLinkTest, DeletingAReferenceClearsEveryIdeaNamingIt)
{
    const QString listed = saveNewIdea(QStringLiteral("Listée"));
    const QString unlisted = saveNewIdea(QStringLiteral("Absente de la liste"));
    addReference(QStringLiteral("R1"), QStringLiteral("Livre"), listed, 1);
    base.database()->execute(QStringLiteral("UPDATE Idée SET DocRef = 'R1'"));
    ASSERT_TRUE(referenceLinks().deleteReference(QStringLiteral("r1")));
    EXPECT_EQ(ideaRef(listed), QStringLiteral(" "));
    EXPECT_EQ(ideaRef(unlisted), QStringLiteral(" "));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Référence")), 0);
    EXPECT_FALSE(referenceLinks().deleteReference(QStringLiteral("R1")));
}

// The error number of what f throws, 0 when it succeeds.
template <typename F> int errorOf(F f)
{
    // Only DbError is caught; any other exception leaves errorOf and fails the test.
    try {
        f();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

// Deleting a takes it out of R1's list and lowers the count in the same step, and R1 is reported
// through referencesChanged. Once another program holds R1 in edit, deleting b is refused with a
// message. b, its DocRef and the count all stay as they were.
TEST_F(ReferenceLinkTest, DeletingAnIdeaUnlinksItInTheSameTransactionUnlessTheReferenceIsLocked)
{
    const QString a = saveNewIdea(QStringLiteral("Une"));
    const QString b = saveNewIdea(QStringLiteral("Deux"));
    addReference(QStringLiteral("R1"), QStringLiteral("Livre"));
    ASSERT_TRUE(referenceLinks().link(a, QStringLiteral("R1")));
    ASSERT_TRUE(referenceLinks().link(b, QStringLiteral("R1")));
    ASSERT_TRUE(ws.records().deleteIdeaRecord(a));
    EXPECT_EQ(cluqs(QStringLiteral("R1")), b);
    EXPECT_EQ(liens(QStringLiteral("R1")), 1);
    EXPECT_EQ(links.referencesChanged, QStringList{QStringLiteral("R1")});

    // The second program shares this fixture and its clock; loading R1 puts it in edit mode and
    // holds the record's lock.
    OtherReferenceProgram other(*this, clock);
    ASSERT_EQ(other.ref.load(QStringLiteral("R1")), ReferenceLoad::Loaded);
    ASSERT_TRUE(other.ref.editing());
    EXPECT_FALSE(ws.records().deleteIdeaRecord(b));
    EXPECT_TRUE(ui.lastText().contains(QStringLiteral("en cours de modification"))) << ui.lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Idée WHERE Cluq = ?"), {b}), 1);
    EXPECT_EQ(ideaRef(b), QStringLiteral("R1"));
    EXPECT_EQ(liens(QStringLiteral("R1")), 1);
}

// Neither the deletion while a is listed in links.inOutline nor the one answered No touches the
// link. Only the deletion answered Yes removes the idea and brings R1's count to 0.
TEST_F(ReferenceLinkTest, IdeaDeletionAsksAndChecksBeforeItUnlinks)
{
    const QString a = saveNewIdea(QStringLiteral("Une"));
    addReference(QStringLiteral("R1"), QStringLiteral("Livre"));
    ASSERT_TRUE(referenceLinks().link(a, QStringLiteral("R1")));
    ASSERT_TRUE(ws.editor().changeIdea(a, false));
    ASSERT_TRUE(ws.commands().canDelete());
    links.inOutline = {a};
    ws.commands().deleteIdea();
    links.inOutline.clear();
    ui.answers = {Msg::AnswerNo};
    ws.commands().deleteIdea();
    EXPECT_EQ(ideaRef(a), QStringLiteral("R1"));
    EXPECT_EQ(cluqs(QStringLiteral("R1")), a);
    EXPECT_EQ(liens(QStringLiteral("R1")), 1);

    ui.answers = {Msg::AnswerYes};
    ws.commands().deleteIdea();
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Idée WHERE Cluq = ?"), {a}), 0);
    EXPECT_EQ(liens(QStringLiteral("R1")), 0);
}

// Another program has idea a open for change. link, unlink and deleteReference each throw DbError
// with kRowLocked instead of changing anything. The last check shows that no lock on a Référence
// row is left in MSysLocks after these failures.
TEST_F(ReferenceLinkTest, LinksOfAnIdeaEditedElsewhereAreLeftAsTheyAre)
{
    const QString a = saveNewIdea(QStringLiteral("Une"));
    addReference(QStringLiteral("R1"), QStringLiteral("Livre"));
    addReference(QStringLiteral("R2"), QStringLiteral("Revue"));
    ASSERT_TRUE(referenceLinks().link(a, QStringLiteral("R1")));
    OtherReferenceProgram other(*this, clock);
    ASSERT_TRUE(other.program.ws.editor().changeIdea(a, false));
    ASSERT_TRUE(other.program.ws.idea().inEdit);

    EXPECT_EQ(errorOf([&] { referenceLinks().link(a, QStringLiteral("R2")); }), DbErr::kRowLocked);
    EXPECT_EQ(errorOf([&] { referenceLinks().unlink(a); }), DbErr::kRowLocked);
    EXPECT_EQ(errorOf([&] { referenceLinks().deleteReference(QStringLiteral("R1")); }), DbErr::kRowLocked);
    EXPECT_EQ(ideaRef(a), QStringLiteral("R1"));
    EXPECT_EQ(liens(QStringLiteral("R1")), 1);
    EXPECT_EQ(liens(QStringLiteral("R2")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM MSysLocks WHERE TableName = 'Référence'")), 0);
}

// R1 has a blank list, R2 a NULL one, and R3 already lists AB. Only R1 and R2 count as unlinked,
// so the message gives 2. Of the four queued identifiers, the created ideas end up as 1D1 and 1D2.
// Each new idea is titled after its reference and linked both ways. A second run finds nothing
// left to link.
TEST_F(ReferenceLinkTest, LinkingAllGivesBlankAndEmptyListsAnIdeaEach)
{
    addReference(QStringLiteral("R1"), QStringLiteral("Blanc"));
    addReference(QStringLiteral("R2"), QStringLiteral("Vide"));
    base.database()->execute(QStringLiteral("UPDATE Référence SET Cluqs = NULL WHERE DocRef = 'R2'"));
    addReference(QStringLiteral("R3"), QStringLiteral("Liée"), QStringLiteral("AB"), 1);
    ids.next = {QStringLiteral("AA1"), QStringLiteral("1D1"), QStringLiteral("AA2"), QStringLiteral("1D2")};
    ui.answers = {Msg::AnswerYes};
    linkAllReferences(ws);
    EXPECT_TRUE(ui.messages.at(0).text.contains(QStringLiteral("(il y a  2 références à lier)")));
    EXPECT_EQ(cluqs(QStringLiteral("R1")), QStringLiteral("1D1"));
    EXPECT_EQ(cluqs(QStringLiteral("R2")), QStringLiteral("1D2"));
    EXPECT_EQ(liens(QStringLiteral("R2")), 1);
    EXPECT_EQ(ideaRef(QStringLiteral("1D2")), QStringLiteral("R2"));
    EXPECT_EQ(field(QStringLiteral("1D1"), QStringLiteral("Titre")).toString(), QStringLiteral("Idée pour référence: R1"));
    EXPECT_EQ(cluqs(QStringLiteral("R3")), QStringLiteral("AB"));

    linkAllReferences(ws);
    EXPECT_EQ(ui.lastText(), QStringLiteral("Il n'y a pas de référence non liée."));
}

} // namespace
} // namespace velarin::test
