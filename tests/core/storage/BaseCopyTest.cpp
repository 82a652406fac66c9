// A whole base moved from a file to a server and back, and a copy that cannot
// be whole leaving nothing where it was going.
#include "EngineFixture.h"

#include "core/storage/base/BaseCopy.h"
#include "core/storage/base/BaseSchema.h"

#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace velarin::test {
namespace {

class BaseCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = ServerBase::make();
        // Without a test server the tests are skipped rather than failed.
        if (!server)
            GTEST_SKIP() << "VELARIN_TEST_PG absent : pas de serveur de bases d'essai";
        // The base file gets every standard table, rows with a two-line text, NULL fields,
        // accented titles and fractional dates, and one saved query.
        auto db = engine->createDatabase(file(), BaseSchema::kLocale);
        for (const TableDef& t : BaseSchema::standardTables())
            db->createTable(t);
        db->execute(QStringLiteral("INSERT INTO Idée (Cluq, Titre, Texte, DteMaj, SYSStatus) VALUES "
                                   "('1A', 'Été', 'Un texte\r\nsur deux lignes', 35136.25, -1), "
                                   "('P2F', 'Provisoire', NULL, NULL, 0), ('3C', 'élan', 'x', 45000.5, 1)"));
        db->execute(QStringLiteral("INSERT INTO Analyse VALUES ('PARIS', '1A'), ('ÉTÉ', '3C')"));
        db->createQueryDef(QStringLiteral("SELÉté"), QStringLiteral("SELECT Cluq FROM Idée WHERE Titre Like 'é*'"));
    }

    QString file(const char* name = "IDEES.MDB") const { return dir.filePath(QString::fromUtf8(name)); }

    // Writes into the base file as another program may, past the file's own rules.
    void writeRaw(const char* sql) const
    {
        // Opens the file through sqlite3 directly, not through the engine, so the engine's checks
        // do not apply to what is written; ASSERT_EQ here only leaves the helper.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file().toUtf8().constData(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }

    // Every row of a table, in the order of its first field.
    static QStringList rows(Database& db, const QString& table)
    {
        // Ordered by the first two fields, so the lists of two bases compare row for row.
        auto s = db.openSnapshot(QStringLiteral("SELECT * FROM [%1] ORDER BY 1, 2").arg(table));
        QStringList all;
        for (; !s->eof(); s->moveNext()) {
            QStringList fields;
            for (int i = 0; i < s->fieldCount(); ++i)
                fields << (s->value(i).isNull() ? QStringLiteral("<null>") : s->value(i).variant().toString());
            all << fields.join(QLatin1Char('|'));
        }
        return all;
    }

    std::unique_ptr<ServerBase> server;
    QTemporaryDir dir;
    std::unique_ptr<Engine> engine = makeEngine();
};

TEST_F(BaseCopyTest, AFileGoesToAServerAndBackWithEveryRowDateAndQuery)
{
    // The six standard tables and the one saved query go to the server.
    const CopyReport there = BaseCopy::copy(*engine, file(), server->connect());
    ASSERT_EQ(there.tables.size(), 6);
    EXPECT_EQ(there.queries, 1);
    // Then back from the server into a new file, to compare with the original.
    BaseCopy::copy(*engine, server->connect(), file("RETOUR.MDB"));

    auto original = engine->openDatabase(file(), {});
    auto back = engine->openDatabase(file("RETOUR.MDB"), {});
    for (const QString& table : {QStringLiteral("Idée"), QStringLiteral("Analyse"), QStringLiteral("Référence")})
        EXPECT_EQ(rows(*back, table), rows(*original, table)) << table.toStdString();
    EXPECT_EQ(rows(*back, QStringLiteral("Idée")).size(), 3);
    // Idée must have as many indexes after the round trip as before.
    EXPECT_EQ(back->tableDef(QStringLiteral("Idée")).indexes.size(),
              original->tableDef(QStringLiteral("Idée")).indexes.size());
    const QueryDef query = back->queryDef(QStringLiteral("SELÉté"));
    // Like 'é*' finds two of the three titles, Été and élan, so after the round trip the pattern
    // still ignores case.
    EXPECT_EQ(back->openSnapshot(query.sql)->recordCount(), 2);
}

TEST_F(BaseCopyTest, ACopyThatCannotBeWholeLeavesNothingAndABaseInPlaceIsKept)
{
    // A row that the file kept against its own rule (written by another program).
    writeRaw("PRAGMA ignore_check_constraints = ON; UPDATE \"Analyse\" SET Clef = '"
             "une clef bien plus longue que ses vingt-quatre lettres' WHERE Cluq = '3C'");
    // The overlong key makes the copy fail both to the server and to another file.
    EXPECT_THROW(BaseCopy::copy(*engine, file(), server->connect()), DbError);
    EXPECT_THROW(BaseCopy::copy(*engine, file(), file("COPIE.MDB")), DbError);
    // Only the source file remains: the failed file copy left nothing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"IDEES.MDB"});
    // Stays 0 if the open succeeds, so the check below then fails.
    int number = 0;
    try {
        engine->openDatabase(server->connect(), {false, false, server->connect()});
    } catch (const DbError& e) {
        number = e.number();
    }
    EXPECT_EQ(number, DbErr::kFileNotFound); // no schema left on the server

    // A database that holds a base is refused, and its base kept whole.
    auto kept = engine->createDatabase(server->connect(), BaseSchema::kLocale);
    kept->createTable(BaseSchema::standardTables().first());
    kept->execute(QStringLiteral("INSERT INTO Analyse VALUES ('GARDÉE', '1A')"));
    // Closes that connection before the copy.
    kept.reset();
    EXPECT_THROW(BaseCopy::copy(*engine, file(), server->connect()), DbError);
    auto again = engine->openDatabase(server->connect(), {false, false, server->connect()});
    // The refused copy left the base's one row as it was.
    EXPECT_EQ(rows(*again, QStringLiteral("Analyse")), QStringList{"GARDÉE|1A"});
}

// Values that the file holds and the server would refuse, round or cut are
// named, row and field, and nothing is copied.
TEST_F(BaseCopyTest, ValuesTheServerWouldNotKeepExactlyAreReportedAndNothingIsWritten)
{
    {
        auto db = engine->openDatabase(file(), {});
        TableDef t;
        t.name = QStringLiteral("Mesure");
        // A single-precision field, where 1234567.891 cannot be kept exactly.
        t.fields = {{QStringLiteral("Code"), FieldType::Text, 4}, {QStringLiteral("Durée"), FieldType::Single, 0}};
        db->createTable(t);
        db->execute(QStringLiteral("INSERT INTO Mesure VALUES ('a', 0.1), ('b', 1234567.891), ('c', 0.5)"));
    }
    // Values past the Idée fields' ranges and a nul character in a title, written past the file's
    // checks.
    writeRaw("PRAGMA ignore_check_constraints = ON; UPDATE \"Idée\" SET Protection = 40000, SYSColor = 5000000000 WHERE Cluq = '1A'; "
             "UPDATE \"Idée\" SET Titre = 'av' || char(0) || 'ant' WHERE Cluq = '3C'");
    QString report;
    try {
        BaseCopy::copy(*engine, file(), server->connect());
    } catch (const DbError& e) {
        // The first copy fails with a type mismatch whose description names each field and value.
        EXPECT_EQ(e.number(), DbErr::kTypeMismatch);
        report = e.description();
    }
    for (const char* line : {"« Protection » : la valeur 40000 n'est pas un entier de -32768 à 32767",
                             "« SYSColor » : la valeur 5000000000 n'est pas un entier long",
                             "« Titre » : la valeur av\xef\xbf\xbd" "ant contient un caractère nul"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(line))) << report.toStdString();
    // Stays 0 if the open succeeds, so the check below then fails.
    int number = 0;
    try {
        engine->openDatabase(server->connect(), {false, false, server->connect()});
    } catch (const DbError& e) {
        number = e.number();
    }
    EXPECT_EQ(number, DbErr::kFileNotFound);

    // Puts valid values back in Idée, so only the Mesure value is left to report.
    writeRaw("UPDATE \"Idée\" SET Protection = 1, SYSColor = 1, Titre = 'Été'");
    report.clear();
    try {
        BaseCopy::copy(*engine, file(), server->connect());
    } catch (const DbError& e) {
        report = e.description();
    }
    // The report counts one value of Mesure and names row 2 and the Durée field.
    EXPECT_TRUE(report.startsWith(QStringLiteral("1 valeur(s) de « Mesure » ne peuvent être copiées exactement")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("ligne 2, champ « Durée » : la valeur 1234567.891 serait arrondie "
                                               "en simple précision")))
        << report.toStdString();
}

// Two copies into one database: the one that comes while the other builds
// the base is refused, and what the other wrote stays.
TEST_F(BaseCopyTest, ACopyIntoADatabaseWhereAnotherBaseIsBeingBuiltIsRefusedAndTakesNothingAway)
{
    // A database created with no table yet stands for a base being built.
    auto building = engine->createDatabase(server->connect(), BaseSchema::kLocale); // no table yet
    int number = 0;
    try {
        BaseCopy::copy(*engine, file(), server->connect());
    } catch (const DbError& e) {
        number = e.number();
    }
    // The second copy is refused as the file being in use.
    EXPECT_EQ(number, DbErr::kFileInUse);
    building->createTable(BaseSchema::standardTables().first());
    building->execute(QStringLiteral("INSERT INTO Analyse VALUES ('PREMIÈRE', '1A')"));
    // Closing building ends its work; the row it wrote must still be there.
    building.reset();
    auto first = engine->openDatabase(server->connect(), {false, false, server->connect()});
    EXPECT_EQ(rows(*first, QStringLiteral("Analyse")), QStringList{"PREMIÈRE|1A"});
}

} // namespace
} // namespace velarin::test
