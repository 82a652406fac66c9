#pragma once
// A table cursor of the SQLite backend.  Rows are read by rowid; moves go
// through the rowids of the table in the order of the current index, taken
// again whenever the table may have changed.  Seeks query the index directly.
#include "core/storage/TableCursor.h"

#include <QHash>
#include <vector>

namespace velarin {

class SqliteDatabase;

class SqliteTableCursor final : public TableCursor {
public:
    SqliteTableCursor(SqliteDatabase& db, TableDef def);
    ~SqliteTableCursor() override;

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
    QString selectColumns() const;
    bool loadRow(qint64 rowid);
    void takeFirstOf(const QString& sql, const QList<FieldValue>& params);
    void refreshKeys();
    qint64 currentKeyPosition();
    void moveToKey(qint64 position);
    void requireRow() const;
    void releaseLock();
    QByteArray changedMask() const;
    // The INSERT statement for the fields given to the row being added.
    const QString& insertSql();
    void insertRow();
    void updateRow();

    SqliteDatabase& m_db;
    TableDef m_def;
    IndexDef m_index;
    State m_state = State::Bof;
    qint64 m_rowid = 0;
    std::vector<FieldValue> m_values;
    // Rowids in index order, with the change stamp they were read at.
    std::vector<qint64> m_keys;
    QHash<qint64, qint64> m_keyPositions;
    qint64 m_keysStamp = -1;
    qint64 m_keyPos = -1; // position of the current row in m_keys, -1 when unknown
    bool m_noMatch = false;
    Edit m_edit = Edit::None;
    std::vector<FieldValue> m_buffer;
    std::vector<bool> m_changed;
    qint64 m_lockedRow = -1;
    qint64 m_lastModified = -1;
    QHash<QByteArray, QString> m_insertSql; // by the mask of the fields given
};

} // namespace velarin
