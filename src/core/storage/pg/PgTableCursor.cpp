#include "core/storage/pg/PgTableCursor.h"

#include "core/storage/DbError.h"
#include "core/storage/pg/PgDatabase.h"
#include "core/storage/pg/PgSchema.h"

#include <cstring>

namespace velarin {

namespace {
DbError noCurrentRow() { return DbError(DbErr::kNoCurrentRow, QStringLiteral("Aucun enregistrement en cours.")); }
DbError notInEdit()
{
    return DbError(DbErr::kNotInEdit, QStringLiteral("Mise à jour ou annulation sans AddNew ni Edit."));
}
const QString kRowId = PgSchema::quote(PgSchema::kRowId);

Bookmark toBookmark(qint64 rowid)
{
    Bookmark b(sizeof rowid, '\0');
    std::memcpy(b.data(), &rowid, sizeof rowid);
    return b;
}
} // namespace

PgTableCursor::PgTableCursor(PgDatabase& db, TableDef def) : m_db(db), m_def(std::move(def))
{
    QStringList cols{kRowId};
    for (const FieldDef& f : m_def.fields)
        cols << PgSchema::quote(f.name);
    m_columns = cols.join(QStringLiteral(", "));
    moveFirst();
}

PgTableCursor::~PgTableCursor()
{
    try {
        releaseLock();
    } catch (const DbError&) {
        // The server may already be unreachable; the lock ends with the session.
    }
}

void PgTableCursor::checkPosition(int position) const
{
    if (position < 0 || position >= m_def.fields.size())
        throw DbError(DbErr::kFieldNotFound, QStringLiteral("Élément non trouvé dans cette collection."));
}

FieldDef PgTableCursor::fieldDef(int position) const
{
    checkPosition(position);
    return m_def.fields[position];
}

QString PgTableCursor::orderBy(bool descending) const
{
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
    params << m_rowid;
    QString cond = QStringLiteral("%1 %2 $%3").arg(kRowId, after ? QStringLiteral(">") : QStringLiteral("<")).arg(params.size());
    for (qsizetype i = m_index.fields.size() - 1; i >= 0; --i) {
        const QString col = PgSchema::quote(m_index.fields[i]);
        const FieldValue& v = m_values[static_cast<size_t>(m_def.fieldIndex(m_index.fields[i]))];
        if (v.isNull()) {
            cond = after ? QStringLiteral("(%1 IS NOT NULL OR (%1 IS NULL AND %2))").arg(col, cond)
                         : QStringLiteral("(%1 IS NULL AND %2)").arg(col, cond);
            continue;
        }
        params << v;
        const QString mark = QStringLiteral("$%1").arg(params.size());
        cond = after ? QStringLiteral("(%1 > %2 OR (%1 = %2 AND %3))").arg(col, mark, cond)
                     : QStringLiteral("(%1 < %2 OR %1 IS NULL OR (%1 = %2 AND %3))").arg(col, mark, cond);
    }
    return cond;
}

bool PgTableCursor::take(const QString& where, const QList<FieldValue>& params, bool descending)
{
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
    if (m_state == (forward ? State::Bof : State::Eof)) {
        forward ? moveFirst() : moveLast();
        return;
    }
    QList<FieldValue> params;
    const QString where = beyond(forward, params);
    if (!take(where, params, !forward))
        m_state = forward ? State::Eof : State::Bof;
}

void PgTableCursor::moveNext() { step(true); }
void PgTableCursor::movePrevious() { step(false); }

qint64 PgTableCursor::recordCount()
{
    return m_db.connection().queryInt(QStringLiteral("SELECT count(*) FROM %1").arg(PgSchema::table(m_def.name)));
}

Bookmark PgTableCursor::bookmark() const
{
    requireRow();
    return toBookmark(m_rowid);
}

void PgTableCursor::setBookmark(const Bookmark& b)
{
    qint64 rowid = 0;
    if (b.size() != sizeof rowid)
        throw DbError(DbErr::kNoCurrentRow, QStringLiteral("Signet non valide."));
    std::memcpy(&rowid, b.constData(), sizeof rowid);
    if (!take(kRowId + QStringLiteral(" = $1"), {rowid}, false))
        throw DbError(DbErr::kNoCurrentRow, QStringLiteral("Signet non valide."));
}

Bookmark PgTableCursor::lastModified() const
{
    if (m_lastModified < 0)
        throw noCurrentRow();
    return toBookmark(m_lastModified);
}

void PgTableCursor::requireRow() const
{
    if (m_state != State::Row)
        throw noCurrentRow();
}

FieldValue PgTableCursor::value(int position) const
{
    checkPosition(position);
    if (m_edit != Edit::None)
        return m_buffer[static_cast<size_t>(position)];
    requireRow();
    return m_values[static_cast<size_t>(position)];
}

void PgTableCursor::setIndex(const QString& indexName)
{
    if (indexName.isEmpty()) {
        m_index = {};
        return;
    }
    for (const IndexDef& idx : std::as_const(m_def.indexes)) {
        if (sameName(idx.name, indexName)) {
            m_index = idx;
            return;
        }
    }
    throw DbError(DbErr::kObjectNotFound,
                  QStringLiteral("L'index « %1 » n'existe pas dans la table « %2 ».").arg(indexName, m_def.name));
}

void PgTableCursor::seek(const QList<FieldValue>& values)
{
    if (m_index.fields.isEmpty())
        throw DbError(DbErr::kGeneric, QStringLiteral("Recherche impossible sans index courant."));
    if (values.isEmpty() || values.size() > m_index.fields.size())
        throw DbError(DbErr::kGeneric, QStringLiteral("Nombre de valeurs de recherche incorrect."));
    QStringList conditions;
    QList<FieldValue> params;
    for (int i = 0; i < values.size(); ++i) {
        const QString col = PgSchema::quote(m_index.fields[i]);
        if (values[i].isNull()) {
            conditions << col + QStringLiteral(" IS NULL");
        } else {
            params << values[i];
            conditions << QStringLiteral("%1 = $%2").arg(col).arg(params.size());
        }
    }
    m_noMatch = !take(conditions.join(QStringLiteral(" AND ")), params, false);
    if (m_noMatch)
        m_state = State::Eof;
}

void PgTableCursor::addNew()
{
    m_db.requireWritable();
    cancelUpdate();
    m_buffer.assign(static_cast<size_t>(m_def.fields.size()), FieldValue());
    m_changed.assign(static_cast<size_t>(m_def.fields.size()), false);
    m_edit = Edit::Adding;
}

void PgTableCursor::edit()
{
    m_db.requireWritable();
    requireRow();
    cancelUpdate();
    if (PgRecordLocks* locks = m_db.locks()) {
        locks->acquire(m_def.name, m_rowid);
        m_lockedRow = m_rowid;
    }
    if (!take(kRowId + QStringLiteral(" = $1"), {m_rowid}, false)) { // deleted meanwhile by another program
        releaseLock();
        m_state = State::Deleted;
        throw noCurrentRow();
    }
    m_buffer = m_values;
    m_changed.assign(static_cast<size_t>(m_def.fields.size()), false);
    m_edit = Edit::Editing;
}

void PgTableCursor::setValue(int position, const FieldValue& value)
{
    if (m_edit == Edit::None)
        throw notInEdit();
    checkPosition(position);
    m_buffer[static_cast<size_t>(position)] = value;
    m_changed[static_cast<size_t>(position)] = true;
}

void PgTableCursor::insertRow()
{
    QStringList cols;
    QStringList marks;
    QList<FieldValue> params;
    for (int i = 0; i < m_def.fields.size(); ++i) {
        if (!m_changed[static_cast<size_t>(i)])
            continue;
        cols << PgSchema::quote(m_def.fields[i].name);
        params << m_buffer[static_cast<size_t>(i)];
        marks << QStringLiteral("$%1").arg(params.size());
    }
    const QString table = PgSchema::table(m_def.name);
    const QString sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                       : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                             .arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    m_lastModified = m_db.run(sql + QStringLiteral(" RETURNING ") + kRowId, params).value(0, 0).toInt();
}

void PgTableCursor::updateRow()
{
    QStringList sets;
    QList<FieldValue> params{m_rowid};
    for (int i = 0; i < m_def.fields.size(); ++i) {
        if (!m_changed[static_cast<size_t>(i)])
            continue;
        params << m_buffer[static_cast<size_t>(i)];
        sets << QStringLiteral("%1 = $%2").arg(PgSchema::quote(m_def.fields[i].name)).arg(params.size());
    }
    if (!sets.isEmpty())
        m_db.run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = $1")
                     .arg(PgSchema::table(m_def.name), sets.join(QLatin1Char(',')), kRowId),
                 params);
    m_lastModified = m_rowid;
}

void PgTableCursor::update()
{
    if (m_edit == Edit::None)
        throw notInEdit();
    m_db.requireWritable();
    if (m_edit == Edit::Adding)
        insertRow(); // a failure keeps the row in edit mode, as it was
    else
        updateRow();
    const bool wasEditing = m_edit == Edit::Editing;
    m_edit = Edit::None;
    if (wasEditing) {
        releaseLock();
        take(kRowId + QStringLiteral(" = $1"), {m_rowid}, false);
    }
}

void PgTableCursor::cancelUpdate()
{
    m_edit = Edit::None;
    releaseLock();
}

void PgTableCursor::releaseLock()
{
    if (m_lockedRow < 0)
        return;
    const qint64 row = m_lockedRow;
    m_lockedRow = -1;
    if (PgRecordLocks* locks = m_db.locks())
        locks->release(m_def.name, row);
}

void PgTableCursor::deleteRow()
{
    m_db.requireWritable();
    requireRow();
    if (PgRecordLocks* locks = m_db.locks(); locks && locks->lockedByOther(m_def.name, m_rowid))
        throw DbError(DbErr::kRowLocked, QStringLiteral("Suppression impossible : l'enregistrement est en "
                                                        "cours de modification par un autre utilisateur."));
    cancelUpdate();
    m_db.run(QStringLiteral("DELETE FROM %1 WHERE %2 = $1").arg(PgSchema::table(m_def.name), kRowId), {m_rowid});
    m_state = State::Deleted;
}

} // namespace velarin
