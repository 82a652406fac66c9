/*
 * Captures the field values and bookmark of the cursor's current row, and later tells whether the
 * same row now holds other values. An empty bookmark marks a capture that did not happen, and
 * changedIn then answers false.
 */
#include "core/ideas/ShownRow.h"

#include "core/storage/DbError.h"
#include "core/storage/TableCursor.h"

namespace velarin {

namespace {

QList<FieldValue> fieldValues(const TableCursor& rows)
{
    QList<FieldValue> values;
    for (int i = 0; i < rows.fieldCount(); ++i)
        values.append(rows.value(i));
    return values;
}

} // namespace

ShownRow::ShownRow(const TableCursor& rows)
{
    if (rows.editing() || !rows.hasRow())
        return;
    try {
        m_values = fieldValues(rows);
        m_bookmark = rows.bookmark();
    } catch (const DbError&) {
        // If reading the bookmark fails after the values were read, the empty bookmark still
        // disables every later comparison.
        m_bookmark.clear();
    }
}

bool ShownRow::changedIn(const TableCursor& rows) const
{
    if (m_bookmark.isEmpty() || !rows.hasRow())
        return false;
    try {
        // Both must hold: a cursor moved to another row is not a change.
        return rows.bookmark() == m_bookmark && fieldValues(rows) != m_values;
    } catch (const DbError&) {
        return false;
    }
}

} // namespace velarin
