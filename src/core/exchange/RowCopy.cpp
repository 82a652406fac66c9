/*
 * Copies a source row into a destination cursor by field name. copyWhere does the work per field
 * for copyFields and fillBlanks, while addCopy and overwrite open the row (addNew or edit) before
 * writeRow fills and stores it. An exception during the fill cancels the edit and goes on to the
 * caller.
 */
#include "core/exchange/RowCopy.h"

#include "core/storage/TableCursor.h"

namespace velarin::RowCopy {

namespace {
// Ends the edit of destination: written, or dropped when anything fails.
template <class Fill>
void writeRow(TableCursor& destination, Fill fill)
{
    try {
        fill();
        destination.update();
    } catch (...) {
        destination.cancelUpdate();
        throw;
    }
}

// A non-text value counts as blank only when Null; text counts as blank when it is empty after
// trimming.
bool blank(const FieldValue& value) { return value.isNull() || (value.isText() && value.toString().trimmed().isEmpty()); }

void copyWhere(const Recordset& source, TableCursor& destination, const QStringList& kept, bool onlyBlanks)
{
    for (int i = 0; i < source.fieldCount(); ++i) {
        const QString name = source.fieldDef(i).name;
        const FieldValue value = source.value(i);
        const int to = destination.fieldPosition(name);
        // A Null source value is never copied, so it cannot erase a destination value, even in
        // copyFields.
        if (value.isNull() || to < 0 || kept.contains(name, Qt::CaseInsensitive))
            continue;
        if (!onlyBlanks || blank(destination.value(to)))
            destination.setValue(to, value);
    }
}
} // namespace

void copyFields(const Recordset& source, TableCursor& destination, const QStringList& kept)
{
    copyWhere(source, destination, kept, false);
}

void fillBlanks(const Recordset& source, TableCursor& destination, const QStringList& kept)
{
    copyWhere(source, destination, kept, true);
}

void addCopy(const Recordset& source, TableCursor& destination)
{
    destination.addNew();
    writeRow(destination, [&] { copyFields(source, destination); });
}

void overwrite(const Recordset& source, TableCursor& destination, const QStringList& kept)
{
    destination.edit();
    writeRow(destination, [&] { copyFields(source, destination, kept); });
}

} // namespace velarin::RowCopy
