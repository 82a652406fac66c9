#pragma once
// Record locks of a base on the server: advisory locks held by the session, so
// that a program that dies frees its locks at once.  The key of a row's lock
// is its table's number and its row number.  The base itself is held shared by
// each session, and alone by a session in exclusive mode.
#include "core/storage/RowLocks.h"

namespace velarin {

class PgConnection;

class PgRecordLocks final : public RowLocks {
public:
    explicit PgRecordLocks(PgConnection& connection) : m_conn(connection) {}

    // Takes the lock of a row; throws DbError 3260 when another session holds it.
    void acquire(const QString& table, qint64 rowKey) override;
    void release(const QString& table, qint64 rowKey) override;
    bool lockedByOther(const QString& table, qint64 rowKey) override;
    bool tableLockedByOther(const QString& table) override;
    // Holds the base for this session: alone (exclusive) or with others.
    // Throws DbError 3045 when another session keeps it out.
    static void holdBase(PgConnection& c, bool alone);

private:
    PgConnection& m_conn;
};

} // namespace velarin
