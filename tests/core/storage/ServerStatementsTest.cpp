// Statements prepared once on the server and run again by name: the results
// stay those of a statement sent afresh, whatever happened since (a failed
// preparation, a table changed by another program, a failed transaction).
#include "core/storage/DbError.h"
#include "core/storage/pg/PgConnection.h"
#include "support/ServerBase.h"

#include <gtest/gtest.h>

namespace velarin::test {
namespace {

int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

TEST(StatementCache, ThePreparedStatementLeastUsedLatelyIsClosedFirst)
{
    PgStatementCache cache;
    QByteArrayList names;
    for (int i = 0; i < PgStatementCache::kCapacity; ++i)
        names << cache.add("SELECT " + QByteArray::number(i));
    EXPECT_TRUE(cache.takeClosing().isEmpty());
    EXPECT_EQ(cache.find("SELECT 0"), names[0]); // used again: kept
    const QByteArray added = cache.add("SELECT 'nouveau'");
    EXPECT_FALSE(names.contains(added));
    EXPECT_EQ(cache.takeClosing(), QByteArrayList{names[1]});
    EXPECT_TRUE(cache.find("SELECT 1").isEmpty());
    EXPECT_EQ(cache.size(), PgStatementCache::kCapacity);
    cache.forget("SELECT 2");
    cache.drop("SELECT 3"); // never prepared on the server: nothing to close
    EXPECT_EQ(cache.takeClosing(), QByteArrayList{names[2]});
}

class ServerStatementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = ServerBase::make();
        if (!server)
            GTEST_SKIP() << "aucun serveur de bases (VELARIN_TEST_PG)";
        conn = std::make_unique<PgConnection>(server->connect());
        conn->exec(QStringLiteral("CREATE TABLE t (a integer, b text); INSERT INTO t VALUES (1, 'un'), (2, 'deux')"));
    }

    qint64 preparedOnServer() { return conn->queryInt(QStringLiteral("SELECT count(*) FROM pg_prepared_statements")); }

    std::unique_ptr<ServerBase> server;
    std::unique_ptr<PgConnection> conn;
};

TEST_F(ServerStatementsTest, AStatementIsPreparedOnceAndTheServerHoldsABoundedNumber)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(conn->queryText(QStringLiteral("SELECT b FROM t WHERE a = $1"), {2}), "deux");
    EXPECT_EQ(conn->preparedCount(), 1);
    EXPECT_EQ(preparedOnServer(), 1);
    const int many = PgStatementCache::kCapacity + 10;
    for (int i = 0; i < many; ++i)
        EXPECT_EQ(conn->queryInt(QStringLiteral("SELECT $1::int + %1").arg(i), {1}), i + 1);
    EXPECT_EQ(conn->preparedCount(), PgStatementCache::kCapacity);
    // The last ones pushed out are closed with the next preparation.
    EXPECT_LE(preparedOnServer(), PgStatementCache::kCapacity + 1);
}

TEST_F(ServerStatementsTest, AFailedPreparationGivesTheSameErrorEachTime)
{
    const QString wrong = QStringLiteral("SELECT b FROM absente WHERE a = $1");
    EXPECT_EQ(errorOf([&] { conn->exec(wrong, {1}); }), DbErr::kTableNotFoundInSql);
    EXPECT_EQ(errorOf([&] { conn->exec(wrong, {1}); }), DbErr::kTableNotFoundInSql);
    conn->exec(QStringLiteral("CREATE TABLE absente (a integer, b text); INSERT INTO absente VALUES (1, 'là')"));
    EXPECT_EQ(conn->queryText(wrong, {1}), "là");
}

TEST_F(ServerStatementsTest, AStatementRunsAfterAnotherProgramChangedItsTable)
{
    const QString all = QStringLiteral("SELECT * FROM t WHERE a = $1");
    EXPECT_EQ(conn->exec(all, {1}).columnCount(), 2);
    PgConnection other(server->connect());
    other.exec(QStringLiteral("ALTER TABLE t ADD COLUMN c integer"));
    EXPECT_EQ(conn->exec(all, {1}).columnCount(), 3);
    // Inside a transaction, the statement guarded by its savepoint is prepared afresh too.
    conn->exec(QStringLiteral("BEGIN"));
    other.exec(QStringLiteral("ALTER TABLE t ADD COLUMN d integer"));
    EXPECT_EQ(conn->execGuarded(all, {1}).columnCount(), 4);
    conn->execGuarded(QStringLiteral("INSERT INTO t (a) VALUES ($1)"), {3});
    conn->exec(QStringLiteral("COMMIT"));
    EXPECT_EQ(conn->queryInt(QStringLiteral("SELECT count(*) FROM t WHERE a > $1"), {0}), 3);
}

TEST_F(ServerStatementsTest, StatementsPreparedInATransactionOutliveItsEnd)
{
    const QString count = QStringLiteral("SELECT count(*) FROM t WHERE a >= $1");
    conn->exec(QStringLiteral("BEGIN"));
    EXPECT_EQ(conn->queryInt(count, {1}), 2);
    EXPECT_EQ(errorOf([&] { conn->exec(QStringLiteral("SELECT x FROM t WHERE a = $1"), {1}); }), DbErr::kTooFewParameters);
    EXPECT_TRUE(conn->inFailedTransaction());
    // A new statement is not prepared in the failed transaction; it is refused as before.
    EXPECT_NE(errorOf([&] { conn->exec(QStringLiteral("SELECT b FROM t WHERE a = $1"), {1}); }), 0);
    EXPECT_NE(errorOf([&] { conn->exec(count, {1}); }), 0);
    conn->exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(conn->queryInt(count, {2}), 1);
    EXPECT_EQ(conn->queryText(QStringLiteral("SELECT b FROM t WHERE a = $1"), {1}), "un");
}

} // namespace
} // namespace velarin::test
