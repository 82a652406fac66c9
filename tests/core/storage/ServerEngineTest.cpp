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

// Programs that open a base at the same moment each set up its word index:
// the one that comes second waits for the first instead of failing.
TEST_F(ServerEngineTest, ProgramsOpeningTogetherSetUpTheWordIndexInTurn)
{
    TableDef ideas;
    ideas.name = QStringLiteral("Idée");
    ideas.fields = {{QStringLiteral("Cluq"), FieldType::Text, 12},
                    {QStringLiteral("Titre"), FieldType::Memo, 0},
                    {QStringLiteral("Texte"), FieldType::Memo, 0}};
    db->createTable(ideas);
    QuietInteraction ui;
    StatusIndicator status(ui);
    StatusIndicator otherStatus(ui);
    PlainTextIndex(*db).attach(status);
    auto first = engine.openDatabase(path, opening());
    auto second = engine.openDatabase(path, opening());
    first->beginTrans(); // the first program is in the middle of its setup
    PlainTextIndex(*first).attach(status);
    QString failure;
    std::thread opening([&] {
        try {
            PlainTextIndex(*second).attach(otherStatus);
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
