#pragma once
// Record locks of a base on the server: advisory locks held by the session, so
// that a program that dies frees its locks at once.  The key of a row's lock
// is its table's number and its row number.  The base itself is held shared by
// each session, and alone by a session in exclusive mode.
#include "core/storage/RowLocks.h"

#include <QList>
#include <QSet>
#include <utility>

namespace velarin {

class PgConnection;
class PgDatabase;

class PgRecordLocks final : public RowLocks {
public:
    explicit PgRecordLocks(PgDatabase& db) : m_db(db) {}

    // Takes the lock of a row; throws DbError 3260 when another session holds it.
    void acquire(const QString& table, qint64 rowKey) override;
    // An advisory lock is let go at once, whatever the transaction: inside a
    // transaction the row stays locked until the transaction ends, so that no
    // session takes it while others would still read it as it was before.
    void release(const QString& table, qint64 rowKey) override;
    // The transaction ended (committed or rolled back): lets go the locks
    // released during it.
    void transactionEnded();
    // The session was lost and made again: it holds no lock any more.
    void sessionEnded()
    {
        m_releasedInTransaction.clear();
        m_held.clear();
    }
    // Whether this session holds the row's lock (a lock taken by a session
    // since lost is held no more).
    bool holds(const QString& table, qint64 rowKey) const { return m_held.contains({table, rowKey}); }
    bool lockedByOther(const QString& table, qint64 rowKey) override;
    bool tableLockedByOther(const QString& table) override;
    // Holds the base for this session: alone (exclusive) or with others.
    // Throws DbError 3045 when another session keeps it out.
    static void holdBase(PgConnection& c, bool alone);
    // A base held alone (while it was built) is held with others from now on.
    static void shareBase(PgConnection& c);

private:
    void unlock(const QString& table, qint64 rowKey);

    PgDatabase& m_db;
    QList<std::pair<QString, qint64>> m_releasedInTransaction;
    QSet<std::pair<QString, qint64>> m_held;
};

} // namespace velarin
