#pragma once
// Record locks of a shared base.  A row in edit mode is locked by a row of the
// engine table MSysLocks naming its owner (host, process, process start time,
// connection and the time it was taken); another connection cannot take it
// while that owner lives.  A lock whose owner is gone is free again: on this
// computer when its process has died, from another computer once it is older
// than kForeignLockLifetimeSecs.  Each lock is taken and released by one short
// statement, so no transaction stays open while a person types.  The lock
// table is made when the base is opened, before any transaction, so that a
// lock taken inside one is released like any other.
#include "core/storage/RowLocks.h"

#include <QHash>
#include <QString>

namespace velarin {

class SqliteConnection;

class RecordLocks final : public RowLocks {
public:
    explicit RecordLocks(SqliteConnection& connection);

    // Takes the lock of a row, waiting for it (kLockWaitMs); throws DbError
    // 3260 when another owner still holds it then.  Taken again by this connection, it is counted: the row is let go at
    // the last release.
    void acquire(const QString& table, qint64 rowKey) override;
    void release(const QString& table, qint64 rowKey) override;
    // Whether another living owner holds the row's lock.
    bool lockedByOther(const QString& table, qint64 rowKey) override;
    // Whether another living owner holds the lock of any row of the table.
    bool tableLockedByOther(const QString& table) override;
    void releaseAll();

    // Deletes the locks whose owner is gone; returns how many.  Nothing when
    // the base has no lock table.
    static qint64 removeLeftLocks(SqliteConnection& connection);

    static const QString kTableName;
    // A lock taken from another computer, whose process cannot be checked
    // from here, is taken for left behind after this time.
    static constexpr qint64 kForeignLockLifetimeSecs = 12 * 3600;

    struct Owner {
        QString host;
        qint64 pid = 0;
        qint64 started = 0;
        QString token;
        qint64 taken = 0; // seconds since 1970
    };

private:
    void ensureTable();
    bool tryAcquire(const QString& table, qint64 rowKey, Owner* holder);
    bool readOwner(const QString& table, qint64 rowKey, Owner* owner);
    bool alive(const Owner& owner) const;

    SqliteConnection& m_conn;
    Owner m_me;
    bool m_tableReady = false;
    QHash<QPair<QString, qint64>, int> m_held; // times each row was taken and not yet released
};

// The start time of a process (clock ticks since boot), 0 when it does not exist.
qint64 processStartTime(qint64 pid);

} // namespace velarin
