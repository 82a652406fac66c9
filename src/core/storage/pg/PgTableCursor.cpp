/*
 * A cursor that keeps only the current row's row number and values. Each move builds a WHERE from
 * them with beyond() and reads a single row with take(), ordered by orderBy(). m_state records
 * Row, Empty, Bof or Eof. Writes go through m_db.run and set m_lastModified, while locking goes
 * through the database's RowLocks.
 */
#include "core/storage/pg/PgTableCursor.h"

#include "core/storage/DbError.h"
#include "core/storage/pg/PgDatabase.h"
#include "core/storage/pg/PgErrors.h"
#include "core/storage/pg/PgSchema.h"

namespace velarin {

namespace {
DbError noCurrentRow() { return DbError(DbErr::kNoCurrentRow, QStringLiteral("Aucun enregistrement en cours.")); }
const QString kRowId = PgSchema::quote(PgSchema::kRowId);
} // namespace

PgTableCursor::PgTableCursor(PgDatabase& db, TableDef def) : EditingCursor(std::move(def)), m_db(db)
{
    // The row number comes first, so take() reads it from result column 0 and field i from column
    // i + 1.
    QStringList cols{kRowId};
    for (const FieldDef& f : m_def.fields)
        cols << PgSchema::quote(f.name);
    m_columns = cols.join(QStringLiteral(", "));
    moveFirst();
}

PgTableCursor::~PgTableCursor() { releaseLockQuietly(); }

void PgTableCursor::requireWritable() const { m_db.requireWritable(); }

RowLocks* PgTableCursor::rowLocks() { return m_db.locks(); }

QString PgTableCursor::orderBy(bool descending) const
{
    // Ascending puts NULLS FIRST and descending puts NULLS LAST, so a backward read is the exact
    // reverse of a forward one, with empty values first. The trailing row number makes the order
    // total, even over duplicate keys.
    const QString dir = descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST");
    QStringList parts;
    for (const QString& f : m_index.fields)
        parts << PgSchema::quote(f) + dir;
    parts << kRowId + (descending ? QStringLiteral(" DESC") : QString());
    return parts.join(QStringLiteral(", "));
}

// Empty values come first, as on base files.
QString PgTableCursor::beyond(bool after, QList<FieldValue>& params) const
{
    // The condition is built from the innermost part outward. Example: index (name), current name
    // 'b', row 7, forward gives params [7, 'b'] and "(name > $2 OR (name = $2 AND _rowid_ > $1))".
    params << m_rowid;
    QString cond = QStringLiteral("%1 %2 $%3").arg(kRowId, after ? QStringLiteral(">") : QStringLiteral("<")).arg(params.size());
    for (qsizetype i = m_index.fields.size() - 1; i >= 0; --i) {
        const QString col = PgSchema::quote(m_index.fields[i]);
        const FieldValue& v = m_values[static_cast<size_t>(m_def.fieldIndex(m_index.fields[i]))];
        // Since nulls sort first, after a null row come every non-null value and the nulls with a
        // later row number; before it come only nulls with an earlier row number.
        if (v.isNull()) {
            cond = after ? QStringLiteral("(%1 IS NOT NULL OR (%1 IS NULL AND %2))").arg(col, cond)
                         : QStringLiteral("(%1 IS NULL AND %2)").arg(col, cond);
            continue;
        }
        params << v;
        const QString mark = QStringLiteral("$%1").arg(params.size());
        // Backward from a non-null value, the rows that precede it are smaller values, all nulls,
        // and equal values with an earlier row number.
        cond = after ? QStringLiteral("(%1 > %2 OR (%1 = %2 AND %3))").arg(col, mark, cond)
                     : QStringLiteral("(%1 < %2 OR %1 IS NULL OR (%1 = %2 AND %3))").arg(col, mark, cond);
    }
    return cond;
}

bool PgTableCursor::take(const QString& where, const QList<FieldValue>& params, bool descending)
{
    // For a backward move the order is descending, so LIMIT 1 returns the nearest preceding row.
    const PgResult r = m_db.connection().exec(
        QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY %4 LIMIT 1")
            .arg(m_columns, PgSchema::table(m_def.name),
                 where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where, orderBy(descending)),
        params);
    if (r.rowCount() == 0)
        return false;
    m_rowid = r.value(0, 0).toInt();
    m_values.assign(static_cast<size_t>(m_def.fields.size()), FieldValue());
    for (int i = 0; i < m_def.fields.size(); ++i)
        m_values[static_cast<size_t>(i)] = r.value(0, i + 1);
    m_state = State::Row;
    return true;
}

void PgTableCursor::moveFirst()
{
    if (!take({}, {}, false))
        m_state = State::Empty;
}

void PgTableCursor::moveLast()
{
    if (!take({}, {}, true))
        m_state = State::Empty;
}

void PgTableCursor::step(bool forward)
{
    if (forward ? eof() : bof())
        throw noCurrentRow();
    // After running off the start, a forward move begins again at the first row; after running off
    // the end, a backward move begins again at the last.
    if (m_state == (forward ? State::Bof : State::Eof)) {
        forward ? moveFirst() : moveLast();
        return;
    }
    QList<FieldValue> params;
    const QString where = beyond(forward, params);
    // With no row beyond, the state becomes Eof or Bof, and the next move in the same direction
    // throws.
    if (!take(where, params, !forward))
        m_state = forward ? State::Eof : State::Bof;
}

void PgTableCursor::moveNext() { step(true); }
void PgTableCursor::movePrevious() { step(false); }

qint64 PgTableCursor::recordCount()
{
    // Counted live on the server each time, so it reflects other sessions' changes.
    return m_db.connection().queryInt(QStringLiteral("SELECT count(*) FROM %1").arg(PgSchema::table(m_def.name)));
}

// The row whose lock the cursor keeps is read again only under that lock: a
// lock taken by a session since lost and made again is to be taken anew, and
// the row compared with the one read under the old lock.
bool PgTableCursor::loadRow(qint64 rowid)
{
    // If the cursor's locked row is no longer held, the lock belonged to a lost session, and the
    // caller must renew it before reading.
    if (m_lockedRow == rowid && m_db.locks() && !m_db.locks()->holds(m_def.name, rowid))
        throw pgRenewedError();
    return take(kRowId + QStringLiteral(" = $1"), {rowid}, false);
}

bool PgTableCursor::seekRow(const QString& condition, const QList<FieldValue>& params)
{
    return take(condition, params, false);
}

void PgTableCursor::insertRow()
{
    QStringList cols;
    QStringList marks;
    QList<FieldValue> params;
    changedFields(&cols, &marks, &params);
    const QString table = PgSchema::table(m_def.name);
    // With no field changed, the row is inserted with all its defaults.
    const QString sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                       : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                             .arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    // RETURNING gives the new row number without a second query.
    m_lastModified = m_db.run(sql + QStringLiteral(" RETURNING ") + kRowId, params).value(0, 0).toInt();
}

void PgTableCursor::updateRow()
{
    QList<FieldValue> params{m_rowid};
    const QString sets = changedAssignments(&params);
    // With nothing changed no statement is sent, but the row is still recorded as the last
    // modified.
    if (!sets.isEmpty())
        m_db.run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = $1").arg(PgSchema::table(m_def.name), sets, kRowId),
                 params);
    m_lastModified = m_rowid;
}

void PgTableCursor::removeCurrentRow()
{
    m_db.run(QStringLiteral("DELETE FROM %1 WHERE %2 = $1").arg(PgSchema::table(m_def.name), kRowId), {m_rowid});
}

} // namespace velarin
