/*
 * Stores row edit locks as rows of MSysLocks in the base, each naming its owner by host, pid,
 * process start time and a token. acquire inserts the lock row, or takes over one whose owner is
 * found dead; release and releaseAll delete only rows bearing this object's token. Dead owners can
 * only be found on this host, through /proc.
 */
#include "core/storage/RecordLocks.h"

#include "core/storage/DbError.h"
#include "core/storage/SqliteConnection.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QUuid>

#include <sqlite3.h>
#include <unistd.h>

namespace velarin {

const QString RecordLocks::kTableName = QStringLiteral("MSysLocks");

// The command name in parentheses may hold spaces or ')', so the fields are split after the last
// ')'.
qint64 processStartTime(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return 0;
    // Fields after the command name start with field 3; the start time is field 22.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // Index 0 is field 3, so index 19 is field 22; a short line gives 0.
    return fields.size() > 19 ? fields[19].toLongLong() : 0;
}

// A fresh UUID per object tells apart connections of one process, which share host, pid and start
// time.
RecordLocks::RecordLocks(SqliteConnection& connection) : m_conn(connection)
{
    m_me.host = QSysInfo::machineHostName();
    m_me.pid = static_cast<qint64>(::getpid());
    m_me.started = processStartTime(m_me.pid);
    m_me.token = QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void RecordLocks::ensureTable()
{
    if (m_tableReady)
        return;
    // NOCASE makes table names differing only in case share locks; the primary key allows one lock
    // per row.
    m_conn.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS MSysLocks (TableName TEXT COLLATE NOCASE NOT NULL, "
        "RowKey INTEGER NOT NULL, Host TEXT, Pid INTEGER, Started INTEGER, Token TEXT, "
        "PRIMARY KEY (TableName, RowKey))"));
    // Made inside a transaction, the table goes again with its rollback.
    m_tableReady = sqlite3_get_autocommit(m_conn.handle()) != 0;
}

bool RecordLocks::readOwner(const QString& table, qint64 rowKey, Owner* owner)
{
    SqliteStatement st = m_conn.prepare(QStringLiteral(
        "SELECT Host, Pid, Started, Token FROM MSysLocks WHERE TableName = ?1 AND RowKey = ?2"));
    st.bind(1, table);
    st.bind(2, rowKey);
    if (!st.step())
        return false;
    *owner = {st.column(0).toString(), st.columnInt(1), st.columnInt(2), st.column(3).toString()};
    return true;
}

// On this host an owner lives only if its pid exists with the recorded start time, so a reused pid
// reads as dead, as does a start time of 0.
bool RecordLocks::alive(const Owner& owner) const
{
    if (owner.token == m_me.token)
        return true;
    if (owner.host != m_me.host)
        return true; // another computer: its processes cannot be checked from here
    return processStartTime(owner.pid) == owner.started && owner.started != 0;
}

void RecordLocks::acquire(const QString& table, qint64 rowKey)
{
    ensureTable();
    {
        SqliteStatement ins = m_conn.prepare(QStringLiteral(
            "INSERT OR IGNORE INTO MSysLocks VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
        ins.bindAll({table, rowKey, m_me.host, m_me.pid, m_me.started, m_me.token});
        ins.step();
    }
    // One changed row means the lock row was new, so it is ours.
    if (m_conn.changes() == 1)
        return;
    Owner holder;
    if (readOwner(table, rowKey, &holder)) {
        if (holder.token == m_me.token)
            return;
        if (alive(holder))
            throw DbError(DbErr::kRowLocked,
                          QStringLiteral("Mise à jour impossible : l'enregistrement est en cours de "
                                         "modification par un autre utilisateur (%1).").arg(holder.host));
    }
    // The holder died (or just released it): take the lock over, unless another
    // program was quicker.
    SqliteStatement take = m_conn.prepare(QStringLiteral(
        "INSERT INTO MSysLocks VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (TableName, RowKey) "
        "DO UPDATE SET Host = excluded.Host, Pid = excluded.Pid, Started = excluded.Started, "
        "Token = excluded.Token WHERE Token IS ?7"));
    // ?7 is the token read above, so only that dead owner is replaced; a program that took the
    // lock meanwhile keeps it and no row changes.
    take.bindAll({table, rowKey, m_me.host, m_me.pid, m_me.started, m_me.token, holder.token});
    take.step();
    if (m_conn.changes() != 1)
        throw DbError(DbErr::kRowLocked,
                      QStringLiteral("Mise à jour impossible : l'enregistrement est en cours de "
                                     "modification par un autre utilisateur."));
}

void RecordLocks::release(const QString& table, qint64 rowKey)
{
    // Skipped until ensureTable has seen the table outside a transaction; the token condition
    // spares another owner's lock.
    if (!m_tableReady)
        return;
    SqliteStatement st = m_conn.prepare(QStringLiteral(
        "DELETE FROM MSysLocks WHERE TableName = ?1 AND RowKey = ?2 AND Token = ?3"));
    st.bindAll({table, rowKey, m_me.token});
    st.step();
}

bool RecordLocks::lockedByOther(const QString& table, qint64 rowKey)
{
    ensureTable();
    Owner holder;
    // Our own locks and those of dead owners do not count.
    return readOwner(table, rowKey, &holder) && holder.token != m_me.token && alive(holder);
}

bool RecordLocks::tableLockedByOther(const QString& table)
{
    ensureTable();
    QList<Owner> holders;
    {
        SqliteStatement st = m_conn.prepare(QStringLiteral(
            "SELECT Host, Pid, Started, Token FROM MSysLocks WHERE TableName = ?1 AND Token IS NOT ?2"));
        st.bindAll({table, m_me.token});
        while (st.step())
            holders << Owner{st.column(0).toString(), st.columnInt(1), st.columnInt(2), st.column(3).toString()};
    }
    for (const Owner& holder : std::as_const(holders))
        if (alive(holder))
            return true;
    return false;
}

void RecordLocks::releaseAll()
{
    if (!m_tableReady)
        return;
    // Drops every lock of this object, in any table, in one statement.
    SqliteStatement st = m_conn.prepare(QStringLiteral("DELETE FROM MSysLocks WHERE Token = ?1"));
    st.bind(1, m_me.token);
    st.step();
}

} // namespace velarin
