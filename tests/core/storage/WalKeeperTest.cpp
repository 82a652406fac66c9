// Ordinary commits keep SQLite's own checkpoints; a large transaction only
// syncs the log on its commit (it is as durable as before), and its pages are
// copied into the base file later.  A file system layer under SQLite counts
// the syncs.
#include "core/storage/sqlite/SqliteEngine.h"
#include "core/storage/sqlite/SqliteWalKeeper.h"

#include "EngineFixture.h"

#include <QFileInfo>
#include <map>

#include <sqlite3.h>

namespace velarin::test {
namespace {

// Files opened through this layer are the system's own, with their method
// table replaced by a copy whose xSync counts before syncing.
struct SyncCounter {
    struct Opened {
        const sqlite3_io_methods* system;
        int kind; // SQLITE_OPEN_MAIN_DB, SQLITE_OPEN_WAL or another
    };
    static inline sqlite3_vfs* system = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline std::map<const sqlite3_io_methods*, sqlite3_io_methods> counting; // by the system's table
    static inline std::map<sqlite3_file*, Opened> files;
    static inline std::map<int, int> syncs; // by kind

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        const int rc = system->xOpen(system, name, file, flags, outFlags);
        if (rc != SQLITE_OK || !file->pMethods)
            return rc;
        auto [table, added] = counting.try_emplace(file->pMethods, *file->pMethods);
        if (added) {
            table->second.xSync = &SyncCounter::sync;
            table->second.xClose = &SyncCounter::close;
        }
        files[file] = {file->pMethods, flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)};
        file->pMethods = &table->second;
        return rc;
    }
    static int sync(sqlite3_file* file, int flags)
    {
        const Opened& f = files.at(file);
        ++syncs[f.kind];
        return f.system->xSync(file, flags);
    }
    static int close(sqlite3_file* file)
    {
        const sqlite3_io_methods* methods = files.at(file).system;
        files.erase(file);
        return methods->xClose(file);
    }
    static void install()
    {
        system = sqlite3_vfs_find(nullptr);
        vfs = *system;
        vfs.zName = "compteur-de-syncs";
        vfs.xOpen = &SyncCounter::open;
        sqlite3_vfs_register(&vfs, 1);
        syncs.clear();
    }
    static void remove()
    {
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(system, 1);
    }
};

class WalKeeperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SyncCounter::install();
        path = dir.filePath(QStringLiteral("IDEES.MDB"));
        db = engine.createDatabase(path, QStringLiteral(";LANGID=0x0809;CP=1252;COUNTRY=0"));
        db->createTable({QStringLiteral("Page"), {{QStringLiteral("Texte"), FieldType::Memo, 0}}, {}});
        SyncCounter::syncs.clear();
        baseSize = QFileInfo(path).size();
    }
    void TearDown() override
    {
        db.reset();
        SyncCounter::remove();
    }

    // Rows of about one page each, in one transaction.
    void writePages(int n)
    {
        auto rows = db->openTable(QStringLiteral("Page"));
        db->beginTrans();
        for (int i = 0; i < n; ++i) {
            rows->addNew();
            rows->setValue(0, QString(3500, QLatin1Char('a' + i % 26)));
            rows->update();
        }
        db->commitTrans();
    }
    static int logSyncs() { return SyncCounter::syncs[SQLITE_OPEN_WAL]; }
    static int baseSyncs() { return SyncCounter::syncs[SQLITE_OPEN_MAIN_DB]; }

    QTemporaryDir dir;
    QString path;
    SqliteEngine engine;
    std::unique_ptr<Database> db;
    qint64 baseSize = 0;
};

TEST_F(WalKeeperTest, OrdinaryCommitsCheckpointAsSqliteDoes)
{
    constexpr int kRound = SqliteWalKeeper::kSyncFrames / 4;
    for (int i = 0; i < 3; ++i)
        writePages(kRound);
    EXPECT_EQ(logSyncs() + baseSyncs(), 0); // fewer than kSyncFrames pages wait in the log
    writePages(kRound + 10);
    EXPECT_EQ(logSyncs(), 1);
    EXPECT_EQ(baseSyncs(), 1);
    EXPECT_GT(QFileInfo(path).size(), qint64{4096} * SqliteWalKeeper::kSyncFrames);
}

TEST_F(WalKeeperTest, LargeTransactionsAreSyncedAndCopiedLater)
{
    writePages(SqliteWalKeeper::kSyncFrames + 10);
    writePages(SqliteWalKeeper::kSyncFrames + 10);
    EXPECT_EQ(logSyncs(), 2); // each is durable on its commit
    EXPECT_EQ(baseSyncs(), 0);
    EXPECT_EQ(QFileInfo(path).size(), baseSize);
    writePages(1); // the next ordinary commit copies the log
    EXPECT_EQ(baseSyncs(), 1);
    EXPECT_GT(QFileInfo(path).size(), qint64{4096} * 2 * SqliteWalKeeper::kSyncFrames);
}

TEST_F(WalKeeperTest, LargeLogIsCopiedIntoTheBaseFile)
{
    const int rounds = SqliteWalKeeper::kCheckpointFrames / (SqliteWalKeeper::kSyncFrames + 10) + 1;
    for (int i = 0; i < rounds; ++i)
        writePages(SqliteWalKeeper::kSyncFrames + 10);
    EXPECT_GE(baseSyncs(), 1);
    EXPECT_GT(QFileInfo(path).size(), qint64{4096} * SqliteWalKeeper::kCheckpointFrames);
    // The log starts again: the next large transaction is synced on its commit.
    const int before = logSyncs();
    writePages(SqliteWalKeeper::kSyncFrames + 10);
    EXPECT_GT(logSyncs(), before);
    auto rows = db->openTable(QStringLiteral("Page"));
    EXPECT_EQ(rows->recordCount(), qint64{rounds + 1} * (SqliteWalKeeper::kSyncFrames + 10));
}

} // namespace
} // namespace velarin::test
