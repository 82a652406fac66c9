#pragma once
// The rules every engine applies before changing a table: a new field or index
// must not exist yet, and an index names fields of its table.  Throw DbError.
#include "core/storage/SchemaTypes.h"

namespace velarin {

void requireNewField(const TableDef& def, const FieldDef& field);
void requireNewIndex(const TableDef& def, const IndexDef& index);

} // namespace velarin
