#pragma once
// Record locks of a base on the server: advisory locks held by the session, so
// that a program that dies frees its locks at once.  The key of a row's lock
// is its table's number and its row number.  The base itself is held shared by
// each session, and alone by a session in exclusive mode.
#include "core/storage/RowLocks.h"

#include <QList>
#include <functional>
#include <utility>

namespace velarin {

class PgConnection;

class PgRecordLocks final : public RowLocks {
public:
    // inTransaction tells whether the session is inside a transaction.
    PgRecordLocks(PgConnection& connection, std::function<bool()> inTransaction)
        : m_conn(connection), m_inTransaction(std::move(inTransaction))
    {
    }

    // Takes the lock of a row; throws DbError 3260 when another session holds it.
    void acquire(const QString& table, qint64 rowKey) override;
    // An advisory lock is let go at once, whatever the transaction: inside a
    // transaction the row stays locked until the transaction ends, so that no
    // session takes it while others would still read it as it was before.
    void release(const QString& table, qint64 rowKey) override;
    // The transaction ended (committed or rolled back): lets go the locks
    // released during it.
    void transactionEnded();
    bool lockedByOther(const QString& table, qint64 rowKey) override;
    bool tableLockedByOther(const QString& table) override;
    // Holds the base for this session: alone (exclusive) or with others.
    // Throws DbError 3045 when another session keeps it out.
    static void holdBase(PgConnection& c, bool alone);

private:
    void unlock(const QString& table, qint64 rowKey);

    PgConnection& m_conn;
    std::function<bool()> m_inTransaction;
    QList<std::pair<QString, qint64>> m_releasedInTransaction;
};

} // namespace velarin
