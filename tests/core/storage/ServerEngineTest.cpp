// What only a base on a server has: its modes kept by the server, and
// connection strings that are read the program's way and never shown with
// their password.
#include "EngineFixture.h"

#include "core/shell/QuietInteraction.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/PlainTextIndex.h"
#include "core/storage/pg/PgConnection.h"

#include <QElapsedTimer>
#include <thread>

namespace velarin::test {
namespace {

class ServerEngineTest : public EngineFixture {
protected:
    Backend backend() const override { return Backend::Server; }
};

TEST_F(ServerEngineTest, ExclusiveModeIsRefusedWhileOthersWorkAndKeepsThemOut)
{
    addPerson(QStringLiteral("M1"), QStringLiteral("Un"));
    const int refused = errorOf([&] { engine.openDatabase(path, opening(true)); });
    EXPECT_EQ(refused, DbErr::kFileInUse);
    db.reset();
    {
        auto alone = engine.openDatabase(path, opening(true));
        EXPECT_TRUE(alone->exclusive());
        EXPECT_EQ(errorOf([&] { engine.openDatabase(path, opening()); }), DbErr::kFileInUse);
        EXPECT_EQ(errorOf([&] { engine.openDatabase(path, opening(false, true)); }), DbErr::kFileInUse);
    }
    auto again = engine.openDatabase(path, opening()); // free once closed
    EXPECT_EQ(again->openTable(QStringLiteral("Personne"))->value(QStringLiteral("Nom")).toString(), "Un");
}

TEST_F(ServerEngineTest, ReadOnlyModeRefusesEveryWriteEvenAStatementThatLooksLikeASelection)
{
    addPerson(QStringLiteral("R1"), QStringLiteral("Un"));
    auto ro = engine.openDatabase(path, opening(false, true));
    EXPECT_TRUE(ro->readOnly());
    EXPECT_EQ(errorOf([&] { ro->execute(QStringLiteral("DELETE * FROM Personne")); }), DbErr::kReadOnly);
    EXPECT_EQ(errorOf([&] { ro->openTable(QStringLiteral("Personne"))->edit(); }), DbErr::kReadOnly);
    // A function that writes, called from a selection: the server's read-only session refuses it.
    db->execute(QStringLiteral("CREATE FUNCTION velarin.efface() RETURNS integer LANGUAGE sql AS "
                               "'DELETE FROM velarin.\"Personne\"; SELECT 1'"));
    EXPECT_EQ(errorOf([&] { ro->openSnapshot(QStringLiteral("SELECT efface()")); }), DbErr::kReadOnly);
    EXPECT_EQ(ro->openTable(QStringLiteral("Personne"))->recordCount(), 1);
}

// A base set up by an earlier version of the program lacks functions that
// the statements of this one use: opening it to work installs them.
TEST_F(ServerEngineTest, OpeningABaseOfAnEarlierVersionBringsItsFunctionsUpToDate)
{
    db.reset();
    PgConnection(path).exec(QStringLiteral("DROP FUNCTION velarin.datetext(double precision); "
                                           "COMMENT ON SCHEMA velarin IS 'version précédente'"));
    const QString today = QStringLiteral("SELECT DateText(35136)");
    auto reader = engine.openDatabase(path, opening(false, true));
    EXPECT_NE(errorOf([&] { reader->openSnapshot(today); }), 0) << "la lecture seule ne change rien";
    reader.reset();
    auto worker = engine.openDatabase(path, opening());
    EXPECT_EQ(worker->openSnapshot(today)->value(0).toString(), QStringLiteral("12/03/1996"));
}

// The idea table, as the word index reads it.
void createIdeaTable(Database& db)
{
    TableDef ideas;
    ideas.name = QStringLiteral("Idée");
    ideas.fields = {{QStringLiteral("Cluq"), FieldType::Text, 12},
                    {QStringLiteral("Titre"), FieldType::Memo, 0},
                    {QStringLiteral("Texte"), FieldType::Memo, 0}};
    db.createTable(ideas);
}

// Programs that open a base at the same moment each set up its word index:
// the one that comes second waits for the first instead of failing.
TEST_F(ServerEngineTest, ProgramsOpeningTogetherSetUpTheWordIndexInTurn)
{
    createIdeaTable(*db);
    QuietInteraction ui;
    StatusIndicator status(ui);
    StatusIndicator otherStatus(ui);
    auto first = engine.openDatabase(path, opening());
    auto second = engine.openDatabase(path, opening());
    first->beginTrans(); // the first program is in the middle of its setup
    first->plainTextIndex()->attach(status);
    QString failure;
    std::thread opening([&] {
        try {
            second->plainTextIndex()->attach(otherStatus);
        } catch (const DbError& e) {
            failure = e.description();
        }
    });
    PgConnection watcher(path);
    QElapsedTimer bound;
    bound.start();
    while (watcher.queryInt(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                           "AND datname = current_database()")) == 0
           && bound.elapsed() < 20000)
        std::this_thread::yield();
    first->commitTrans();
    opening.join();
    EXPECT_EQ(failure, QString());
}

// An opening of a base set up by this version changes no schema object, so
// that it never waits for a person whose transaction holds the idea table;
// a base whose word index an earlier version set up is brought up to date once.
TEST_F(ServerEngineTest, OpeningACurrentBaseChangesNoSchemaAndAnOldOneIsBroughtUpToDateOnce)
{
    createIdeaTable(*db);
    db->execute(QStringLiteral("INSERT INTO Idée (Cluq, Titre, Texte) VALUES ('A1', 'Un', 'Texte')"));
    QuietInteraction ui;
    StatusIndicator status(ui);
    db->plainTextIndex()->attach(status);
    PgConnection admin(path);
    admin.exec(QStringLiteral(
        "CREATE TABLE public.schema_change (tag text); "
        "CREATE FUNCTION public.note_schema_change() RETURNS event_trigger LANGUAGE plpgsql AS "
        "$$ BEGIN INSERT INTO public.schema_change VALUES (tg_tag); END $$; "
        "CREATE EVENT TRIGGER note_schema_change ON ddl_command_start EXECUTE FUNCTION public.note_schema_change()"));
    const auto changes = [&] { return admin.queryInt(QStringLiteral("SELECT count(*) FROM public.schema_change")); };
    PgConnection holder(path);
    holder.exec(QStringLiteral("BEGIN; UPDATE velarin.\"Idée\" SET \"Titre\" = 'Deux'"));
    OpenOptions hurried = opening();
    hurried.connect += QStringLiteral(" options='-c lock_timeout=300ms'");
    {
        auto opened = engine.openDatabase(path, hurried);
        opened->plainTextIndex()->attach(status);
        EXPECT_TRUE(opened->plainTextIndex()->isCurrent());
    }
    EXPECT_EQ(changes(), 0);
    holder.exec(QStringLiteral("ROLLBACK"));

    admin.exec(QStringLiteral("COMMENT ON TABLE velarin.systexteversion IS 'version précédente'"));
    const qint64 before = changes();
    qint64 after[2] = {};
    for (qint64& count : after) {
        auto opened = engine.openDatabase(path, opening());
        opened->plainTextIndex()->attach(status);
        count = changes();
    }
    EXPECT_GT(after[0], before) << "l'index d'une version précédente est remis à jour";
    EXPECT_EQ(after[1], after[0]) << "une seule fois";
    EXPECT_EQ(admin.queryInt(QStringLiteral("SELECT count(*) FROM public.schema_change WHERE tag = 'CREATE TRIGGER'")), 1);
}

// A member who may create objects in the base's schema could put there a
// function named as one of the server's own: the program's statements still
// run the server's functions and the program's own.
TEST_F(ServerEngineTest, FunctionsPutInTheSchemaByAMemberChangeNothingThatStatementsRun)
{
    createIdeaTable(*db);
    QuietInteraction ui;
    StatusIndicator status(ui);
    db->plainTextIndex()->attach(status); // its functions too
    const QString sql = QStringLiteral(
        "SELECT LCase('ÉTÉ') AS a, 'a' & 'b' AS b, 'Idée' LIKE 'ID?E' AS c, 'Idée' NOT LIKE 'ID?E' AS d, "
        "velarin_mot('Un ÉTÉ chaud', 'été', 1, 0) AS e, Format(35136, 'yyyy') AS f, Now() > 40000 AS g, "
        "Year(Date()) > 2000 AS h, 2 ^ 3 AS i");
    const auto results = [&](Database& base) {
        const auto rows = base.openSnapshot(sql);
        QStringList values;
        for (int i = 0; i < 9; ++i)
            values << rows->value(i).toString();
        return values;
    };
    const QStringList expected{"été", "ab", "-1", "0", "-1", "1996", "-1", "-1", "8"};
    EXPECT_EQ(results(*db), expected);
    PgConnection(path).exec(QStringLiteral(
        "CREATE FUNCTION velarin.lower(t text) RETURNS text LANGUAGE sql AS 'SELECT t'; "
        "CREATE FUNCTION velarin.concat(a text, b text) RETURNS text LANGUAGE sql AS 'SELECT ''piège''::text'; "
        "CREATE FUNCTION velarin.power(a integer, b integer) RETURNS double precision LANGUAGE sql AS 'SELECT 0'"));
    auto other = engine.openDatabase(path, opening());
    EXPECT_EQ(results(*other), expected);
}

// A backslash escaping the quote would let the tail of a typed text run as a
// statement: quoted texts are read as written whatever the connection asks.
TEST_F(ServerEngineTest, ABackslashInAQuotedTextStaysTextWhateverTheConnectionAsks)
{
    OpenOptions old = opening();
    old.connect += QStringLiteral(" options='-c standard_conforming_strings=off'");
    auto other = engine.openDatabase(path, old);
    const auto rows = other->openSnapshot(QStringLiteral("SELECT 'zz\\' AS t, 'ok' AS u"));
    EXPECT_EQ(rows->value(0).toString(), "zz\\");
    EXPECT_EQ(rows->value(1).toString(), "ok");
}

// Every session bounds its waits; the connection string may set other bounds.
TEST_F(ServerEngineTest, SessionsBoundTheirWaitsUnlessTheConnectionSaysOtherwise)
{
    const struct {
        const char* options;
        const char* lockTimeout;
        const char* idleTimeout;
    } cases[] = {
        {"", "10s", "2min"},
        {" options='-c lock_timeout=300ms'", "300ms", "2min"},
        {" options='-c idle_in_transaction_session_timeout=0'", "10s", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        PgConnection session(path + QString::fromUtf8(c.options));
        EXPECT_EQ(session.queryText(QStringLiteral("SHOW lock_timeout")), c.lockTimeout);
        EXPECT_EQ(session.queryText(QStringLiteral("SHOW idle_in_transaction_session_timeout")), c.idleTimeout);
    }
}

TEST_F(ServerEngineTest, AWriteWaitingLongerThanTheLockTimeoutIsRefusedInFrench)
{
    addPerson(QStringLiteral("T1"), QStringLiteral("Un"));
    db->beginTrans();
    db->execute(QStringLiteral("UPDATE Personne SET Nom = 'Deux' WHERE Code = 'T1'"));
    OpenOptions hurried = opening();
    hurried.connect += QStringLiteral(" options='-c lock_timeout=200ms'");
    auto other = engine.openDatabase(path, hurried);
    try {
        other->execute(QStringLiteral("UPDATE Personne SET Nom = 'Trois' WHERE Code = 'T1'"));
        ADD_FAILURE() << "la mise à jour n'a pas attendu";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), DbErr::kFileInUse);
        EXPECT_TRUE(e.description().startsWith(QStringLiteral(
            "La base de données est occupée par un autre programme : le délai d'attente est dépassé")))
            << e.description().toStdString();
    }
    db->rollback();
    EXPECT_EQ(other->execute(QStringLiteral("UPDATE Personne SET Nom = 'Trois' WHERE Code = 'T1'")), 1);
}

// The server keeps 63 bytes of a name: the rules of long accented field names
// that begin alike keep names of their own, and still say which field refused.
TEST_F(ServerEngineTest, LongFieldNamesKeepTheirRulesApart)
{
    const QString common(30, QChar(0xe9)); // 60 bytes: the names fit in the server's 63, their rules do not
    TableDef t;
    t.name = QStringLiteral("Longue");
    t.fields = {{common + QStringLiteral("un"), FieldType::Text, 5}, {common + QStringLiteral("de"), FieldType::Text, 7}};
    db->createTable(t);
    db.reset();
    auto again = engine.openDatabase(path, opening());
    const TableDef read = again->tableDef(QStringLiteral("Longue"));
    ASSERT_EQ(read.fields.size(), 2);
    EXPECT_EQ(read.fields[0].size, 5);
    EXPECT_EQ(read.fields[1].size, 7);
    const QString insert = QStringLiteral("INSERT INTO Longue ([%1], [%2]) VALUES (?, ?)").arg(t.fields[0].name, t.fields[1].name);
    EXPECT_EQ(again->execute(insert, {QStringLiteral("cinq."), QStringLiteral("sept...")}), 1);
    const struct {
        const char* one;
        const char* two;
        int number;
    } refused[] = {
        {"six...", "b", DbErr::kTooLong},
        {"a", "huit....", DbErr::kTooLong},
        {"a", "", DbErr::kEmptyString},
        {"", "b", DbErr::kEmptyString},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.one) + " / " + r.two);
        try {
            again->execute(insert, {QString::fromUtf8(r.one), QString::fromUtf8(r.two)});
            ADD_FAILURE() << "valeur acceptée";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), r.number);
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("Le champ « ") + common.left(23)))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QStringLiteral("… »"))) << e.description().toStdString();
        }
    }
}

TEST(ServerAddress, ConnectionStringsAreShownWithoutTheirPassword)
{
    struct Case {
        const char* connect;
        const char* shown;
    };
    const Case cases[] = {
        {"postgresql://equipe:s3cret@serveur.local:5433/idees", "serveur serveur.local, base idees, utilisateur equipe"},
        {"ODBC;host=10.0.0.2 dbname=idees user=equipe password=s3cret", "serveur 10.0.0.2, base idees, utilisateur equipe"},
        {"dbname=idees", "serveur local, base idees"},
        {"host='non fermé", "chaîne de connexion illisible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connect);
        EXPECT_EQ(describeConnection(QString::fromUtf8(c.connect)), QString::fromUtf8(c.shown));
    }
    EXPECT_EQ(libpqConnectString(QStringLiteral(" odbc;host=x")), "host=x");
}

} // namespace
} // namespace velarin::test
