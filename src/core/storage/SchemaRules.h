#pragma once
// The rules every engine applies before changing a table: a new field or index
// must not exist yet, an index names fields of its table, an index removed
// exists.  Throw DbError.
#include "core/storage/SchemaTypes.h"

namespace velarin {

void requireNewField(const TableDef& def, const FieldDef& field);
void requireNewIndex(const TableDef& def, const IndexDef& index);
// The index with the fields' names spelled as the table has them.
IndexDef withStoredFields(const TableDef& def, IndexDef index);
// The index of the table of that name (letter case ignored); 3011 when none.
IndexDef existingIndex(const TableDef& def, const QString& name);

} // namespace velarin
