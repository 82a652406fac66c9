/*
 * Walks one SQLite table and edits its rows in place. Each row is fetched through takeFirstOf,
 * which fills m_rowid and m_values. Moves step through m_keys, the table's rowids in index order,
 * which are read again whenever the database's change stamp differs from theirs. m_state tells
 * whether the cursor is on a row, before the first, after the last, on an empty table, or on a row
 * it just deleted. Edits go through addNew or edit, then setValue, then update or cancelUpdate.
 */
#include "core/storage/SqliteTableCursor.h"

#include "core/storage/DbError.h"
#include "core/storage/SqliteDatabase.h"
#include "core/storage/SqliteSchema.h"

#include <cstring>

namespace velarin {

namespace {
DbError noCurrentRow()
{
    return DbError(DbErr::kNoCurrentRow, QStringLiteral("Aucun enregistrement en cours."));
}
} // namespace

SqliteTableCursor::SqliteTableCursor(SqliteDatabase& db, TableDef def) : m_db(db), m_def(std::move(def))
{
    // No index is set yet, so this lands on the lowest rowid, or in State::Empty.
    moveFirst();
}

SqliteTableCursor::~SqliteTableCursor()
{
    try {
        releaseLock();
    } catch (const DbError&) {
        // The base may already be unreachable; the lock dies with this program.
    }
}

FieldDef SqliteTableCursor::fieldDef(int position) const
{
    if (position < 0 || position >= m_def.fields.size())
        throw DbError(DbErr::kFieldNotFound, QStringLiteral("Élément non trouvé dans cette collection."));
    return m_def.fields[position];
}

// _rowid_ ends the list so that rows with equal index values keep one fixed order. Without an
// index the order is _rowid_ alone, and descending marks every part DESC.
QString SqliteTableCursor::orderBy(bool descending) const
{
    const QString dir = descending ? QStringLiteral(" DESC") : QString();
    QStringList parts;
    for (const QString& f : m_index.fields)
        parts << SqliteSchema::quote(f) + dir;
    parts << QStringLiteral("_rowid_") + dir;
    return parts.join(QStringLiteral(", "));
}

QString SqliteTableCursor::selectColumns() const
{
    QStringList cols{QStringLiteral("_rowid_")};
    for (const FieldDef& f : m_def.fields)
        cols << SqliteSchema::quote(f.name);
    return cols.join(QStringLiteral(", "));
}

void SqliteTableCursor::takeFirstOf(const QString& sql, const QList<FieldValue>& params)
{
    SqliteStatement st = m_db.connection().prepare(sql);
    st.bindAll(params);
    // No row: the state becomes Empty, while m_rowid and m_values keep the previous row.
    if (!st.step()) {
        m_state = State::Empty;
        return;
    }
    m_rowid = st.columnInt(0);
    m_values.assign(m_def.fields.size(), FieldValue());
    for (int i = 0; i < m_def.fields.size(); ++i)
        m_values[static_cast<size_t>(i)] = st.column(i + 1);
    m_state = State::Row;
    // A row reached by a query has no known place in m_keys; currentKeyPosition finds it later.
    m_keyPos = -1;
}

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

void SqliteTableCursor::moveLast()
{
    takeFirstOf(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT 1")
                    .arg(selectColumns(), SqliteSchema::quote(m_def.name), orderBy(true)),
                {});
}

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
    // Only a cursor on a row looks up its new place; a Deleted cursor keeps the old place, which
    // currentKeyPosition needs.
    if (m_state == State::Row)
        m_keyPos = m_keyPositions.value(m_rowid, -1);
}

qint64 SqliteTableCursor::currentKeyPosition()
{
    refreshKeys();
    // With keys 10, 20, 30 and the cursor on 20, deleteRow keeps place 1. Once the keys read 10,
    // 30, this returns 0, so moveNext goes to place 1 (rowid 30), and movePrevious, which uses the
    // place as is, goes to rowid 10.
    if (m_state == State::Deleted)
        return m_keyPos - 1; // the row that followed the deleted one now holds its place
    // The stored place is used only while it still holds the current rowid; otherwise the rowid is
    // looked up, giving -1 once it has left the table.
    if (m_keyPos < 0 || m_keyPos >= static_cast<qint64>(m_keys.size()) || m_keys[static_cast<size_t>(m_keyPos)] != m_rowid)
        m_keyPos = m_keyPositions.value(m_rowid, -1);
    return m_keyPos;
}

void SqliteTableCursor::moveToKey(qint64 position)
{
    // Places outside m_keys become Bof or Eof, not errors, or Empty when the table has no rows.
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
    m_keyPos = position;
}

void SqliteTableCursor::moveNext()
{
    // Empty counts as eof, so a move on an empty table throws.
    if (eof())
        throw noCurrentRow();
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
    if (m_state == State::Eof) {
        refreshKeys();
        moveToKey(static_cast<qint64>(m_keys.size()) - 1);
        return;
    }
    const qint64 pos = currentKeyPosition();
    // For Deleted, the returned place is already the row before the deleted one.
    moveToKey(m_state == State::Deleted ? pos : pos - 1);
}

qint64 SqliteTableCursor::recordCount()
{
    return m_db.connection().queryInt(QStringLiteral("SELECT count(*) FROM %1").arg(SqliteSchema::quote(m_def.name)));
}

// The bookmark is the eight bytes of the rowid, so it finds the row again through loadRow whatever
// the index.
Bookmark SqliteTableCursor::bookmark() const
{
    requireRow();
    Bookmark b(sizeof m_rowid, '\0');
    std::memcpy(b.data(), &m_rowid, sizeof m_rowid);
    return b;
}

void SqliteTableCursor::setBookmark(const Bookmark& b)
{
    qint64 rowid = 0;
    if (b.size() != sizeof rowid)
        throw DbError(DbErr::kNoCurrentRow, QStringLiteral("Signet non valide."));
    std::memcpy(&rowid, b.constData(), sizeof rowid);
    // A row gone since the bookmark was taken throws, and loadRow leaves the cursor Empty.
    if (!loadRow(rowid))
        throw DbError(DbErr::kNoCurrentRow, QStringLiteral("Signet non valide."));
}

Bookmark SqliteTableCursor::lastModified() const
{
    if (m_lastModified < 0)
        throw noCurrentRow();
    Bookmark b(sizeof m_lastModified, '\0');
    std::memcpy(b.data(), &m_lastModified, sizeof m_lastModified);
    return b;
}

void SqliteTableCursor::requireRow() const
{
    if (m_state != State::Row)
        throw noCurrentRow();
}

FieldValue SqliteTableCursor::value(int position) const
{
    if (position < 0 || position >= m_def.fields.size())
        throw DbError(DbErr::kFieldNotFound, QStringLiteral("Élément non trouvé dans cette collection."));
    // While adding or editing, values come from the buffer, so values given to setValue read back
    // before update.
    if (m_edit != Edit::None)
        return m_buffer[static_cast<size_t>(position)];
    requireRow();
    return m_values[static_cast<size_t>(position)];
}

// Names match without letter case. An empty name returns to rowid order, and an unknown one
// throws, keeping the current index. The current row does not move.
void SqliteTableCursor::setIndex(const QString& indexName)
{
    if (indexName.isEmpty()) {
        m_index = {};
        m_keysStamp = -1;
        return;
    }
    for (const IndexDef& idx : std::as_const(m_def.indexes)) {
        if (sameName(idx.name, indexName)) {
            m_index = idx;
            m_keysStamp = -1;
            return;
        }
    }
    throw DbError(DbErr::kObjectNotFound,
                  QStringLiteral("L'index « %1 » n'existe pas dans la table « %2 ».").arg(indexName, m_def.name));
}

// The values match the first fields of the current index, so fewer values search on a prefix. =
// never matches NULL, so a null becomes IS NULL and takes no parameter: with null and "A", the
// condition is the first field IS NULL AND the second = ?1.
void SqliteTableCursor::seek(const QList<FieldValue>& values)
{
    if (m_index.fields.isEmpty())
        throw DbError(DbErr::kGeneric, QStringLiteral("Recherche impossible sans index courant."));
    if (values.isEmpty() || values.size() > m_index.fields.size())
        throw DbError(DbErr::kGeneric, QStringLiteral("Nombre de valeurs de recherche incorrect."));
    QStringList conditions;
    QList<FieldValue> params;
    for (int i = 0; i < values.size(); ++i) {
        const QString col = SqliteSchema::quote(m_index.fields[i]);
        if (values[i].isNull()) {
            conditions << col + QStringLiteral(" IS NULL");
        } else {
            params << values[i];
            conditions << QStringLiteral("%1 = ?%2").arg(col).arg(params.size());
        }
    }
    takeFirstOf(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                    .arg(selectColumns(), SqliteSchema::quote(m_def.name),
                         conditions.join(QStringLiteral(" AND ")), orderBy(false)),
                params);
    // Without a match the cursor sits at Eof rather than Empty, so bof stays false.
    m_noMatch = m_state != State::Row;
    if (m_noMatch)
        m_state = State::Eof;
}

void SqliteTableCursor::addNew()
{
    m_db.requireWritable();
    // Any edit in progress is dropped first, with its lock. Fields never set are left out of the
    // INSERT and get their column default.
    cancelUpdate();
    m_buffer.assign(m_def.fields.size(), FieldValue());
    m_changed.assign(m_def.fields.size(), false);
    m_edit = Edit::Adding;
}

void SqliteTableCursor::edit()
{
    m_db.requireWritable();
    requireRow();
    cancelUpdate();
    // The lock comes before the row is read again, so the buffer starts from the row as stored
    // once this cursor holds it.
    if (RecordLocks* locks = m_db.locks()) {
        locks->acquire(m_def.name, m_rowid);
        m_lockedRow = m_rowid;
    }
    if (!loadRow(m_rowid)) { // deleted meanwhile by another program
        releaseLock();
        throw noCurrentRow();
    }
    m_buffer = m_values;
    m_changed.assign(m_def.fields.size(), false);
    m_edit = Edit::Editing;
}

void SqliteTableCursor::setValue(int position, const FieldValue& value)
{
    if (m_edit == Edit::None)
        throw DbError(DbErr::kNotInEdit, QStringLiteral("Mise à jour ou annulation sans AddNew ni Edit."));
    if (position < 0 || position >= m_def.fields.size())
        throw DbError(DbErr::kFieldNotFound, QStringLiteral("Élément non trouvé dans cette collection."));
    // Marking a field changed is what decides the columns that insertRow and updateRow write.
    m_buffer[static_cast<size_t>(position)] = value;
    m_changed[static_cast<size_t>(position)] = true;
}

QByteArray SqliteTableCursor::changedMask() const
{
    // The mask has one character per field, '1' where changed: three fields with only the second
    // set give "010".
    QByteArray mask(static_cast<qsizetype>(m_changed.size()), '0');
    for (size_t i = 0; i < m_changed.size(); ++i)
        if (m_changed[i])
            mask[static_cast<qsizetype>(i)] = '1';
    return mask;
}

// The statement is cached by mask. Changed fields are numbered from ?1 in field order, so fields
// A, B, C with mask "010" give INSERT INTO the table (B) VALUES (?1), and no change gives DEFAULT
// VALUES.
const QString& SqliteTableCursor::insertSql()
{
    const QByteArray mask = changedMask();
    auto sql = m_insertSql.constFind(mask);
    if (sql != m_insertSql.cend())
        return *sql;
    QStringList cols;
    QStringList marks;
    for (int i = 0; i < m_def.fields.size(); ++i) {
        if (!m_changed[static_cast<size_t>(i)])
            continue;
        cols << SqliteSchema::quote(m_def.fields[i].name);
        marks << QStringLiteral("?%1").arg(marks.size() + 1);
    }
    const QString table = SqliteSchema::quote(m_def.name);
    return *m_insertSql.insert(mask, cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                          .arg(table, cols.join(QLatin1Char(',')),
                                                               marks.join(QLatin1Char(','))));
}

void SqliteTableCursor::insertRow()
{
    SqliteStatement st = m_db.connection().prepare(insertSql());
    int param = 0;
    // Binds in the same field order that insertSql numbered; the cursor does not move to the new
    // row.
    for (size_t i = 0; i < m_changed.size(); ++i)
        if (m_changed[i])
            st.bind(++param, m_buffer[i]);
    st.step();
    m_lastModified = m_db.connection().lastInsertRowid();
}

void SqliteTableCursor::updateRow()
{
    QStringList sets;
    // ?1 is the rowid, so changed fields count from ?2: with B and C changed among A, B, C, the
    // statement sets B = ?2 and C = ?3. With nothing changed no statement runs, yet lastModified
    // still names the row.
    QList<FieldValue> params{m_rowid};
    for (int i = 0; i < m_def.fields.size(); ++i) {
        if (!m_changed[static_cast<size_t>(i)])
            continue;
        params << m_buffer[static_cast<size_t>(i)];
        sets << QStringLiteral("%1 = ?%2").arg(SqliteSchema::quote(m_def.fields[i].name)).arg(params.size());
    }
    if (!sets.isEmpty()) {
        SqliteStatement st = m_db.connection().prepare(
            QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?1").arg(SqliteSchema::quote(m_def.name), sets.join(QLatin1Char(','))));
        st.bindAll(params);
        st.step();
    }
    m_lastModified = m_rowid;
}

void SqliteTableCursor::update()
{
    if (m_edit == Edit::None)
        throw DbError(DbErr::kNotInEdit, QStringLiteral("Mise à jour ou annulation sans AddNew ni Edit."));
    m_db.requireWritable();
    if (m_edit == Edit::Adding)
        insertRow(); // a failure keeps the row in edit mode, as it was
    else
        updateRow();
    // This is reached only when the write succeeded; an updateRow failure, like an insert failure,
    // keeps the edit and its lock.
    m_db.noteWrite();
    const bool wasEditing = m_edit == Edit::Editing;
    m_edit = Edit::None;
    // After an edit, the lock is released and the row is read again, so value shows what was
    // stored; after an add, the cursor stays where it was.
    if (wasEditing) {
        releaseLock();
        loadRow(m_rowid);
    }
}

void SqliteTableCursor::cancelUpdate()
{
    m_edit = Edit::None;
    releaseLock();
}

void SqliteTableCursor::releaseLock()
{
    if (m_lockedRow < 0)
        return;
    // m_lockedRow is cleared before release, so even if release throws, the cursor holds no lock
    // and a later call does nothing.
    const qint64 row = m_lockedRow;
    m_lockedRow = -1;
    if (RecordLocks* locks = m_db.locks())
        locks->release(m_def.name, row);
}

void SqliteTableCursor::deleteRow()
{
    m_db.requireWritable();
    requireRow();
    if (RecordLocks* locks = m_db.locks(); locks && locks->lockedByOther(m_def.name, m_rowid))
        throw DbError(DbErr::kRowLocked, QStringLiteral("Suppression impossible : l'enregistrement est en "
                                                        "cours de modification par un autre utilisateur."));
    // The place is taken while the row is still listed, and the Deleted state keeps it for the
    // next move.
    const qint64 pos = currentKeyPosition();
    cancelUpdate();
    SqliteStatement st = m_db.connection().prepare(
        QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?1").arg(SqliteSchema::quote(m_def.name)));
    st.bind(1, m_rowid);
    st.step();
    m_db.noteWrite();
    m_state = State::Deleted;
    m_keyPos = pos;
}

} // namespace velarin
