/*
 * Record locks are PostgreSQL advisory locks held by the session of the base's connection. acquire
 * retries a non-blocking try through waitForLock and notes the key in m_held. release defers the
 * unlock to transactionEnded while a transaction is open. unlock forgets the key and asks the
 * server only while the session is alive. Other sessions' locks are read from pg_locks, and the
 * static base-lock helpers work on a connection passed in directly.
 */
#include "core/storage/pg/PgRecordLocks.h"

#include "core/storage/DbError.h"
#include "core/storage/pg/PgDatabase.h"
#include "core/storage/pg/PgSchema.h"

namespace velarin {

namespace {
// The key of a row: the table's number in the high half, the row in the low half.
const QString kRowKey = QStringLiteral("(($1::regclass::oid::bigint << 32) | $2::bigint)");
// The base's own key (two-part form, never used by rows).
constexpr int kBaseKey = 1;

// Counts granted single-key advisory locks (objsubid 1) of other sessions in this database whose
// high half, classid, is the table's oid; the base's two-part key has objsubid 2 and is never
// counted. Row checks append a condition on objid, the low half.
const QString kHeldByOther = QStringLiteral(
    "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND granted AND objsubid = 1 "
    "AND database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
    "AND pid <> pg_backend_pid() AND classid = $1::regclass::oid");
} // namespace

void PgRecordLocks::acquire(const QString& table, qint64 rowKey)
{
    const auto tryTake = [&] {
        // The try form answers at once instead of blocking, so any waiting is left to waitForLock.
        return m_db.connection().queryInt(QStringLiteral("SELECT pg_try_advisory_lock(%1)::int").arg(kRowKey),
                               {PgSchema::table(table), rowKey})
               != 0;
    };
    if (!waitForLock(tryTake))
        throw DbError(DbErr::kRowLocked, QStringLiteral("L'enregistrement est en cours de modification par un autre "
                                                        "utilisateur."));
    // Noted so that holds() can tell a lock this session took from one lost with an earlier
    // session.
    m_held.insert({table, rowKey});
}

void PgRecordLocks::release(const QString& table, qint64 rowKey)
{
    if (m_db.transactionDepth() > 0)
        m_releasedInTransaction.append({table, rowKey});
    else
        unlock(table, rowKey);
}

void PgRecordLocks::transactionEnded()
{
    // The list is emptied before unlocking, so a DbError part way drops the remaining keys instead
    // of leaving them to be let go a second time.
    const auto released = std::exchange(m_releasedInTransaction, {});
    try {
        for (const auto& [table, rowKey] : released)
            unlock(table, rowKey);
    } catch (const DbError&) {
        // A session that cannot be reached has lost its locks with it.
    }
}

void PgRecordLocks::unlock(const QString& table, qint64 rowKey)
{
    // A lost session has taken its locks with it; a new one holds none.
    m_held.remove({table, rowKey});
    // m_held is cleared even when the session is lost, since its locks went with it.
    if (!m_db.sessionLost())
        m_db.connection().exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kRowKey), {PgSchema::table(table), rowKey});
}

bool PgRecordLocks::lockedByOther(const QString& table, qint64 rowKey)
{
    return m_db.connection().queryInt(kHeldByOther + QStringLiteral(" AND objid = $2::bigint::oid"),
                           {PgSchema::table(table), rowKey})
           > 0;
}

bool PgRecordLocks::tableLockedByOther(const QString& table)
{
    return m_db.connection().queryInt(kHeldByOther, {PgSchema::table(table)}) > 0;
}

void PgRecordLocks::shareBase(PgConnection& c)
{
    // The shared hold is taken before the alone hold is let go, so the base is never unheld in
    // between; the same session's own hold does not block it.
    c.exec(QStringLiteral("SELECT pg_advisory_lock_shared(%1, 0), pg_advisory_unlock(%1, 0)").arg(kBaseKey));
}

void PgRecordLocks::holdBase(PgConnection& c, bool alone)
{
    const QString take = alone ? QStringLiteral("pg_try_advisory_lock") : QStringLiteral("pg_try_advisory_lock_shared");
    // The try form makes a refused hold throw at once instead of waiting for the other sessions.
    if (c.queryInt(QStringLiteral("SELECT %1(%2, 0)::int").arg(take).arg(kBaseKey)) != 0)
        return;
    throw DbError(DbErr::kFileInUse,
                  alone ? QStringLiteral("La base d'idées est ouverte par d'autres personnes : le mode exclusif est "
                                         "impossible tant qu'elles y travaillent.")
                        : QStringLiteral("La base d'idées est ouverte en mode exclusif par un autre programme."));
}

} // namespace velarin
