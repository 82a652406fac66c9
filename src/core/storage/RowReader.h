#pragma once
// The rows of a selection read one after the other, straight from the engine:
// nothing is copied beyond the current row, so a page of a large result costs
// no more than the page.
#include "core/storage/FieldValue.h"
#include "core/storage/SchemaTypes.h"

#include <QString>

namespace velarin {

class RowReader {
public:
    virtual ~RowReader() = default;

    virtual int fieldCount() const = 0;
    virtual FieldDef fieldDef(int position) const = 0;
    QString fieldName(int position) const { return fieldDef(position).name; }
    // Moves to the next row (the first one at the first call); false at the end.
    virtual bool next() = 0;
    // A value of the current row.
    virtual FieldValue value(int position) const = 0;
};

} // namespace velarin
