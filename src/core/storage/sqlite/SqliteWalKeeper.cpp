#include "core/storage/sqlite/SqliteWalKeeper.h"

#include <sqlite3.h>

namespace velarin {

SqliteWalKeeper::SqliteWalKeeper(sqlite3* db) : m_db(db) { sqlite3_wal_hook(m_db, &SqliteWalKeeper::afterCommit, this); }

SqliteWalKeeper::~SqliteWalKeeper() { sqlite3_wal_hook(m_db, nullptr, nullptr); }

int SqliteWalKeeper::afterCommit(void* keeper, sqlite3*, const char* schema, int frames)
{
    static_cast<SqliteWalKeeper*>(keeper)->keep(schema, frames);
    // As with SQLite's automatic checkpoint, a failure here does not undo the
    // commit; the next checkpoint, or the closing of the base, tries again.
    return SQLITE_OK;
}

void SqliteWalKeeper::keep(const char* schema, int frames)
{
    if (frames < m_frames) // another program's checkpoint started the log again
        m_frames = m_syncedFrames = 0;
    const bool largeCommit = frames - m_frames >= kSyncFrames;
    m_frames = frames;
    const bool due = frames >= kCheckpointFrames || (frames >= kSyncFrames && !largeCommit);
    if (due && checkpoint(schema)) {
        m_frames = m_syncedFrames = 0; // the next commit starts the log again
        return;
    }
    if (frames - m_syncedFrames >= kSyncFrames && syncLog(schema))
        m_syncedFrames = frames;
}

bool SqliteWalKeeper::checkpoint(const char* schema)
{
    // Syncs the log, copies it into the base file and syncs that; pages that
    // another program still reads are left in the log.
    int logged = 0;
    int copied = 0;
    return sqlite3_wal_checkpoint_v2(m_db, schema, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) == SQLITE_OK
        && copied == logged;
}

bool SqliteWalKeeper::syncLog(const char* schema)
{
    sqlite3_file* log = nullptr;
    return sqlite3_file_control(m_db, schema, SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK && log
        && log->pMethods && log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) == SQLITE_OK;
}

} // namespace velarin
