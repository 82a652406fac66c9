#include "core/storage/FrenchOrder.h"

#include "core/storage/Database.h"
#include "core/storage/jet/JetSqlTranslator.h"
#include "core/storage/Snapshot.h"
#include "IdeaBaseFixture.h"

#include <QRandomGenerator>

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

// A connection of ours to a table of texts indexed in SQLite's NOCASE, as base files have them.
class OurConnection {
public:
    OurConnection()
    {
        sqlite3_open(":memory:", &m_db);
        FrenchOrder::registerOn(m_db);
        sqlite3_exec(m_db, "CREATE TABLE Mot (Clef TEXT COLLATE NOCASE, Titre TEXT COLLATE NOCASE); "
                           "CREATE INDEX MotClef ON Mot (Clef)", nullptr, nullptr, nullptr);
    }
    ~OurConnection() { sqlite3_close(m_db); }

    // The first column of each row; the texts bound to ?1, ?2 ...
    QStringList rows(const QString& sql, const QStringList& values = {}) const
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return {QString::fromUtf8(sqlite3_errmsg(m_db))};
        for (int i = 0; i < values.size(); ++i)
            sqlite3_bind_text(st, i + 1, values[i].toUtf8().constData(), -1, SQLITE_TRANSIENT);
        QStringList out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, sqlite3_column_count(st) - 1)));
        sqlite3_finalize(st);
        return out;
    }

    static QString translated(const QString& jet)
    {
        static const FieldKinds fields{{QStringLiteral("clef"), FieldType::Text}, {QStringLiteral("titre"), FieldType::Text}};
        return JetSqlTranslator::translate(jet, nullptr, false, SqlDialect::Sqlite, &fields).sql;
    }

private:
    sqlite3* m_db = nullptr;
};

// A key compared with a text or a parameter is still found through the index
// of its field, accented letters or not.
TEST(FrenchOrderComparisons, EqualTextsAreFoundThroughTheIndexOfTheirField)
{
    const OurConnection c;
    for (const char* jet : {"SELECT Titre FROM Mot WHERE Clef = 'ÉTÉ'", "SELECT Titre FROM Mot WHERE Clef = 'mille'",
                            "SELECT Titre FROM Mot WHERE ? = Mot.Clef AND Titre Like 'a*'",
                            "PARAMETERS q Text; SELECT Titre FROM Mot WHERE Clef = q ORDER BY Titre",
                            "SELECT Titre FROM Mot WHERE Clef IN ('a', 'B')"}) {
        const QString sql = OurConnection::translated(QString::fromUtf8(jet));
        EXPECT_TRUE(c.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql).join(QLatin1Char(' ')).contains(
            QLatin1String("USING INDEX MotClef")))
            << sql.toStdString();
    }
}

// Texts that differ by ASCII characters, most texts of a base, are compared
// without the collator: in the same order as with it, and as the lists of the program.
TEST(FrenchOrderComparisons, OurConnectionsSortAsTheLists)
{
    const OurConnection c;
    const QString chars = QStringLiteral(" !\"#%&'()*+,-./0123456789:;<=>?@AZaz[]^_`{|}~\tEeÉéŒœ\u0301");
    QRandomGenerator random(3);
    QStringList texts;
    for (int n = 0; n < 400; ++n) {
        QString text;
        const int length = random.bounded(1, 6);
        const int alphabet = n % 2 == 0 ? chars.indexOf(QLatin1Char('E')) : static_cast<int>(chars.size());
        for (int k = 0; k < length; ++k)
            text += chars[random.bounded(alphabet)];
        texts << text;
    }
    for (const QString& t : std::as_const(texts))
        c.rows(QStringLiteral("INSERT INTO Mot (Titre) VALUES (?1)"), {t});
    FrenchOrder::sort(texts);
    EXPECT_EQ(c.rows(QStringLiteral("SELECT Titre FROM Mot ORDER BY Titre COLLATE FRANCAIS, Titre COLLATE BINARY")),
              texts);
}

VELARIN_ON_BOTH_ENGINES(FrenchOrderOnBothTest);

} // namespace
} // namespace velarin::test
