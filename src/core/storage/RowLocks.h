#pragma once
// The edit locks of the rows of a shared base, whatever keeps them.
#include <QDeadlineTimer>
#include <QString>
#include <QThread>

namespace velarin {

// How long a lock held by another program is waited for: as long as the
// engine waits for a busy base.
inline constexpr int kLockWaitMs = 3000;

// Tries to take a lock until tryTake succeeds or the wait is over; whether it succeeded.
template <typename TryTake> bool waitForLock(TryTake tryTake)
{
    const QDeadlineTimer deadline(kLockWaitMs);
    while (!tryTake()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

class RowLocks {
public:
    virtual ~RowLocks() = default;
    // Takes the lock of a row, waiting for it as long as kLockWaitMs; throws
    // DbError 3260 when another program still holds it.
    virtual void acquire(const QString& table, qint64 rowKey) = 0;
    virtual void release(const QString& table, qint64 rowKey) = 0;
    // Whether another program holds the row's lock.
    virtual bool lockedByOther(const QString& table, qint64 rowKey) = 0;
    // Whether another program holds the lock of any row of the table.
    virtual bool tableLockedByOther(const QString& table) = 0;
};

} // namespace velarin
