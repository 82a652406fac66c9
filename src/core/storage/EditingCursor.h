#pragma once
// What the table cursors of both engines share: the current row named by its
// row number, the index, the seek, the editing of rows with its buffer and the
// row's edit lock.  Each engine reads and writes the rows.
#include "core/storage/RowLocks.h"
#include "core/storage/TableCursor.h"

#include <vector>

namespace velarin {

class EditingCursor : public TableCursor {
public:
    int fieldCount() const override { return static_cast<int>(m_def.fields.size()); }
    FieldDef fieldDef(int position) const override;
    int fieldPosition(const QString& name) const override { return m_def.fieldIndex(name); }
    using Recordset::fieldDef;
    using Recordset::value;
    using TableCursor::setValue;

    bool bof() const override { return m_state == State::Bof || m_state == State::Empty; }
    bool eof() const override { return m_state == State::Eof || m_state == State::Empty; }
    Bookmark bookmark() const override;
    void setBookmark(const Bookmark& b) override;
    FieldValue value(int position) const override;

    QString tableName() const override { return m_def.name; }
    void setIndex(const QString& indexName) override;
    QString index() const override { return m_index.name; }
    void seek(const QList<FieldValue>& values) override;
    bool noMatch() const override { return m_noMatch; }

    void addNew() override;
    void edit() override;
    void setValue(int position, const FieldValue& value) override;
    void update() override;
    void cancelUpdate() override;
    void deleteRow() override;
    bool editing() const override { return m_edit != Edit::None; }
    Bookmark lastModified() const override;

protected:
    explicit EditingCursor(TableDef def) : m_def(std::move(def)) {}
    // Frees the row's lock; call from the destructor of the engine's cursor.
    void releaseLockQuietly();

    enum class State { Row, Bof, Eof, Empty, Deleted };
    enum class Edit { None, Adding, Editing };

    // What each engine does.
    virtual void requireWritable() const = 0;
    virtual RowLocks* rowLocks() = 0;
    virtual QString parameterMark(int number) const = 0;
    // Reads a row into m_rowid and m_values (state Row); false when it is gone.
    virtual bool loadRow(qint64 rowid) = 0;
    // Reads the first row meeting a condition in the order of the index.
    virtual bool seekRow(const QString& condition, const QList<FieldValue>& params) = 0;
    virtual void indexChanged() = 0;
    // Writes the edited row (new or changed) and sets m_lastModified.
    virtual void insertRow() = 0;
    virtual void updateRow() = 0;
    virtual void removeCurrentRow() = 0;

    void requireRow() const;
    // The fields given a value in the edited row: quoted names, parameter marks
    // numbered after those already in params, and the values added to params.
    void changedFields(QStringList* names, QStringList* marks, QList<FieldValue>* params) const;
    // "name = mark" for each field given a value, joined by commas; empty when none.
    QString changedAssignments(QList<FieldValue>* params) const;

    TableDef m_def;
    IndexDef m_index;
    State m_state = State::Bof;
    qint64 m_rowid = 0;
    std::vector<FieldValue> m_values;
    bool m_noMatch = false;
    Edit m_edit = Edit::None;
    std::vector<FieldValue> m_buffer;
    std::vector<bool> m_changed;
    qint64 m_lockedRow = -1;
    qint64 m_lastModified = -1;

private:
    void checkPosition(int position) const;
    void releaseLock();
};

// The quoted name of a table or field.
QString quotedName(const QString& identifier);

} // namespace velarin
