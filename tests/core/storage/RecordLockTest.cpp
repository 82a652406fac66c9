// Record locks between two programs sharing a base.
#include "ChildProcess.h"
#include "EngineFixture.h"

#include <QElapsedTimer>

namespace velarin::test {
namespace {

class RecordLockTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped())
            return;
        addPerson(QStringLiteral("L1"), QStringLiteral("Premier"));
        addPerson(QStringLiteral("L2"), QStringLiteral("Second"));
    }
};

TEST_P(RecordLockTest, RowInEditElsewhereRefusesSecondEditUntilUpdated)
{
    ChildProcess other(QStringLiteral("hold-lock"), path);
    ASSERT_EQ(other.readLine(), "locked");

    auto c = db->openTable(QStringLiteral("Personne"));
    EXPECT_EQ(errorOf([&] { c->edit(); }), DbErr::kRowLocked);
    EXPECT_EQ(errorOf([&] { c->deleteRow(); }), DbErr::kRowLocked);
    // The other program holds no transaction while its row is in edit mode.
    EXPECT_EQ(db->execute(QStringLiteral("UPDATE Personne SET Age = 3 WHERE Code = 'L2'")), 1);
    c->moveNext();
    c->edit(); // another row is free
    c->cancelUpdate();

    other.send(QStringLiteral("update"));
    ASSERT_EQ(other.readLine(), "updated");
    c->moveFirst();
    EXPECT_EQ(c->value(QStringLiteral("Nom")).toString(), "Par l'autre");
    c->edit();
    c->setValue(QStringLiteral("Nom"), QStringLiteral("Repris"));
    c->update();
    EXPECT_TRUE(other.finish());
}

TEST_P(RecordLockTest, LockOfAProgramThatDiedIsFreeAgain)
{
    ChildProcess other(QStringLiteral("hold-lock"), path);
    ASSERT_EQ(other.readLine(), "locked");
    auto c = db->openTable(QStringLiteral("Personne"));
    EXPECT_EQ(errorOf([&] { c->edit(); }), DbErr::kRowLocked);
    other.kill();
    // The server sees the connection of the dead program gone a moment later.
    QElapsedTimer bound;
    bound.start();
    int refused = DbErr::kRowLocked;
    while (refused == DbErr::kRowLocked && bound.elapsed() < 20000)
        refused = errorOf([&] { c->edit(); });
    ASSERT_EQ(refused, 0);
    c->setValue(QStringLiteral("Nom"), QStringLiteral("Après la mort"));
    c->update();
    EXPECT_EQ(c->value(QStringLiteral("Nom")).toString(), "Après la mort");
}

// On the server a lock is let go outside the transactions.  A row written
// inside a transaction keeps its lock until the transaction ends: a program
// that took it sooner would read the row as it was before and write over what
// the transaction wrote.  (A base file keeps every other writer out of a
// transaction's way until it ends.)
class ServerRecordLockTest : public RecordLockTest {
protected:
    Backend backend() const override { return Backend::Server; }
};

TEST_F(ServerRecordLockTest, RowWrittenInATransactionStaysLockedUntilTheTransactionEnds)
{
    const auto other = engine.openDatabase(path, opening());
    for (const bool commit : {true, false}) {
        auto mine = db->openTable(QStringLiteral("Personne"));
        db->beginTrans();
        mine->edit();
        mine->setValue(QStringLiteral("Nom"), commit ? QStringLiteral("Validé") : QStringLiteral("Annulé"));
        mine->update();
        auto theirs = other->openTable(QStringLiteral("Personne"));
        EXPECT_EQ(errorOf([&] { theirs->edit(); }), DbErr::kRowLocked) << commit;
        commit ? db->commitTrans() : db->rollback();
        theirs->edit();
        EXPECT_EQ(theirs->value(QStringLiteral("Nom")).toString(), "Validé");
        theirs->cancelUpdate();
    }
}

TEST_P(RecordLockTest, ExclusiveAndReadOnlyBasesTakeNoLocks)
{
    db.reset();
    auto mine = engine.openDatabase(path, opening(true));
    auto c = mine->openTable(QStringLiteral("Personne"));
    c->edit();
    c->update();
    for (const TableEntry& e : mine->tableList())
        EXPECT_NE(e.name, "MSysLocks");
}

VELARIN_ON_BOTH_ENGINES(RecordLockTest);

} // namespace
} // namespace velarin::test
