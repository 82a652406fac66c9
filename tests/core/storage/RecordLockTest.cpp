// Record locks between two programs sharing a base.
#include "ChildProcess.h"
#include "EngineFixture.h"

#include "core/storage/sqlite/RecordLocks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSysInfo>
#include <QThread>

namespace velarin::test {
namespace {

// Every test starts with people L1 and L2. The lock tests use the row that a freshly opened
// Personne cursor lands on and the row after it.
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
    // The child program opens the same base and answers "locked" once it holds its row in edit, so
    // every check below runs against a lock that is held.
    ChildProcess other(QStringLiteral("hold-lock"), path);
    ASSERT_EQ(other.readLine(), "locked");

    auto c = db->openTable(QStringLiteral("Personne"));
    // Both edit and deleteRow are refused with kRowLocked on the row the other program holds.
    EXPECT_EQ(errorOf([&] { c->edit(); }), DbErr::kRowLocked);
    EXPECT_EQ(errorOf([&] { c->deleteRow(); }), DbErr::kRowLocked);
    // The other program holds no transaction while its row is in edit mode.
    EXPECT_EQ(db->execute(QStringLiteral("UPDATE Personne SET Age = 3 WHERE Code = 'L2'")), 1);
    // This row is the next one, and the other program does not hold it.
    c->moveNext();
    c->edit(); // another row is free
    c->cancelUpdate();

    // "update" makes the child write its edit and so release the row; it writes Nom as "Par
    // l'autre", which moveFirst then reads back.
    other.send(QStringLiteral("update"));
    ASSERT_EQ(other.readLine(), "updated");
    c->moveFirst();
    EXPECT_EQ(c->value(QStringLiteral("Nom")).toString(), "Par l'autre");
    c->edit();
    c->setValue(QStringLiteral("Nom"), QStringLiteral("Repris"));
    c->update();
    // finish must report a normal end of the child, so a child that crashed after "updated" still
    // fails the test.
    EXPECT_TRUE(other.finish());
}

TEST_P(RecordLockTest, LockOfAProgramThatDiedIsFreeAgain)
{
    ChildProcess other(QStringLiteral("hold-lock"), path);
    ASSERT_EQ(other.readLine(), "locked");
    auto c = db->openTable(QStringLiteral("Personne"));
    EXPECT_EQ(errorOf([&] { c->edit(); }), DbErr::kRowLocked);
    // The killed child never releases its lock; it is freed only when its holder is seen as gone.
    other.kill();
    // The server sees the connection of the dead program gone a moment later.
    QElapsedTimer bound;
    bound.start();
    int refused = DbErr::kRowLocked;
    // This polls for up to 20 seconds. Each successful try leaves c in edit mode, so setValue and
    // update follow without another edit.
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
    // TEST_F on this fixture runs only on the server.
    Backend backend() const override { return Backend::Server; }
};

TEST_F(ServerRecordLockTest, RowWrittenInATransactionStaysLockedUntilTheTransactionEnds)
{
    const auto other = engine.openDatabase(path, opening());
    // The first pass writes "Validé" and commits; the second writes "Annulé" and rolls back. So
    // theirs reads "Validé" both times, and the rolled-back value is never seen.
    for (const bool commit : {true, false}) {
        auto mine = db->openTable(QStringLiteral("Personne"));
        db->beginTrans();
        mine->edit();
        mine->setValue(QStringLiteral("Nom"), commit ? QStringLiteral("Validé") : QStringLiteral("Annulé"));
        mine->update();
        auto theirs = other->openTable(QStringLiteral("Personne"));
        // theirs is a second connection; while mine's transaction is open, its edit of the same
        // row is refused.
        EXPECT_EQ(errorOf([&] { theirs->edit(); }), DbErr::kRowLocked) << commit;
        commit ? db->commitTrans() : db->rollback();
        theirs->edit();
        EXPECT_EQ(theirs->value(QStringLiteral("Nom")).toString(), "Validé");
        theirs->cancelUpdate();
    }
}

// The rows of the lock table of a base file; 0 on the server, which keeps none.
qint64 lockRows(Database& db)
{
    // When the base has no MSysLocks table, there is no row to count and the answer is 0.
    if (!db.hasTable(QStringLiteral("MSysLocks")))
        return 0;
    return db.openSnapshot(QStringLiteral("SELECT Count(*) FROM MSysLocks"))->value(0).toInt();
}

TEST_P(RecordLockTest, ExclusiveAndReadOnlyBasesTakeNoLocks)
{
    // The fixture's connection is closed first, so the only connection is the one opened with
    // opening(true).
    db.reset();
    auto mine = engine.openDatabase(path, opening(true));
    auto c = mine->openTable(QStringLiteral("Personne"));
    c->edit();
    EXPECT_EQ(lockRows(*mine), 0);
    c->update();
}

// After commit and after rollback alike, no row stays in MSysLocks and a new connection can edit
// the row.
TEST_P(RecordLockTest, LockTakenInsideATransactionIsLetGo)
{
    for (const bool commit : {true, false}) {
        db->beginTrans();
        auto c = db->openTable(QStringLiteral("Personne"));
        c->edit();
        c->setValue(QStringLiteral("Nom"), QStringLiteral("Dans une transaction"));
        c->update();
        commit ? db->commitTrans() : db->rollback();
        EXPECT_EQ(lockRows(*db), 0) << commit;
        const auto other = engine.openDatabase(path, opening());
        auto theirs = other->openTable(QStringLiteral("Personne"));
        EXPECT_EQ(errorOf([&] { theirs->edit(); }), 0) << commit;
    }
}

TEST_P(RecordLockTest, HeldLockIsWaitedForWhileItsHolderFinishes)
{
    ChildProcess other(QStringLiteral("hold-lock"), path);
    ASSERT_EQ(other.readLine(), "locked");
    // "update" is sent before this program edits, so edit should wait for the child to finish and
    // release, rather than fail with kRowLocked.
    other.send(QStringLiteral("update"));
    auto c = db->openTable(QStringLiteral("Personne"));
    EXPECT_EQ(errorOf([&] { c->edit(); }), 0);
    c->cancelUpdate();
    EXPECT_EQ(other.readLine(), "updated");
    EXPECT_TRUE(other.finish());
}

// Two cursors of one program take the same row. Cancelling one edit must not free the row while
// the other cursor still holds it.
TEST_P(RecordLockTest, RowTakenTwiceByOneProgramStaysLockedUntilTheLastRelease)
{
    auto first = db->openTable(QStringLiteral("Personne"));
    auto second = db->openTable(QStringLiteral("Personne"));
    first->edit();
    second->edit();
    second->cancelUpdate();
    const auto other = engine.openDatabase(path, opening());
    auto theirs = other->openTable(QStringLiteral("Personne"));
    // Only the file is checked while one edit is still held, since the server's session lock
    // belongs to the session, not to each cursor.
    if (backend() == Backend::File) { // the server's session lock is its own
        EXPECT_EQ(errorOf([&] { theirs->edit(); }), DbErr::kRowLocked);
    }
    first->cancelUpdate();
    EXPECT_EQ(errorOf([&] { theirs->edit(); }), 0);
}

class FileRecordLockTest : public RecordLockTest {
protected:
    Backend backend() const override { return Backend::File; }

    // This opens the given file with default options and returns the RowKey of each row in
    // MSysLocks, in ascending order.
    QList<qint64> lockKeysOf(const QString& file)
    {
        QList<qint64> keys;
        const auto base = engine.openDatabase(file, OpenOptions());
        const auto rows = base->openSnapshot(QStringLiteral("SELECT RowKey FROM MSysLocks ORDER BY RowKey"));
        for (const auto& row : rows->rows())
            keys << row[0].toInt();
        return keys;
    }
};

TEST_F(FileRecordLockTest, RepairAndCompactionRemoveLocksWhoseHolderIsGone)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QString here = QSysInfo::machineHostName();
    const qint64 me = QCoreApplication::applicationPid();
    const qint64 started = processStartTime(me);
    // This is 60 seconds older than kForeignLockLifetimeSecs, so a lock from another computer
    // taken at this time is past its lifetime.
    const qint64 old = now - RecordLocks::kForeignLockLifetimeSecs - 60;
    struct Lock {
        qint64 key;
        QString host;
        qint64 pid, started, taken;
    };
    // Expected survivors are keys 1 and 4. Key 1 is this running program with its real start time,
    // however old. Key 2 has the same pid but another start time. Key 3's pid runs nowhere. Key 4
    // is a foreign lock within its lifetime. Key 5 is a foreign lock past its lifetime.
    const QList<Lock> locks{
        {1, here, me, started, old},                  // a living program of this computer, however old
        {2, here, me, started + 1, now},              // its number given again to a later program
        {3, here, 4194305, 5, now},                   // a process that does not exist
        {4, QStringLiteral("autre-poste"), 1, 1, now - 60}, // another computer, lately
        {5, QStringLiteral("autre-poste"), 1, 1, old},      // another computer, long ago
    };
    for (const Lock& l : locks)
        db->execute(QStringLiteral("INSERT INTO MSysLocks (TableName, RowKey, Host, Pid, Started, Token, Taken) "
                                   "VALUES ('Personne', ?, ?, ?, ?, ?, ?)"),
                    {l.key, l.host, l.pid, l.started, QStringLiteral("jeton%1").arg(l.key), l.taken});
    // The base is closed before compaction and repair touch its file.
    db.reset();
    const QString compacted = dir.filePath(QStringLiteral("COMPACT.MDB"));
    // Compaction writes to another file and leaves path as it was, so repair below starts from the
    // same five locks.
    engine.compactDatabase(path, compacted);
    EXPECT_EQ(lockKeysOf(compacted), (QList<qint64>{1, 4}));
    engine.repairDatabase(path);
    EXPECT_EQ(lockKeysOf(path), (QList<qint64>{1, 4}));
}

TEST_F(FileRecordLockTest, TransactionThatReadsFirstWaitsForAnotherWriter)
{
    // The child commits to Personne repeatedly; its first line only signals that it has started.
    ChildProcess other(QStringLiteral("save-loop"), path);
    ASSERT_FALSE(other.readLine().isEmpty());
    // Each pass reads the count inside a transaction, lets the other program commit, then inserts.
    // The insert must succeed, and the count must be exactly one more than the first read, so no
    // row of the other program slipped in while the transaction was open.
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        db->beginTrans();
        const qint64 before = db->openSnapshot(QStringLiteral("SELECT Count(*) FROM Personne"))->value(0).toInt();
        QThread::msleep(5); // the other program commits meanwhile
        ASSERT_EQ(errorOf([&] {
                      db->execute(QStringLiteral("INSERT INTO Personne (Code, Nom) VALUES (?, 'Ici')"),
                                  {QStringLiteral("Z%1").arg(i)});
                  }),
                  0);
        EXPECT_EQ(db->openSnapshot(QStringLiteral("SELECT Count(*) FROM Personne"))->value(0).toInt(), before + 1);
        db->commitTrans();
    }
    other.kill();
}

TEST_F(FileRecordLockTest, LockLeftLongAgoFromAnotherComputerNoLongerRefusesTheRow)
{
    // This foreign lock on row key 1 was taken 60 seconds past kForeignLockLifetimeSecs, so edit
    // must succeed despite it.
    db->execute(QStringLiteral("INSERT INTO MSysLocks (TableName, RowKey, Host, Pid, Started, Token, Taken) "
                               "VALUES ('Personne', 1, 'autre-poste', 1, 1, 'jeton', ?)"),
                {QDateTime::currentSecsSinceEpoch() - RecordLocks::kForeignLockLifetimeSecs - 60});
    auto c = db->openTable(QStringLiteral("Personne"));
    EXPECT_EQ(errorOf([&] { c->edit(); }), 0);
}

VELARIN_ON_BOTH_ENGINES(RecordLockTest);

} // namespace
} // namespace velarin::test
