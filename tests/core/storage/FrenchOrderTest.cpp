#include "core/storage/FrenchOrder.h"

#include "core/storage/Database.h"
#include "core/storage/Snapshot.h"
#include "IdeaBaseFixture.h"

#include <sqlite3.h>

namespace velarin::test {
namespace {

const QStringList kWords{"Zèbre", "école", "École", "eau", "Été", "etat", "Œuvre", "oeuf"};
// Accented letters next to their base letter, Œ read as OE, case ignored
// (a capital first only between texts equal but for their case).
const QStringList kFrench{"eau", "École", "école", "etat", "Été", "oeuf", "Œuvre", "Zèbre"};

class FrenchOrderTest : public IdeaBaseFixture {
protected:
    void addWords()
    {
        for (int i = 0; i < kWords.size(); ++i)
            base.database()->execute(QStringLiteral("PARAMETERS c Text, t Text; "
                                                    "INSERT INTO Idée (Cluq, Titre, Texte, Analyse) VALUES (c, t, 'Texte', 'MOT')"),
                                     {QStringLiteral("M%1").arg(i), kWords[i]});
    }
};

// Our connections to base files and to the server sort alike.
class FrenchOrderOnBothTest : public FrenchOrderTest, public ::testing::WithParamInterface<Backend> {
protected:
    Backend backend() const override { return GetParam(); }
};

TEST_P(FrenchOrderOnBothTest, ListsAndOurConnectionsSortInFrenchOrder)
{
    QStringList sorted = kWords;
    FrenchOrder::sort(sorted);
    EXPECT_EQ(sorted, kFrench);

    openStandard();
    addWords();
    const auto rows = base.database()->openSnapshot(
        QStringLiteral("SELECT Titre FROM Idée ORDER BY ") + FrenchOrder::orderTerm(QStringLiteral("Titre")));
    QStringList titles;
    for (const auto& row : rows->rows())
        titles << row[0].toString();
    EXPECT_EQ(titles, kFrench);
}

TEST_F(FrenchOrderTest, PlainSqliteOpensAndSortsTheBaseWithoutOurCollation)
{
    openStandard();
    addWords();
    base.closeIdeaBase();

    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const auto count = [handle](const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle, sql, -1, &st, nullptr) != SQLITE_OK)
            return -1;
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(st);
        return rows;
    };
    EXPECT_EQ(count("SELECT Cluq, Titre FROM \"Idée\" ORDER BY Titre"), kWords.size());
    EXPECT_EQ(count("SELECT Cluq FROM \"Idée\" WHERE Titre = 'ÉCOLE' ORDER BY Titre DESC"), 1) << "NOCASE stays";
    EXPECT_EQ(count("PRAGMA integrity_check"), 1);
    EXPECT_EQ(count("SELECT Titre FROM \"Idée\" ORDER BY Titre COLLATE FRANCAIS"), -1) << "ours only";
    sqlite3_close(handle);
}

VELARIN_ON_BOTH_ENGINES(FrenchOrderOnBothTest);

} // namespace
} // namespace velarin::test
