#pragma once
// The edit locks of the rows of a shared base, whatever keeps them.
#include <QString>

namespace velarin {

class RowLocks {
public:
    virtual ~RowLocks() = default;
    // Takes the lock of a row; throws DbError 3260 when another program holds it.
    virtual void acquire(const QString& table, qint64 rowKey) = 0;
    virtual void release(const QString& table, qint64 rowKey) = 0;
    // Whether another program holds the row's lock.
    virtual bool lockedByOther(const QString& table, qint64 rowKey) = 0;
    // Whether another program holds the lock of any row of the table.
    virtual bool tableLockedByOther(const QString& table) = 0;
};

} // namespace velarin
