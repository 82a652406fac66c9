// Statements prepared once on the server and run again by name: the results
// stay those of a statement sent afresh, whatever happened since (a failed
// preparation, a table changed by another program, a failed transaction).
// Selections read row by row: every row and every error comes at its turn,
// even when other statements run before the reader is done.
#include "core/storage/DbError.h"
#include "core/storage/pg/PgConnection.h"
#include "core/storage/pg/PgRowReader.h"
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

// Reads the rest of a reader's single column; "!n" for an error number.
QStringList rest(RowReader& reader)
{
    QStringList values;
    try {
        while (reader.next())
            values << reader.value(0).toString();
    } catch (const DbError& e) {
        values << QStringLiteral("!%1").arg(e.number());
    }
    return values;
}

class ServerRowsTest : public ServerStatementsTest, public ::testing::WithParamInterface<bool> {
protected:
    std::unique_ptr<PgRowReader> reader(const QString& sql)
    {
        return std::make_unique<PgRowReader>(*conn, sql, QList<FieldValue>{0}, GetParam(),
                                             [](unsigned, int) { return FieldDef{}; });
    }
    // Inside a transaction each selection is guarded: the transaction outlives its errors.
    void SetUp() override
    {
        ServerStatementsTest::SetUp();
        if (!IsSkipped() && GetParam())
            conn->exec(QStringLiteral("BEGIN; INSERT INTO t VALUES (3, 'trois')"));
    }
    void expectTransactionKept()
    {
        if (!GetParam())
            return;
        conn->exec(QStringLiteral("COMMIT"));
        EXPECT_EQ(conn->queryInt(QStringLiteral("SELECT count(*) FROM t WHERE a > $1"), {0}), 3);
    }
};

TEST_P(ServerRowsTest, ASelectionGivesItsRowsThenItsErrorEvenWhenOtherStatementsRunMeanwhile)
{
    const QString failing = QStringLiteral("SELECT 6 / (a - 2) FROM t WHERE a > $1"); // in the order of writing
    auto read = reader(failing);
    EXPECT_EQ(rest(*read), (QStringList{"-6", "!3000"}));
    // Read ahead for another statement: the error waits for the reader to reach it.
    read = reader(failing);
    ASSERT_TRUE(read->next());
    EXPECT_EQ(conn->queryText(QStringLiteral("SELECT b FROM t WHERE a = $1"), {1}), "un");
    EXPECT_EQ(rest(*read), QStringList{"!3000"});
    expectTransactionKept();
}

TEST_P(ServerRowsTest, ReadersInterleavedOrLeftBeforeTheirEndLeaveEveryRowInPlace)
{
    const QString names = QStringLiteral("SELECT b FROM t WHERE a > $1 ORDER BY a");
    auto first = reader(names);
    ASSERT_TRUE(first->next());
    EXPECT_EQ(first->value(0).toString(), "un");
    auto second = reader(names);
    ASSERT_TRUE(second->next());
    EXPECT_EQ(second->value(0).toString(), "un");
    second.reset(); // left before its end
    const QStringList others = GetParam() ? QStringList{"deux", "trois"} : QStringList{"deux"};
    EXPECT_EQ(rest(*first), others);
    EXPECT_EQ(rest(*reader(QStringLiteral("SELECT b FROM t WHERE a > $1 AND a < 0"))), QStringList{});
    auto last = reader(names);
    conn.reset(); // the connection closes under the reader: the row received stays, no other comes
    EXPECT_EQ(rest(*last), QStringList{"un"});
}

INSTANTIATE_TEST_SUITE_P(Transaction, ServerRowsTest, ::testing::Bool());

} // namespace
} // namespace velarin::test
