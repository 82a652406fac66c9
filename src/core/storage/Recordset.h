#pragma once
// What table cursors and snapshots share: a current row among ordered rows,
// the moves, the beginning and end flags, bookmarks and field access.
#include "core/storage/FieldValue.h"
#include "core/storage/SchemaTypes.h"

#include <QByteArray>

namespace velarin {

using Bookmark = QByteArray;

class Recordset {
public:
    virtual ~Recordset() = default;

    virtual int fieldCount() const = 0;
    virtual FieldDef fieldDef(int position) const = 0;
    // Position of a field by name (letter case ignored); -1 when absent.
    virtual int fieldPosition(const QString& name) const = 0;

    virtual bool bof() const = 0;
    virtual bool eof() const = 0;
    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;
    virtual qint64 recordCount() = 0;

    virtual Bookmark bookmark() const = 0;         // throws 3021 without a current row
    virtual void setBookmark(const Bookmark& b) = 0;

    // The current row's value; throws 3021 without a current row.
    virtual FieldValue value(int position) const = 0;

    // By name; throws 3265 when the field does not exist.
    FieldValue value(const QString& name) const { return value(requirePosition(name)); }
    FieldDef fieldDef(const QString& name) const { return fieldDef(requirePosition(name)); }
    bool hasRow() const { return !bof() && !eof(); }
    // The length of the current value in characters (the defined size is fieldDef().size).
    qsizetype valueSize(const QString& name) const { return value(name).toString().size(); }
    // A piece of a long value, from offset (0-based).
    QString getChunk(const QString& name, qsizetype offset, qsizetype length) const
    {
        return value(name).toString().mid(offset, length);
    }
    int requirePosition(const QString& name) const;
};

} // namespace velarin
