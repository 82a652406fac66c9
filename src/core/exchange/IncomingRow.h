#pragma once
// A row read from an exchange base comes from another person's base, or from a
// file made by hand: before anything of it is written here, it must fit this
// base.  The identifier is a permanent one, the dates are dates the program
// can show (years 100 to 9999), the texts fit their fields and the key list
// stays within what the analysis writes.
#include "core/storage/FieldValue.h"
#include "core/storage/SchemaTypes.h"

#include <utility>

namespace velarin {

class Recordset;

namespace IncomingRow {

// The values of a row by field name, as read.
using Values = QList<std::pair<QString, FieldValue>>;
Values valuesOf(const Recordset& row);
// The fields of a table as its cursor describes them.
QList<FieldDef> fieldsOf(const Recordset& rows);

// The longest key list the analysis writes, and the longest key.
constexpr qsizetype kMaxKeyList = 2048;
constexpr qsizetype kMaxKey = 24;

// Why an identifier is not one of a permanent idea; empty when it is.
QString idFault(const QString& id);
// Why an idea row cannot be imported into a table of those fields; empty when it can.
QString ideaFault(const Values& row, const QList<FieldDef>& local);
// Why a row of any other table cannot be copied into a table of those fields
// (its texts and dates); empty when it can.
QString fieldsFault(const Values& row, const QList<FieldDef>& local);
// Why a key list cannot be written to the key table; empty when it can.
QString keyListFault(const QString& keyList);
// A day count the program can show as a date.
bool isCalendarDate(double days);

} // namespace IncomingRow

} // namespace velarin
