#include "EngineFixture.h"

#include "core/storage/sqlite/SqliteFiles.h"
#include "core/storage/TransactionGuard.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <sqlite3.h>
#include <stdexcept>

namespace velarin::test {
namespace {

using DatabaseTest = EngineFixture;
using DatabaseOnBothTest = BackendTest;

qint64 count(Database& db, const QString& sql)
{
    auto s = db.openSnapshot(sql);
    return s->value(0).toInt();
}

// The -wal and -shm found beside a base file.
QStringList companions(const QString& path)
{
    QStringList found;
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFile::exists(path + suffix))
            found << suffix;
    return found;
}

TEST_P(DatabaseOnBothTest, NestedTransactionsRollBackToTheirBegin)
{
    addPerson(QStringLiteral("T0"), QStringLiteral("Avant"));
    db->beginTrans();
    addPerson(QStringLiteral("T1"), QStringLiteral("Externe"));
    db->beginTrans();
    addPerson(QStringLiteral("T2"), QStringLiteral("Interne"));
    db->execute(QStringLiteral("UPDATE Personne SET Nom = 'Modifié' WHERE Code = 'T0'"));
    db->rollback(); // the inner level only
    EXPECT_EQ(db->transactionDepth(), 1);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT Count(*) FROM Personne")), 2);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT Count(*) FROM Personne WHERE Nom = 'Avant'")), 1);
    db->rollback();
    EXPECT_EQ(count(*db, QStringLiteral("SELECT Count(*) FROM Personne")), 1);

    db->beginTrans();
    addPerson(QStringLiteral("T3"), QStringLiteral("Gardé"));
    db->commitTrans();
    EXPECT_EQ(count(*db, QStringLiteral("SELECT Count(*) FROM Personne")), 2);
    EXPECT_EQ(errorOf([&] { db->commitTrans(); }), DbErr::kNoTransaction);
}

TEST_P(DatabaseOnBothTest, AGuardedTransactionIsRolledBackUnlessCommittedWhateverIsThrown)
{
    EXPECT_THROW(
        {
            TransactionGuard transaction(*db);
            addPerson(QStringLiteral("T1"), QStringLiteral("Perdu"));
            throw std::runtime_error("autre erreur");
        },
        std::runtime_error);
    {
        TransactionGuard transaction(*db);
        addPerson(QStringLiteral("T2"), QStringLiteral("Oublié")); // no commit
    }
    {
        TransactionGuard transaction(*db);
        addPerson(QStringLiteral("T3"), QStringLiteral("Gardé"));
        transaction.commit();
    }
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT Count(*) FROM Personne")), 1);
    // A closed base: the end of the scope throws nothing.
    EXPECT_NO_THROW({
        TransactionGuard transaction(*db);
        db->close();
    });
}

TEST_P(DatabaseOnBothTest, SchemaListsTablesQueriesFieldsAndIndexes)
{
    EXPECT_EQ(errorOf([&] { db->createTable({QStringLiteral("PERSONNE"), {{QStringLiteral("X"), FieldType::Long, 0}}, {}}); }),
              DbErr::kObjectExists);
    db->addField(QStringLiteral("personne"), {QStringLiteral("Couleur"), FieldType::Long, 0});
    EXPECT_EQ(errorOf([&] { db->addField(QStringLiteral("Personne"), {QStringLiteral("couleur"), FieldType::Long, 0}); }),
              DbErr::kObjectExists);
    db->createIndex(QStringLiteral("Personne"), {QStringLiteral("Par âge"), {QStringLiteral("Age")}, false, false});

    const TableDef t = db->tableDef(QStringLiteral("PERSONNE"));
    EXPECT_EQ(t.name, "Personne");
    ASSERT_EQ(t.fields.size(), 6);
    EXPECT_EQ(t.fields[5].name, "Couleur");
    EXPECT_EQ(t.fields[5].type, FieldType::Long);
    ASSERT_EQ(t.indexes.size(), 3);
    EXPECT_EQ(t.indexes[0].name, "Nom");
    EXPECT_FALSE(t.indexes[0].unique);
    EXPECT_EQ(t.indexes[1].name, "SYSCode");
    EXPECT_TRUE(t.indexes[1].unique);
    EXPECT_TRUE(t.indexes[1].primary);
    EXPECT_EQ(t.indexes[2].name, "Par âge");
    EXPECT_EQ(t.indexes[2].fields, QStringList{"Age"});

    db->createQueryDef(QStringLiteral("SELPar nom"),
                       QStringLiteral("PARAMETERS [Nom cherché] Text, Mini Long; SELECT Code FROM Personne "
                                      "WHERE Nom = [Nom cherché] AND Age >= Mini;"));
    EXPECT_EQ(errorOf([&] { db->createQueryDef(QStringLiteral("selpar NOM"), QStringLiteral("SELECT 1")); }),
              DbErr::kObjectExists);
    const QueryDef q = db->queryDef(QStringLiteral("SELPAR NOM"));
    ASSERT_EQ(q.parameters.size(), 2);
    EXPECT_EQ(q.parameters[0].name, "Nom cherché");
    EXPECT_EQ(q.parameters[0].type, "Text");
    EXPECT_EQ(q.parameters[1].name, "Mini");
    addPerson(QStringLiteral("Q1"), QStringLiteral("Roux"), 50);
    addPerson(QStringLiteral("Q2"), QStringLiteral("Roux"), 20);
    auto s = db->openSnapshot(q.sql, {QStringLiteral("roux"), 30});
    ASSERT_EQ(s->recordCount(), 1);
    EXPECT_EQ(s->value(0).toString(), "Q1");

    bool sawTable = false;
    bool sawQuery = false;
    bool sawSystem = false;
    for (const TableEntry& e : db->tableList()) {
        sawTable |= e.name == "Personne" && e.type == TableEntry::Table;
        sawQuery |= e.name == "SELPar nom" && e.type == TableEntry::Query;
        sawSystem |= e.name.startsWith("MSys", Qt::CaseInsensitive) && e.attributes == TableEntry::kSystemObject;
    }
    EXPECT_TRUE(sawTable && sawQuery && sawSystem);
    db->deleteQueryDef(QStringLiteral("SELPar nom"));
    EXPECT_EQ(errorOf([&] { db->queryDef(QStringLiteral("SELPar nom")); }), DbErr::kObjectNotFound);
}

TEST_P(DatabaseOnBothTest, SnapshotsAreCopiesThatFilterSortAndClone)
{
    addPerson(QStringLiteral("S1"), QStringLiteral("Carré"), 10);
    addPerson(QStringLiteral("S2"), QStringLiteral("Abel"), 30);
    addPerson(QStringLiteral("S3"), QStringLiteral("Bon"), 20);
    auto s = db->openSnapshot(QStringLiteral("SELECT Nom, Age FROM Personne"));
    db->execute(QStringLiteral("DELETE * FROM Personne"));
    EXPECT_EQ(s->recordCount(), 3); // taken when opened
    addPerson(QStringLiteral("S1"), QStringLiteral("Carré"), 10);
    addPerson(QStringLiteral("S2"), QStringLiteral("Abel"), 30);
    addPerson(QStringLiteral("S3"), QStringLiteral("Bon"), 20);
    auto sorted = s->sorted(QStringLiteral("Nom"));
    QStringList names;
    for (; !sorted->eof(); sorted->moveNext())
        names << sorted->value(QStringLiteral("nom")).toString();
    EXPECT_EQ(names, (QStringList{"Abel", "Bon", "Carré"}));
    auto filtered = s->filtered(QStringLiteral("Age > 15"));
    EXPECT_EQ(filtered->recordCount(), 2);
    s->moveLast();
    auto copy = s->clone();
    EXPECT_EQ(copy->absolutePosition(), 1);
    EXPECT_EQ(s->absolutePosition(), 3);
    EXPECT_EQ(s->fieldDef(0).type, FieldType::Text);
    EXPECT_EQ(s->fieldDef(1).type, FieldType::Integer);
    EXPECT_EQ(errorOf([&] { db->openSnapshot(QStringLiteral("SELECT FROM WHERE")); }), DbErr::kSqlSyntax);
}

TEST_F(DatabaseTest, OpenModesAndFileErrors)
{
    addPerson(QStringLiteral("M1"), QStringLiteral("Un"));
    db.reset();
    EXPECT_EQ(errorOf([&] { engine.createDatabase(path, {}); }), DbErr::kDatabaseExists);
    EXPECT_EQ(errorOf([&] { engine.openDatabase(dir.filePath("ABSENT.MDB"), {}); }), DbErr::kFileNotFound);
    EXPECT_EQ(errorOf([&] { engine.openDatabase(path, {false, false, QStringLiteral("ODBC;DSN=x")}); }),
              DbErr::kConnectFailed);

    {
        auto ro = engine.openDatabase(path, {false, true, {}});
        EXPECT_TRUE(ro->readOnly());
        EXPECT_EQ(errorOf([&] { ro->execute(QStringLiteral("DELETE * FROM Personne")); }), DbErr::kReadOnly);
        auto c = ro->openTable(QStringLiteral("Personne"));
        EXPECT_EQ(errorOf([&] { c->edit(); }), DbErr::kReadOnly);
        EXPECT_EQ(c->value(QStringLiteral("Nom")).toString(), "Un");
    }
    {
        auto mine = engine.openDatabase(path, {true, false, {}});
        EXPECT_EQ(errorOf([&] { engine.openDatabase(path, {false, false, {}}); }), DbErr::kFileInUse);
    }
    auto again = engine.openDatabase(path, {false, false, {}}); // free once closed

    QFile foreign(dir.filePath("AUTRE.MDB"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write(QByteArray(8192, 'x'));
    foreign.close();
    EXPECT_EQ(errorOf([&] { engine.openDatabase(foreign.fileName(), {}); }), DbErr::kDamagedBase);
}

TEST_F(DatabaseTest, ReadingOnlyLeavesNoLogBesideTheBase)
{
    addPerson(QStringLiteral("M1"), QStringLiteral("Un"));
    db.reset();
    ASSERT_EQ(companions(path), QStringList());
    {
        auto ro = engine.openDatabase(path, {false, true, {}});
        EXPECT_EQ(ro->openTable(QStringLiteral("Personne"))->value(QStringLiteral("Nom")).toString(), "Un");
    }
    EXPECT_EQ(companions(path), QStringList());
    EXPECT_TRUE(engine.checkDatabase(path));
    EXPECT_EQ(companions(path), QStringList());

    // The log of a program that still has the base open is left to it.
    db = engine.openDatabase(path, {});
    {
        auto ro = engine.openDatabase(path, {false, true, {}});
        EXPECT_EQ(count(*ro, QStringLiteral("SELECT Count(*) FROM Personne")), 1);
    }
    EXPECT_EQ(companions(path), (QStringList{QStringLiteral("-wal"), QStringLiteral("-shm")}));
    addPerson(QStringLiteral("M2"), QStringLiteral("Deux"));
    EXPECT_EQ(count(*db, QStringLiteral("SELECT Count(*) FROM Personne")), 2);
    db.reset();
    EXPECT_EQ(companions(path), QStringList());
}

TEST_F(DatabaseTest, BaseInAFolderThatMayNotBeWrittenIsReadAsAnUnchangingFile)
{
    db.reset();
    const QString rollback = dir.filePath(QStringLiteral("JOURNAL.MDB"));
    ASSERT_TRUE(QFile::copy(path, rollback));
    sqlite3* handle = nullptr;
    const auto closing = qScopeGuard([&] { sqlite3_close_v2(handle); });
    ASSERT_EQ(sqlite3_open_v2(rollback.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(handle);
    struct Case {
        const QString& file;
        bool directoryWritable;
        bool log;
        bool unchanging;
    };
    for (const Case& c : {Case{path, false, false, true}, Case{path, true, false, false}, Case{path, false, true, false},
                          Case{rollback, false, false, false}}) {
        QFile log(c.file + QStringLiteral("-wal"));
        if (c.log) {
            ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(readsWithoutCompanions(c.file, c.directoryWritable), c.unchanging)
            << c.file.toStdString() << ' ' << c.directoryWritable << ' ' << c.log;
        log.remove();
    }

    // Characters that a URI escapes in the name of the folder.
    const QString folder = dir.filePath(QStringLiteral("Base é #1?%20"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString copy = QDir(folder).filePath(QStringLiteral("IDEES.MDB"));
    ASSERT_TRUE(QFile::copy(path, copy));
    ASSERT_EQ(sqlite3_open_v2(unchangingFileUri(copy).toUtf8().constData(), &handle,
                              SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle, "SELECT count(*) FROM Personne", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(handle);
    EXPECT_EQ(sqlite3_db_readonly(handle, "main"), 1);
    EXPECT_EQ(companions(copy), QStringList());
}

VELARIN_ON_BOTH_ENGINES(DatabaseOnBothTest);

} // namespace
} // namespace velarin::test
