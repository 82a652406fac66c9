#pragma once
// A cursor on one table of the base: rows in the order of a chosen index, seek
// on that index, and the editing of rows (add, edit, update, delete).
#include "core/storage/Recordset.h"

namespace velarin {

class TableCursor : public Recordset {
public:
    virtual QString tableName() const = 0;

    // Orders the rows by the named index (letter case ignored); throws 3011
    // when the table has no such index.  An empty name means the table's own order.
    virtual void setIndex(const QString& indexName) = 0;
    virtual QString index() const = 0;
    // Seeks the first row whose index fields equal the values ("=" only).
    // noMatch() tells whether none was found; the current row is then undefined.
    virtual void seek(const QList<FieldValue>& values) = 0;
    virtual bool noMatch() const = 0;

    // Editing: addNew() or edit() start it, setValue() changes the edited row,
    // update() writes it, cancelUpdate() drops it.  In a shared base edit() takes
    // the row's lock (error 3260 when another program holds it).
    virtual void addNew() = 0;
    virtual void edit() = 0;
    virtual void setValue(int position, const FieldValue& value) = 0;
    virtual void update() = 0;
    virtual void cancelUpdate() = 0;
    virtual void deleteRow() = 0;
    virtual bool editing() const = 0;
    // Bookmark of the row last added or changed.
    virtual Bookmark lastModified() const = 0;

    void setValue(const QString& name, const FieldValue& v) { setValue(requirePosition(name), v); }
    // Adds text at the end of a long value of the edited row (Null counts as empty).
    void appendChunk(const QString& name, const QString& text)
    {
        setValue(name, value(name).toString() + text);
    }
};

} // namespace velarin
