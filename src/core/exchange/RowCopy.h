#pragma once
// Copying a row between tables that share field names, as the exchanges do:
// every value that is not Null goes to the field of the same name (a field
// that the destination lacks is passed over).
#include <QStringList>

namespace velarin {

class Recordset;
class TableCursor;

namespace RowCopy {

// Into the row being edited (added or changed) of destination; fields named
// in `kept` (letter case ignored) keep the destination's value.
void copyFields(const Recordset& source, TableCursor& destination, const QStringList& kept = {});

// As copyFields, but only into the fields of the edited row that are Null or blank.
void fillBlanks(const Recordset& source, TableCursor& destination, const QStringList& kept = {});

// A new row of destination holding the source row.  Errors are thrown.
void addCopy(const Recordset& source, TableCursor& destination);
// The destination's current row overwritten with the source row, but for the
// fields named in kept.  Errors are thrown.
void overwrite(const Recordset& source, TableCursor& destination, const QStringList& kept = {});

} // namespace RowCopy

} // namespace velarin
