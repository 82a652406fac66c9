#pragma once
// A read-only copy of the rows of a statement, taken when it is opened.  It can
// be cloned, and filtered or sorted into a new snapshot by the engine.
#include "core/storage/Recordset.h"

#include <QList>
#include <memory>
#include <vector>

namespace velarin {

class Database;

class Snapshot : public Recordset {
public:
    using Row = std::vector<FieldValue>;

    // sql: the statement as given (Jet SQL); params: its parameter values.
    Snapshot(Database* db, QString sql, QList<FieldValue> params, QList<FieldDef> fields,
             std::vector<Row> rows);

    int fieldCount() const override { return static_cast<int>(m_fields.size()); }
    FieldDef fieldDef(int position) const override;
    int fieldPosition(const QString& name) const override;
    bool bof() const override { return m_pos < 0 || m_rows.empty(); }
    bool eof() const override { return m_pos >= rowCount() || m_rows.empty(); }
    void moveFirst() override { m_pos = 0; }
    void moveLast() override { m_pos = rowCount() - 1; }
    void moveNext() override;
    void movePrevious() override;
    qint64 recordCount() override { return rowCount(); }
    Bookmark bookmark() const override;
    void setBookmark(const Bookmark& b) override;
    FieldValue value(int position) const override;
    using Recordset::value;
    using Recordset::fieldDef;

    // 1-based position of the current row (0 without one).
    qint64 absolutePosition() const { return hasRow() ? m_pos + 1 : 0; }
    const std::vector<Row>& rows() const { return m_rows; }
    const QString& sql() const { return m_sql; }

    std::unique_ptr<Snapshot> clone() const;
    // A new snapshot of the rows that meet a Jet condition / in a Jet order.
    std::unique_ptr<Snapshot> filtered(const QString& condition) const;
    std::unique_ptr<Snapshot> sorted(const QString& orderBy) const;

private:
    qint64 rowCount() const { return static_cast<qint64>(m_rows.size()); }

    Database* m_db;
    QString m_sql;
    QList<FieldValue> m_params;
    QList<FieldDef> m_fields;
    std::vector<Row> m_rows;
    qint64 m_pos = 0;
};

} // namespace velarin
