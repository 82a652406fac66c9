#pragma once
// Record locks of a shared base.  A row in edit mode is locked by a row of the
// engine table MSysLocks naming its owner (host, process, process start time and
// connection); another connection cannot take it while that owner lives.  A lock
// whose owner process has died is free again.  Each lock is taken and released
// by one short statement, so no transaction stays open while a person types.
#include "core/storage/RowLocks.h"

#include <QString>

namespace velarin {

class SqliteConnection;

class RecordLocks final : public RowLocks {
public:
    explicit RecordLocks(SqliteConnection& connection);

    // Takes the lock of a row; throws DbError 3260 when another owner holds it.
    void acquire(const QString& table, qint64 rowKey) override;
    void release(const QString& table, qint64 rowKey) override;
    // Whether another living owner holds the row's lock.
    bool lockedByOther(const QString& table, qint64 rowKey) override;
    // Whether another living owner holds the lock of any row of the table.
    bool tableLockedByOther(const QString& table) override;
    void releaseAll();

    static const QString kTableName;

private:
    struct Owner {
        QString host;
        qint64 pid = 0;
        qint64 started = 0;
        QString token;
    };
    void ensureTable();
    bool readOwner(const QString& table, qint64 rowKey, Owner* owner);
    bool alive(const Owner& owner) const;

    SqliteConnection& m_conn;
    Owner m_me;
    bool m_tableReady = false;
};

// The start time of a process (clock ticks since boot), 0 when it does not exist.
qint64 processStartTime(qint64 pid);

} // namespace velarin
