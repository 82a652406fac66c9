/*
 * Checks saved queries: that each name prefix puts a query in its menu, sorted, after the base is
 * reopened; that a replacement whose SQL fails keeps the old text and leaves no transaction open;
 * and that saving under a name in use asks first and replaces only on Yes.
 */
#include "SqlFixture.h"

#include "core/sql/SavedQueries.h"
#include "core/storage/DbError.h"
#include "core/storage/base/QueryMenuItems.h"

namespace velarin::test {
namespace {

using SavedQueriesTest = SqlFixture;

TEST_F(SavedQueriesTest, EachKindIsInItsMenuAlphabeticallyAfterReopening)
{
    SavedQueries queries(*base.database());
    const QString select = QStringLiteral("SELECT Cluq FROM Idée");
    // "Brouillon" carries none of the SEL, FTL, IMP or EXP prefixes, so it must be in none of the
    // menu lists checked below.
    for (const char* name : {"SELZoé", "SELÉté", "SELabricot", "FTLRécentes", "IMPDepuis", "EXPVers", "Brouillon"})
        queries.create(QString::fromUtf8(name), select);
    queries.create(QStringLiteral("ACTPurger"), QStringLiteral("DELETE FROM Idée WHERE Titre = 'x'"));
    // Closing and reopening makes the menus come from the table list read back from the base, not
    // from what this object holds.
    base.closeIdeaBase();
    ASSERT_TRUE(base.openIdeaBase());

    const QueryMenuItems menus = QueryMenuItems::fromTableList(base.database()->tableList());
    // The order ignores case and accents: lowercase "abricot" comes first, and "Été" sorts as E,
    // before "Zoé".
    EXPECT_EQ(menus.selection, (QStringList{"abricot", "Été", "Zoé"}));
    EXPECT_EQ(menus.action, QStringList{"Purger"});
    EXPECT_EQ(menus.filter, QStringList{"Récentes"});
    EXPECT_EQ(menus.imports, QStringList{"Depuis"});
    EXPECT_EQ(menus.exports, QStringList{"Vers"});

    SavedQueries reopened(*base.database());
    // Stays -1 if no entry is named ACTPurger, so the check below then fails.
    int purgeKind = -1;
    for (const SavedQueryEntry& e : reopened.list())
        if (e.name == QLatin1String("ACTPurger"))
            purgeKind = e.attributes;
    // The kind read back for ACTPurger must be named Delete; its statement is a DELETE.
    EXPECT_EQ(attributesText(purgeKind), QStringLiteral("Delete"));
}

TEST_F(SavedQueriesTest, AFailedReplacementKeepsTheOldDefinition)
{
    SavedQueries queries(*base.database());
    queries.create(QStringLiteral("SELTout"), QStringLiteral("SELECT Cluq FROM Idée"));
    // The unclosed quote makes the new statement fail.
    EXPECT_THROW(queries.replace(QStringLiteral("SELTout"), QStringLiteral("SELECT Cluq FROM Idée WHERE 'x")),
                 DbError);
    EXPECT_EQ(queries.sqlOf(QStringLiteral("SELTout")), QStringLiteral("SELECT Cluq FROM Idée"));
    // Zero means the failed replacement left no transaction open behind it.
    EXPECT_EQ(base.database()->transactionDepth(), 0);
}

TEST_F(SavedQueriesTest, ANameInUseIsReplacedOnlyAfterYes)
{
    SavedQueries queries(*base.database());
    const QString name = QStringLiteral("SELTout");
    EXPECT_EQ(saveQuery(queries, errors, name, QStringLiteral("SELECT Cluq FROM Idée")), SaveOutcome::Saved);
    // The next question gets No.
    ui.answers = {Msg::AnswerNo};
    EXPECT_EQ(saveQuery(queries, errors, name, QStringLiteral("SELECT 1 AS Cluq")), SaveOutcome::Refused);
    EXPECT_EQ(ui.lastText(), kReplaceQueryQuestion);
    EXPECT_EQ(queries.sqlOf(name), QStringLiteral("SELECT Cluq FROM Idée"));
    ui.answers = {Msg::AnswerYes};
    EXPECT_EQ(saveQuery(queries, errors, name, QStringLiteral("SELECT 1 AS Cluq")), SaveOutcome::Replaced);
    EXPECT_EQ(queries.sqlOf(name), QStringLiteral("SELECT 1 AS Cluq"));
    // Replacing keeps one entry under the name instead of adding a second.
    EXPECT_EQ(queries.list().size(), 1);
}

} // namespace
} // namespace velarin::test
