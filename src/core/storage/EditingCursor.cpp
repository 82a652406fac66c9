/*
 * Implements the editing side of a table cursor. A current row is identified by its rowid, and an
 * edit buffer is filled by addNew or edit, changed with setValue and written by update through
 * insertRow or updateRow. A changed flag per field lets changedFields build the column list and
 * numbered parameters for only the fields that were set. When the engine provides RowLocks, edit
 * takes the row's lock, and update, cancelUpdate and the cancel inside deleteRow let it go.
 */
#include "core/storage/EditingCursor.h"

#include "core/storage/DbError.h"

#include <cstring>

namespace velarin {

namespace {
DbError noCurrentRow() { return DbError(DbErr::kNoCurrentRow, QStringLiteral("Aucun enregistrement en cours.")); }
DbError notInEdit()
{
    return DbError(DbErr::kNotInEdit, QStringLiteral("Mise à jour ou annulation sans AddNew ni Edit."));
}
DbError badBookmark() { return DbError(DbErr::kNoCurrentRow, QStringLiteral("Signet non valide.")); }

Bookmark toBookmark(qint64 rowid)
{
    // A bookmark is the rowid's raw bytes, so setBookmark accepts only a byte array of exactly
    // that size.
    Bookmark b(sizeof rowid, '\0');
    std::memcpy(b.data(), &rowid, sizeof rowid);
    return b;
}
} // namespace

QString quotedName(const QString& identifier)
{
    QString q = identifier;
    // Doubles each double quote and wraps the result: a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void EditingCursor::checkPosition(int position) const
{
    if (position < 0 || position >= m_def.fields.size())
        throw DbError(DbErr::kFieldNotFound, QStringLiteral("Élément non trouvé dans cette collection."));
}

FieldDef EditingCursor::fieldDef(int position) const
{
    checkPosition(position);
    return m_def.fields[position];
}

void EditingCursor::requireRow() const
{
    if (m_state != State::Row)
        throw noCurrentRow();
}

Bookmark EditingCursor::bookmark() const
{
    requireRow();
    return toBookmark(m_rowid);
}

void EditingCursor::setBookmark(const Bookmark& b)
{
    qint64 rowid = 0;
    if (b.size() != sizeof rowid)
        throw badBookmark();
    std::memcpy(&rowid, b.constData(), sizeof rowid);
    if (!loadRow(rowid))
        throw badBookmark();
}

Bookmark EditingCursor::lastModified() const
{
    if (m_lastModified < 0)
        throw noCurrentRow();
    return toBookmark(m_lastModified);
}

FieldValue EditingCursor::value(int position) const
{
    checkPosition(position);
    // During addNew or edit the buffer is read, so a just-added row shows default FieldValues for
    // the fields not yet set.
    if (m_edit != Edit::None)
        return m_buffer[static_cast<size_t>(position)];
    requireRow();
    return m_values[static_cast<size_t>(position)];
}

void EditingCursor::setIndex(const QString& indexName)
{
    // An empty name leaves the cursor with no current index, which makes seek refuse.
    if (indexName.isEmpty()) {
        m_index = {};
        indexChanged();
        return;
    }
    for (const IndexDef& idx : std::as_const(m_def.indexes)) {
        if (sameName(idx.name, indexName)) {
            m_index = idx;
            indexChanged();
            return;
        }
    }
    throw DbError(DbErr::kObjectNotFound,
                  QStringLiteral("L'index « %1 » n'existe pas dans la table « %2 ».").arg(indexName, m_def.name));
}

void EditingCursor::seek(const QList<FieldValue>& values)
{
    if (m_index.fields.isEmpty())
        throw DbError(DbErr::kGeneric, QStringLiteral("Recherche impossible sans index courant."));
    if (values.isEmpty() || values.size() > m_index.fields.size())
        throw DbError(DbErr::kGeneric, QStringLiteral("Nombre de valeurs de recherche incorrect."));
    QStringList conditions;
    QList<FieldValue> params;
    // Values match the index's leading fields in order. A null becomes IS NULL and takes no
    // parameter, so the marks count only real values: index (A, B) with ("x", null) gives "A" =
    // mark 1 AND "B" IS NULL.
    for (int i = 0; i < values.size(); ++i) {
        const QString col = quotedName(m_index.fields[i]);
        if (values[i].isNull()) {
            conditions << col + QStringLiteral(" IS NULL");
        } else {
            params << values[i];
            conditions << col + QStringLiteral(" = ") + parameterMark(static_cast<int>(params.size()));
        }
    }
    m_noMatch = !seekRow(conditions.join(QStringLiteral(" AND ")), params);
    if (m_noMatch)
        m_state = State::Eof;
}

void EditingCursor::addNew()
{
    requireWritable();
    // Any edit in progress is dropped and its row lock let go before the blank buffer is made.
    cancelUpdate();
    m_buffer.assign(static_cast<size_t>(m_def.fields.size()), FieldValue());
    m_changed.assign(static_cast<size_t>(m_def.fields.size()), false);
    m_edit = Edit::Adding;
}

void EditingCursor::edit()
{
    requireWritable();
    requireRow();
    // The row whose lock the cursor holds keeps it: let go for a moment, it
    // could be taken by another program waiting for it.
    if (m_lockedRow == m_rowid) {
        m_edit = Edit::None;
    } else {
        cancelUpdate();
        if (RowLocks* locks = rowLocks()) {
            locks->acquire(m_def.name, m_rowid);
            m_lockedRow = m_rowid;
        }
    }
    // The row is read again under the lock, so the buffer starts from its stored values.
    if (!loadRow(m_rowid)) { // deleted meanwhile by another program
        releaseLock();
        throw noCurrentRow();
    }
    m_buffer = m_values;
    m_changed.assign(static_cast<size_t>(m_def.fields.size()), false);
    m_edit = Edit::Editing;
}

void EditingCursor::setValue(int position, const FieldValue& value)
{
    if (m_edit == Edit::None)
        throw notInEdit();
    checkPosition(position);
    m_buffer[static_cast<size_t>(position)] = value;
    m_changed[static_cast<size_t>(position)] = true;
}

void EditingCursor::changedFields(QStringList* names, QStringList* marks, QList<FieldValue>* params) const
{
    for (int i = 0; i < m_def.fields.size(); ++i) {
        if (!m_changed[static_cast<size_t>(i)])
            continue;
        *names << quotedName(m_def.fields[i].name);
        *params << m_buffer[static_cast<size_t>(i)];
        *marks << parameterMark(static_cast<int>(params->size()));
    }
}

QString EditingCursor::changedAssignments(QList<FieldValue>* params) const
{
    QStringList names;
    QStringList marks;
    changedFields(&names, &marks, params);
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] += QStringLiteral(" = ") + marks[i];
    return names.join(QLatin1Char(','));
}

void EditingCursor::update()
{
    if (m_edit == Edit::None)
        throw notInEdit();
    requireWritable();
    if (m_edit == Edit::Adding)
        insertRow(); // a failure keeps the row in edit mode, as it was
    else
        updateRow();
    // Reached only when the write succeeded; a throw above leaves the edit mode and any lock as
    // they were.
    const bool wasEditing = m_edit == Edit::Editing;
    m_edit = Edit::None;
    if (wasEditing) {
        // Only an edited row is released and read again here.
        releaseLock();
        loadRow(m_rowid);
    }
}

void EditingCursor::cancelUpdate()
{
    m_edit = Edit::None;
    releaseLock();
}

void EditingCursor::releaseLock()
{
    if (m_lockedRow < 0)
        return;
    // The field is cleared before release is called, so a failing release does not leave the
    // cursor believing it still holds the lock.
    const qint64 row = m_lockedRow;
    m_lockedRow = -1;
    if (RowLocks* locks = rowLocks())
        locks->release(m_def.name, row);
}

void EditingCursor::releaseLockQuietly()
{
    try {
        releaseLock();
    } catch (const DbError&) {
        // The base may already be unreachable; the lock ends with its owner.
    }
}

void EditingCursor::deleteRow()
{
    requireWritable();
    requireRow();
    // A row that another program holds under edit is refused before anything changes.
    if (RowLocks* locks = rowLocks(); locks && locks->lockedByOther(m_def.name, m_rowid))
        throw DbError(DbErr::kRowLocked, QStringLiteral("Suppression impossible : l'enregistrement est en "
                                                        "cours de modification par un autre utilisateur."));
    cancelUpdate();
    removeCurrentRow();
    // The cursor then has no current row, and requireRow refuses until it moves.
    m_state = State::Deleted;
}

} // namespace velarin
