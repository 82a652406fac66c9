/*
 * Keeps edit locks as rows of MSysLocks, one per table and row key, each stamped with its owner's
 * host, process, start time, token and time taken. A lock is taken by a plain insert. When that
 * collides, the holder's row is read and, if its owner no longer lives, replaced by an upsert that
 * applies only while the old token is still there, so two programs taking over the same dead lock
 * cannot both win. Counts in m_held let one connection take a row several times and give it up at
 * the last release. ensureTable runs before each public use, since the constructor may have failed
 * to make the table.
 */
#include "core/storage/sqlite/RecordLocks.h"

#include "core/storage/DbError.h"
#include "core/storage/sqlite/SqliteConnection.h"

#include <QDateTime>
#include <QFile>
#include <QSysInfo>
#include <QUuid>

#include <sqlite3.h>
#include <unistd.h>

namespace velarin {

namespace {

// The order of the owner columns in every select and insert here; ownerAt reads them back in this
// same order from a given first column.
const QString kOwnerColumns = QStringLiteral("Host, Pid, Started, Token, Taken");

RecordLocks::Owner ownerAt(SqliteStatement& st, int first)
{
    return {st.column(first).toString(), st.columnInt(first + 1), st.columnInt(first + 2),
            st.column(first + 3).toString(), st.columnInt(first + 4)};
}

bool hasColumn(SqliteConnection& c, const QString& table, const QString& column)
{
    SqliteStatement st = c.prepare(QStringLiteral("SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2"));
    st.bindAll({table, column});
    return st.step();
}

// Whether the owner of a lock still lives, seen from this computer.
bool ownerLives(const RecordLocks::Owner& owner, const QString& host)
{
    // Another computer's process cannot be looked up from here, so only the age counts: a lock
    // taken 13 hours ago (46800 s, above 43200) is taken for left behind, and one read with Taken
    // 0 always counts as old.
    if (owner.host != host)
        return QDateTime::currentSecsSinceEpoch() - owner.taken < RecordLocks::kForeignLockLifetimeSecs;
    // On the same host the lock is alive only while a process with that pid exists and started at
    // the recorded tick, so a pid reused by a later process does not keep the lock; a start time
    // of 0 counts as dead.
    return owner.started != 0 && processStartTime(owner.pid) == owner.started;
}

DbError lockedError(const QString& host)
{
    return DbError(DbErr::kRowLocked, QStringLiteral("Mise à jour impossible : l'enregistrement est en cours de "
                                                     "modification par un autre utilisateur (%1).").arg(host));
}

} // namespace

const QString RecordLocks::kTableName = QStringLiteral("MSysLocks");

qint64 processStartTime(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    // The command name may hold spaces and parentheses, so the fields are split only after its
    // last ')'.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return 0;
    // Fields after the command name start with field 3; the start time is field 22.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // Index 0 of the list is field 3, so index 19 is field 22; a shorter line gives 0, like a
    // missing process.
    return fields.size() > 19 ? fields[19].toLongLong() : 0;
}

RecordLocks::RecordLocks(SqliteConnection& connection) : m_conn(connection)
{
    // The random token tells this connection apart from others of the same process, which share
    // host, pid and start time.
    m_me.host = QSysInfo::machineHostName();
    m_me.pid = static_cast<qint64>(::getpid());
    m_me.started = processStartTime(m_me.pid);
    m_me.token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    try {
        ensureTable();
    } catch (const DbError&) {
        // A file busy at this moment: the table is made at the first lock.
    }
}

void RecordLocks::ensureTable()
{
    if (m_tableReady)
        return;
    m_conn.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS MSysLocks (TableName TEXT COLLATE NOCASE NOT NULL, "
        "RowKey INTEGER NOT NULL, Host TEXT, Pid INTEGER, Started INTEGER, Token TEXT, Taken INTEGER, "
        "PRIMARY KEY (TableName, RowKey))"));
    // Tables of earlier versions lack the time a lock was taken.
    if (!hasColumn(m_conn, kTableName, QStringLiteral("Taken")))
        m_conn.exec(QStringLiteral("ALTER TABLE MSysLocks ADD COLUMN Taken INTEGER"));
    // Made inside a transaction, the table goes again with its rollback.
    m_tableReady = sqlite3_get_autocommit(m_conn.handle()) != 0;
}

// Fills owner from the lock row of that table and key; returns false, leaving owner untouched,
// when no lock row exists.
bool RecordLocks::readOwner(const QString& table, qint64 rowKey, Owner* owner)
{
    SqliteStatement st = m_conn.prepare(QStringLiteral("SELECT %1 FROM MSysLocks WHERE TableName = ?1 AND RowKey = ?2")
                                            .arg(kOwnerColumns));
    st.bind(1, table);
    st.bind(2, rowKey);
    if (!st.step())
        return false;
    *owner = ownerAt(st, 0);
    return true;
}

bool RecordLocks::alive(const Owner& owner) const
{
    // This connection's own token always counts as alive, whatever the process check would say.
    return owner.token == m_me.token || ownerLives(owner, m_me.host);
}

// One attempt: true when the lock is ours; otherwise holder names who keeps it.
bool RecordLocks::tryAcquire(const QString& table, qint64 rowKey, Owner* holder)
{
    // The values of a new lock: this connection's owner fields, stamped with the current time.
    const QList<FieldValue> mine{table, rowKey, m_me.host, m_me.pid, m_me.started, m_me.token,
                                 QDateTime::currentSecsSinceEpoch()};
    {
        SqliteStatement ins = m_conn.prepare(QStringLiteral(
            "INSERT OR IGNORE INTO MSysLocks (TableName, RowKey, %1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
                                                 .arg(kOwnerColumns));
        ins.bindAll(mine);
        ins.step();
    }
    // INSERT OR IGNORE changes one row only when no lock row existed, so the lock is now ours.
    if (m_conn.changes() == 1)
        return true;
    *holder = {};
    if (readOwner(table, rowKey, holder)) {
        // Taken again by this same connection: the lock is already ours.
        if (holder->token == m_me.token)
            return true;
        if (alive(*holder))
            return false;
    }
    // The holder is gone (or just released it): take the lock over, unless
    // another program was quicker.
    SqliteStatement take = m_conn.prepare(QStringLiteral(
        "INSERT INTO MSysLocks (TableName, RowKey, %1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) "
        "ON CONFLICT (TableName, RowKey) DO UPDATE SET Host = excluded.Host, Pid = excluded.Pid, "
        "Started = excluded.Started, Token = excluded.Token, Taken = excluded.Taken WHERE Token IS ?8")
                                              .arg(kOwnerColumns));
    // The eighth parameter is the token just read, and the update applies only while the row still
    // carries it. When the row vanished meanwhile, the insert part succeeds outright. One changed
    // row means the lock is ours; otherwise another program took it first and the wait may try
    // again.
    take.bindAll(mine + QList<FieldValue>{holder->token});
    take.step();
    return m_conn.changes() == 1;
}

void RecordLocks::acquire(const QString& table, qint64 rowKey)
{
    ensureTable();
    Owner holder;
    // holder keeps the last owner seen, so the error names whoever held the row when the wait ran
    // out.
    if (!waitForLock([&] { return tryAcquire(table, rowKey, &holder); }))
        throw lockedError(holder.host);
    // The count is kept under the case-folded table name because MSysLocks compares names without
    // case: Clients and CLIENTS are one lock.
    ++m_held[{table.toCaseFolded(), rowKey}];
}

void RecordLocks::release(const QString& table, qint64 rowKey)
{
    const auto held = m_held.find({table.toCaseFolded(), rowKey});
    // Taken twice and released once, the count drops to 1 and the row stays locked.
    if (held != m_held.end() && --held.value() > 0)
        return;
    if (held != m_held.end())
        m_held.erase(held);
    ensureTable();
    // Only a row carrying this connection's token is deleted, so a lock another program took over
    // is left alone.
    SqliteStatement st = m_conn.prepare(QStringLiteral(
        "DELETE FROM MSysLocks WHERE TableName = ?1 AND RowKey = ?2 AND Token = ?3"));
    st.bindAll({table, rowKey, m_me.token});
    st.step();
}

bool RecordLocks::lockedByOther(const QString& table, qint64 rowKey)
{
    ensureTable();
    Owner holder;
    return readOwner(table, rowKey, &holder) && holder.token != m_me.token && alive(holder);
}

bool RecordLocks::tableLockedByOther(const QString& table)
{
    ensureTable();
    QList<Owner> holders;
    {
        // Rows with another token, or with none, are gathered first and judged after the statement
        // has finished.
        SqliteStatement st = m_conn.prepare(
            QStringLiteral("SELECT %1 FROM MSysLocks WHERE TableName = ?1 AND Token IS NOT ?2").arg(kOwnerColumns));
        st.bindAll({table, m_me.token});
        while (st.step())
            holders << ownerAt(st, 0);
    }
    return std::any_of(holders.cbegin(), holders.cend(), [this](const Owner& h) { return alive(h); });
}

void RecordLocks::releaseAll()
{
    // Forgets every count and deletes every lock row with this token, however often it was taken.
    m_held.clear();
    ensureTable();
    SqliteStatement st = m_conn.prepare(QStringLiteral("DELETE FROM MSysLocks WHERE Token = ?1"));
    st.bind(1, m_me.token);
    st.step();
}

qint64 RecordLocks::removeLeftLocks(SqliteConnection& connection)
{
    // Returns before anything is read when the base has no lock table.
    if (connection.queryInt(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'MSysLocks'")) == 0)
        return 0;
    // Older tables lack Taken, so 0 is read in its place; every lock from another computer there
    // then counts as older than the lifetime and is removed.
    const bool timed = hasColumn(connection, kTableName, QStringLiteral("Taken"));
    QList<QList<FieldValue>> gone;
    {
        SqliteStatement st = connection.prepare(
            QStringLiteral("SELECT TableName, RowKey, Host, Pid, Started, Token, %1 FROM MSysLocks")
                .arg(timed ? QStringLiteral("Taken") : QStringLiteral("0")));
        // Judged from this computer: its own dead processes and any foreign lock past the lifetime
        // count as gone.
        while (st.step())
            if (!ownerLives(ownerAt(st, 2), QSysInfo::machineHostName()))
                gone << QList<FieldValue>{st.column(0), st.column(1)};
    }
    // Deleted only after the select has finished, one statement per key.
    for (const QList<FieldValue>& key : std::as_const(gone)) {
        SqliteStatement del =
            connection.prepare(QStringLiteral("DELETE FROM MSysLocks WHERE TableName = ?1 AND RowKey = ?2"));
        del.bindAll(key);
        del.step();
    }
    return gone.size();
}

} // namespace velarin
