#pragma once
// The rows of a selection on the server, with the fields they come from, read
// one at a time as the server sends them.  The hidden row number of the tables
// is left out, so that "SELECT *" gives the fields of the table as on base files.
#include "core/storage/RowReader.h"
#include "core/storage/pg/PgConnection.h"

#include <deque>
#include <functional>
#include <vector>

namespace velarin {

class PgRowReader final : public RowReader, private PgRowSink {
public:
    // The field of a table column: the table's number and the column's.
    using StoredField = std::function<FieldDef(unsigned, int)>;
    // Starts the selection (see PgConnection::startRows); throws its error.
    PgRowReader(PgConnection& connection, const QString& sql, const QList<FieldValue>& params, bool guarded,
                const StoredField& storedField);
    ~PgRowReader() override;
    PgRowReader(const PgRowReader&) = delete;
    PgRowReader& operator=(const PgRowReader&) = delete;

    int fieldCount() const override { return static_cast<int>(m_columns.size()); }
    FieldDef fieldDef(int position) const override { return m_fields.value(position); }
    bool next() override;
    FieldValue value(int position) const override;

    const QList<FieldDef>& fields() const { return m_fields; }

private:
    // Rows read ahead are kept as values: the server's row results are large.
    void keep(const PgResult& result) override;
    void detach() override { m_connection = nullptr; }
    void describe(const PgResult& result, const StoredField& storedField);

    PgConnection* m_connection; // null once it gives no more rows
    std::deque<std::vector<FieldValue>> m_kept; // rows read ahead, every column
    std::optional<PgResult> m_error; // the error that ended the rows read ahead
    std::optional<PgResult> m_row; // the current row as the server sent it
    std::vector<FieldValue> m_keptRow; // or as it was read ahead
    bool m_onKeptRow = false;
    std::vector<int> m_columns; // result columns shown, in order
    QList<FieldDef> m_fields;
};

} // namespace velarin
