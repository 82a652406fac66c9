#pragma once
// Values and rows as velarin-cli prints them: one row a line, fields separated
// by tabs.
#include "core/storage/FieldValue.h"

namespace velarin {
class RowReader;
class Snapshot;
} // namespace velarin

namespace velarin::cli {

// One value on one line: tabs, line breaks and backslashes are written as \t, \n, \r and \\.
QString cell(const FieldValue& v);
// The field names, then every row.
void printRows(Snapshot& rows);
void printRows(RowReader& rows);

} // namespace velarin::cli
