/*
 * Keeps one row of a SQLite table at a time: its rowid and its field values, with a state of Row,
 * Empty, Bof, Eof or Deleted. First, last and seeks each run one SELECT ordered by the current
 * index fields, with the rowid breaking ties, and keep its first row. Next and previous instead
 * walk m_keys, the table's rowids in index order, which are read again only when the database's
 * change stamp differs from the stamp they were read at. Inserts, updates and deletes are built
 * from the edit buffer, and each one reports the write through noteWrite.
 */
#include "core/storage/sqlite/SqliteTableCursor.h"

#include "core/storage/DbError.h"
#include "core/storage/sqlite/SqliteDatabase.h"
#include "core/storage/sqlite/SqliteSchema.h"


namespace velarin {

namespace {
// The error thrown when a move goes past either end, or when a row taken from the key list can no
// longer be read back.
DbError noCurrentRow()
{
    return DbError(DbErr::kNoCurrentRow, QStringLiteral("Aucun enregistrement en cours."));
}
} // namespace

// Starts on the first row in index order, or in the Empty state when the table holds no rows.
SqliteTableCursor::SqliteTableCursor(SqliteDatabase& db, TableDef def) : EditingCursor(std::move(def)), m_db(db)
{
    moveFirst();
}

SqliteTableCursor::~SqliteTableCursor() { releaseLockQuietly(); }

void SqliteTableCursor::requireWritable() const { m_db.requireWritable(); }

RowLocks* SqliteTableCursor::rowLocks() { return m_db.locks(); }

// Every index field gets the same direction, and _rowid_ ends the list so that rows with equal
// keys still keep a fixed order. For example, fields Nom and Ville, descending, give the quoted
// Nom DESC, the quoted Ville DESC, then _rowid_ DESC. With no index fields, rows are ordered by
// rowid alone.
QString SqliteTableCursor::orderBy(bool descending) const
{
    const QString dir = descending ? QStringLiteral(" DESC") : QString();
    QStringList parts;
    for (const QString& f : m_index.fields)
        parts << SqliteSchema::quote(f) + dir;
    parts << QStringLiteral("_rowid_") + dir;
    return parts.join(QStringLiteral(", "));
}

// The rowid comes first, so field i of the table is result column i + 1 in takeFirstOf.
QString SqliteTableCursor::selectColumns() const
{
    QStringList cols{QStringLiteral("_rowid_")};
    for (const FieldDef& f : m_def.fields)
        cols << SqliteSchema::quote(f.name);
    return cols.join(QStringLiteral(", "));
}

// Keeps only the first row of the query. With no row the state becomes Empty, and the previous
// rowid and values stay as they were.
void SqliteTableCursor::takeFirstOf(const QString& sql, const QList<FieldValue>& params)
{
    SqliteStatement st = m_db.connection().prepare(sql);
    st.bindAll(params);
    if (!st.step()) {
        m_state = State::Empty;
        return;
    }
    m_rowid = st.columnInt(0);
    // Resizes m_values to the number of fields and clears the old values before they are filled.
    m_values.assign(m_def.fields.size(), FieldValue());
    for (int i = 0; i < m_def.fields.size(); ++i)
        m_values[static_cast<size_t>(i)] = st.column(i + 1);
    m_state = State::Row;
    // The row was found by a query and not through the key list, so its position is unknown until
    // currentKeyPosition looks it up.
    m_keyPos = -1;
}

// False when the rowid no longer exists, which leaves the cursor Empty.
bool SqliteTableCursor::loadRow(qint64 rowid)
{
    takeFirstOf(QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ = ?1")
                    .arg(selectColumns(), SqliteSchema::quote(m_def.name)),
                {rowid});
    return m_state == State::Row;
}

void SqliteTableCursor::moveFirst()
{
    takeFirstOf(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT 1")
                    .arg(selectColumns(), SqliteSchema::quote(m_def.name), orderBy(false)),
                {});
}

// Every order term is reversed, the rowid included, so this lands on the same row that moveNext
// reaches last.
void SqliteTableCursor::moveLast()
{
    takeFirstOf(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT 1")
                    .arg(selectColumns(), SqliteSchema::quote(m_def.name), orderBy(true)),
                {});
}

// indexChanged sets m_keysStamp to -1 so that it differs from the stamp here. m_keyPositions maps
// each rowid to its index in m_keys, so finding the current row is a hash lookup and not a scan.
void SqliteTableCursor::refreshKeys()
{
    const qint64 stamp = m_db.changeStamp();
    if (stamp == m_keysStamp)
        return;
    m_keys.clear();
    m_keyPositions.clear();
    SqliteStatement st = m_db.connection().prepare(
        QStringLiteral("SELECT _rowid_ FROM %1 ORDER BY %2").arg(SqliteSchema::quote(m_def.name), orderBy(false)));
    while (st.step()) {
        m_keyPositions.insert(st.columnInt(0), static_cast<qint64>(m_keys.size()));
        m_keys.push_back(st.columnInt(0));
    }
    m_keysStamp = stamp;
    // Only a current row is placed again; in the Deleted state, m_keyPos keeps the place of the
    // deleted row.
    if (m_state == State::Row)
        m_keyPos = m_keyPositions.value(m_rowid, -1);
}

qint64 SqliteTableCursor::currentKeyPosition()
{
    refreshKeys();
    // If the row at position 5 was deleted, this returns 4. moveNext then loads position 5, which
    // now holds the row that followed. movePrevious uses the value as it is and loads 4.
    if (m_state == State::Deleted)
        return m_keyPos - 1; // the row that followed the deleted one now holds its place
    // The cached position is trusted only while m_keys still holds the current rowid there;
    // otherwise it is looked up by rowid, giving -1 when the row is gone.
    if (m_keyPos < 0 || m_keyPos >= static_cast<qint64>(m_keys.size()) || m_keys[static_cast<size_t>(m_keyPos)] != m_rowid)
        m_keyPos = m_keyPositions.value(m_rowid, -1);
    return m_keyPos;
}

void SqliteTableCursor::moveToKey(qint64 position)
{
    // A position outside the list becomes Bof or Eof, or Empty when the table has no rows. Nothing
    // is read, and m_keyPos is left as it was.
    if (position < 0) {
        m_state = m_keys.empty() ? State::Empty : State::Bof;
        return;
    }
    if (position >= static_cast<qint64>(m_keys.size())) {
        m_state = m_keys.empty() ? State::Empty : State::Eof;
        return;
    }
    if (!loadRow(m_keys[static_cast<size_t>(position)]))
        throw noCurrentRow();
    // Set after loadRow, because takeFirstOf resets it to -1.
    m_keyPos = position;
}

void SqliteTableCursor::moveNext()
{
    if (eof())
        throw noCurrentRow();
    // From Bof nothing has refreshed the key list yet, since currentKeyPosition is not called on
    // this path.
    if (m_state == State::Bof) {
        refreshKeys();
        moveToKey(0);
        return;
    }
    moveToKey(currentKeyPosition() + 1);
}

void SqliteTableCursor::movePrevious()
{
    if (bof())
        throw noCurrentRow();
    // From Eof, the cursor goes to the last key of a freshly read list.
    if (m_state == State::Eof) {
        refreshKeys();
        moveToKey(static_cast<qint64>(m_keys.size()) - 1);
        return;
    }
    const qint64 pos = currentKeyPosition();
    moveToKey(m_state == State::Deleted ? pos : pos - 1);
}

qint64 SqliteTableCursor::recordCount()
{
    // Counted again on each call rather than taken from m_keys, so the count holds even while the
    // key list is stale.
    return m_db.connection().queryInt(QStringLiteral("SELECT count(*) FROM %1").arg(SqliteSchema::quote(m_def.name)));
}

// The condition is SQL text put in as it is, and its values are bound through ?N marks. The first
// match in index order is kept.
bool SqliteTableCursor::seekRow(const QString& condition, const QList<FieldValue>& params)
{
    takeFirstOf(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                    .arg(selectColumns(), SqliteSchema::quote(m_def.name), condition, orderBy(false)),
                params);
    return m_state == State::Row;
}

// One character per field, '1' where the buffer's field was given. For example, three fields with
// only the second given give "010". This string keys the cache of INSERT texts.
QByteArray SqliteTableCursor::changedMask() const
{
    QByteArray mask(static_cast<qsizetype>(m_changed.size()), '0');
    for (size_t i = 0; i < m_changed.size(); ++i)
        if (m_changed[i])
            mask[static_cast<qsizetype>(i)] = '1';
    return mask;
}

// Each combination of given fields builds its SQL once. The values collected by changedFields are
// not used here; insertRow binds them.
const QString& SqliteTableCursor::insertSql()
{
    const QByteArray mask = changedMask();
    auto sql = m_insertSql.constFind(mask);
    if (sql != m_insertSql.cend())
        return *sql;
    QStringList cols;
    QStringList marks;
    QList<FieldValue> values;
    changedFields(&cols, &marks, &values);
    const QString table = SqliteSchema::quote(m_def.name);
    // When no field was given, the row is inserted with the table's defaults.
    return *m_insertSql.insert(mask, cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                          .arg(table, cols.join(QLatin1Char(',')),
                                                               marks.join(QLatin1Char(','))));
}

void SqliteTableCursor::insertRow()
{
    SqliteStatement st = m_db.connection().prepare(insertSql());
    int param = 0;
    // Values are bound as 1, 2, 3 and so on, in field order over the given fields only. This order
    // has to match the order in which changedFields lists the columns and marks.
    for (size_t i = 0; i < m_changed.size(); ++i)
        if (m_changed[i])
            st.bind(++param, m_buffer[i]);
    st.step();
    // The rowid that SQLite gave the new row.
    m_lastModified = m_db.connection().lastInsertRowid();
    m_db.noteWrite();
}

void SqliteTableCursor::updateRow()
{
    // The rowid is ?1 for the WHERE clause and goes in first, so the marks that changedAssignments
    // adds follow it.
    QList<FieldValue> params{m_rowid};
    const QString sets = changedAssignments(&params);
    // With nothing changed no statement runs, but the row still counts as the last one modified
    // and a write is still reported.
    if (!sets.isEmpty()) {
        SqliteStatement st = m_db.connection().prepare(
            QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?1").arg(SqliteSchema::quote(m_def.name), sets));
        st.bindAll(params);
        st.step();
    }
    m_lastModified = m_rowid;
    m_db.noteWrite();
}

void SqliteTableCursor::removeCurrentRow()
{
    // Taken before the DELETE, while the rowid is still in the key list. Kept in m_keyPos, it lets
    // currentKeyPosition place the cursor after a delete.
    const qint64 pos = currentKeyPosition();
    SqliteStatement st = m_db.connection().prepare(
        QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?1").arg(SqliteSchema::quote(m_def.name)));
    st.bind(1, m_rowid);
    st.step();
    m_db.noteWrite();
    m_keyPos = pos;
}

} // namespace velarin
