#pragma once
// A table cursor of a base on the server.  Each move asks the server for the
// row that follows (or precedes) the current one in the order of the index,
// ties ordered by the hidden row number, so that a move costs one indexed read
// however large the table, and sees the rows as they are now.
#include "core/storage/TableCursor.h"

#include <vector>

namespace velarin {

class PgDatabase;

class PgTableCursor final : public TableCursor {
public:
    PgTableCursor(PgDatabase& db, TableDef def);
    ~PgTableCursor() override;

    int fieldCount() const override { return static_cast<int>(m_def.fields.size()); }
    FieldDef fieldDef(int position) const override;
    int fieldPosition(const QString& name) const override { return m_def.fieldIndex(name); }
    using Recordset::fieldDef;
    using Recordset::value;
    using TableCursor::setValue;

    bool bof() const override { return m_state == State::Bof || m_state == State::Empty; }
    bool eof() const override { return m_state == State::Eof || m_state == State::Empty; }
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    qint64 recordCount() override;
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

private:
    enum class State { Row, Bof, Eof, Empty, Deleted };
    enum class Edit { None, Adding, Editing };

    QString orderBy(bool descending) const;
    // The condition of the rows after (or before) the current one, its values in params.
    QString beyond(bool after, QList<FieldValue>& params) const;
    // Reads the first row of a selection of the table; false when there is none.
    bool take(const QString& where, const QList<FieldValue>& params, bool descending);
    void step(bool forward);
    void requireRow() const;
    void checkPosition(int position) const;
    void releaseLock();
    void insertRow();
    void updateRow();

    PgDatabase& m_db;
    TableDef m_def;
    QString m_columns; // the selected columns, the row number first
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
};

} // namespace velarin
