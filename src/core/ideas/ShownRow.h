#pragma once
// The row of the idea shown as the cursor last read it, while the idea is not
// in edit mode: the form was filled from it, or the last save wrote it.  Taking
// the row's lock reads the row again, so that comparing tells whether another
// program saved the idea meanwhile.
#include "core/storage/FieldValue.h"
#include "core/storage/Recordset.h"

#include <QList>

namespace velarin {

class TableCursor;

class ShownRow {
public:
    // Reads the row the cursor stands on; nothing when it stands on none or
    // is editing one.
    explicit ShownRow(const TableCursor& rows);
    // The cursor stands on the same row and some field of it differs.
    bool changedIn(const TableCursor& rows) const;

private:
    Bookmark m_bookmark; // empty when nothing was read
    QList<FieldValue> m_values;
};

} // namespace velarin
