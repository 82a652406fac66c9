// A whole base moved from a file to a server and back, and a copy that cannot
// be whole leaving nothing where it was going.
#include "EngineFixture.h"

#include "core/storage/BaseCopy.h"
#include "core/storage/BaseSchema.h"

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
        if (!server)
            GTEST_SKIP() << "VELARIN_TEST_PG absent : pas de serveur de bases d'essai";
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

    // Every row of a table, in the order of its first field.
    static QStringList rows(Database& db, const QString& table)
    {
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
    const CopyReport there = BaseCopy::copy(*engine, file(), server->connect());
    ASSERT_EQ(there.tables.size(), 6);
    EXPECT_EQ(there.queries, 1);
    BaseCopy::copy(*engine, server->connect(), file("RETOUR.MDB"));

    auto original = engine->openDatabase(file(), {});
    auto back = engine->openDatabase(file("RETOUR.MDB"), {});
    for (const QString& table : {QStringLiteral("Idée"), QStringLiteral("Analyse"), QStringLiteral("Référence")})
        EXPECT_EQ(rows(*back, table), rows(*original, table)) << table.toStdString();
    EXPECT_EQ(rows(*back, QStringLiteral("Idée")).size(), 3);
    EXPECT_EQ(back->tableDef(QStringLiteral("Idée")).indexes.size(),
              original->tableDef(QStringLiteral("Idée")).indexes.size());
    const QueryDef query = back->queryDef(QStringLiteral("SELÉté"));
    EXPECT_EQ(back->openSnapshot(query.sql)->recordCount(), 2);
}

TEST_F(BaseCopyTest, ACopyThatCannotBeWholeLeavesNothingAndABaseInPlaceIsKept)
{
    {
        // A row that the file kept against its own rule (written by another program).
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file().toUtf8().constData(), &raw), SQLITE_OK);
        sqlite3_exec(raw, "PRAGMA ignore_check_constraints = ON; UPDATE \"Analyse\" SET Clef = '"
                          "une clef bien plus longue que ses vingt-quatre lettres' WHERE Cluq = '3C'",
                     nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    EXPECT_THROW(BaseCopy::copy(*engine, file(), server->connect()), DbError);
    EXPECT_THROW(BaseCopy::copy(*engine, file(), file("COPIE.MDB")), DbError);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"IDEES.MDB"});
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
    kept.reset();
    EXPECT_THROW(BaseCopy::copy(*engine, file(), server->connect()), DbError);
    auto again = engine->openDatabase(server->connect(), {false, false, server->connect()});
    EXPECT_EQ(rows(*again, QStringLiteral("Analyse")), QStringList{"GARDÉE|1A"});
}

} // namespace
} // namespace velarin::test
