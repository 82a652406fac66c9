#pragma once
// The rows of a selection on the server, with the fields they come from.  The
// hidden row number of the tables is left out, so that "SELECT *" gives the
// fields of the table as on base files.
#include "core/storage/RowReader.h"
#include "core/storage/pg/PgConnection.h"

#include <functional>
#include <vector>

namespace velarin {

class PgRowReader final : public RowReader {
public:
    // The field of a table column: the table's number and the column's.
    using StoredField = std::function<FieldDef(unsigned, int)>;
    PgRowReader(PgResult result, const StoredField& storedField);

    int fieldCount() const override { return static_cast<int>(m_columns.size()); }
    FieldDef fieldDef(int position) const override { return m_fields.value(position); }
    bool next() override { return ++m_row < m_result.rowCount(); }
    FieldValue value(int position) const override;

    const QList<FieldDef>& fields() const { return m_fields; }
    int rowCount() const { return m_result.rowCount(); }

private:
    PgResult m_result;
    std::vector<int> m_columns; // result columns shown, in order
    QList<FieldDef> m_fields;
    int m_row = -1;
};

} // namespace velarin
