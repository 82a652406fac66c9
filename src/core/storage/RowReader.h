#pragma once
// The rows of a selection read one after the other, forward only, without
// keeping them: a reader that stops early never has the rest computed.
#include "core/storage/FieldValue.h"

#include <QString>

namespace velarin {

class RowReader {
public:
    virtual ~RowReader() = default;

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int position) const = 0;
    // Moves to the next row; false after the last one.  Throws DbError.
    virtual bool next() = 0;
    // A value of the current row.
    virtual FieldValue value(int position) const = 0;
};

} // namespace velarin
