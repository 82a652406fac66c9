#pragma once
// How a connection keeps its write-ahead log after each commit.
//
// SQLite's own rule copies the log into the base file (a checkpoint: two
// syncs, every page written twice) as soon as the log holds 1000 pages.  An
// import whose every transaction dirties thousands of index pages then
// checkpoints after each transaction, and copies the same index pages again
// and again.  Here a commit of kSyncFrames pages or more only syncs the log,
// so that it is as durable as before, and the copy waits until the log holds
// kCheckpointFrames pages or an ordinary commit comes; ordinary commits keep
// SQLite's rule, so the log stays small for the readers.
#include <QtGlobal>

struct sqlite3;

namespace velarin {

class SqliteWalKeeper {
public:
    // Committed pages left unsynced at most (SQLite's automatic checkpoint point).
    static constexpr int kSyncFrames = 1000;
    // Log pages (about 40 MB) at which they are copied into the base file.
    static constexpr int kCheckpointFrames = 10000;

    // Takes over the connection's commit hook in place of the automatic checkpoint.
    explicit SqliteWalKeeper(sqlite3* db);
    ~SqliteWalKeeper();
    SqliteWalKeeper(const SqliteWalKeeper&) = delete;
    SqliteWalKeeper& operator=(const SqliteWalKeeper&) = delete;

private:
    static int afterCommit(void* keeper, sqlite3* db, const char* schema, int frames);
    void keep(const char* schema, int frames);
    // Whether every page of the log is now in the base file.
    bool checkpoint(const char* schema);
    bool syncLog(const char* schema);

    sqlite3* m_db;
    int m_frames = 0;       // log pages after the last commit
    int m_syncedFrames = 0; // log pages known to be on disk
};

} // namespace velarin
