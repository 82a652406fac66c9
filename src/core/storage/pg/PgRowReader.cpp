/*
 * Reads a selection's rows through the connection's row-by-row mode, acting as its row sink. The
 * constructor starts the rows and keeps the first result. keep() stores rows read ahead as plain
 * values, together with the error that ended them, and detach() drops the connection. next()
 * serves kept rows first, then any kept error, then rows fetched live. value() maps shown
 * positions to result columns.
 */
#include "core/storage/pg/PgRowReader.h"

#include "core/storage/DbError.h"
#include "core/storage/pg/PgErrors.h"
#include "core/storage/pg/PgTypes.h"

namespace velarin {

namespace {
using namespace pgtype;

// Only columns with no table are typed this way; any server type not listed reads as Memo.
FieldType computedType(unsigned type)
{
    switch (type) {
    case kInt2: return FieldType::Integer;
    case kInt4:
    case kInt8: return FieldType::Long;
    case kFloat4: return FieldType::Single;
    case kFloat8:
    case kNumeric: return FieldType::Double;
    case kBool: return FieldType::YesNo;
    default: return FieldType::Memo;
    }
}
} // namespace

PgRowReader::PgRowReader(PgConnection& connection, const QString& sql, const QList<FieldValue>& params,
                         bool guarded, const StoredField& storedField)
    : m_connection(&connection)
{
    // A first result that is no row means the selection gave none, so the connection is let go at
    // once.
    const PgResult first = connection.startRows(sql, params, guarded, this);
    if (first.isRow())
        keep(first);
    else
        m_connection = nullptr; // no row
    // describe may throw while reading a stored field; the started rows are stopped first, so the
    // connection is not left in the middle of a selection.
    try {
        describe(first, storedField);
    } catch (...) {
        if (m_connection)
            m_connection->stopRows(this);
        throw;
    }
}

PgRowReader::~PgRowReader()
{
    if (!m_connection)
        return;
    // A destructor must not throw, so a lost connection is ignored here.
    try {
        m_connection->stopRows(this);
    } catch (const DbError&) {
        // The connection is lost: nothing is left to read.
    }
}

void PgRowReader::describe(const PgResult& result, const StoredField& storedField)
{
    for (int i = 0; i < result.columnCount(); ++i) {
        const QString name = result.columnName(i);
        const unsigned table = result.columnTable(i);
        // Only a table's _rowid_ is hidden; a computed column of that name is shown.
        if (table != 0 && name == QLatin1String("_rowid_"))
            continue;
        FieldDef field{name, computedType(result.columnType(i)), 0};
        // A table column takes its type and size from the stored field rather than from the
        // server's type.
        if (table != 0) {
            const FieldDef stored = storedField(table, result.columnNumber(i));
            field.type = stored.type;
            field.size = stored.size;
        }
        // Maps shown positions to result columns: if _rowid_ is result column 0 and a field is
        // column 1, position 0 reads column 1.
        m_columns.push_back(i);
        m_fields << field;
    }
}

void PgRowReader::keep(const PgResult& result)
{
    // A non-row result ends the read-ahead; next() throws it only after the kept rows have been
    // served.
    if (!result.isRow()) {
        m_error = result;
        return;
    }
    std::vector<FieldValue> row;
    row.reserve(static_cast<size_t>(result.columnCount()));
    // Every result column is kept, hidden ones included, because m_columns indexes the result's
    // columns.
    for (int c = 0; c < result.columnCount(); ++c)
        row.push_back(result.value(0, c));
    m_kept.push_back(std::move(row));
}

bool PgRowReader::next()
{
    m_row.reset();
    m_onKeptRow = !m_kept.empty();
    if (m_onKeptRow) {
        m_keptRow = std::move(m_kept.front());
        m_kept.pop_front();
        return true;
    }
    // The error is taken out before it is thrown, so a second call finds no error and reports no
    // more rows.
    if (m_error) {
        const PgResult error = *std::exchange(m_error, std::nullopt);
        throw pgError(error.handle(), {});
    }
    if (!m_connection)
        return false;
    try {
        m_row = m_connection->nextRow();
    } catch (const DbError&) {
        // The connection is dropped so the destructor does not try to stop rows on it again.
        m_connection = nullptr;
        throw;
    }
    if (!m_row)
        m_connection = nullptr;
    return m_row.has_value();
}

FieldValue PgRowReader::value(int position) const
{
    if (!m_row && !m_onKeptRow)
        throw DbError(DbErr::kNoCurrentRow, QStringLiteral("Aucun enregistrement en cours."));
    if (position < 0 || position >= fieldCount())
        throw DbError(DbErr::kFieldNotFound, QStringLiteral("Élément non trouvé dans cette collection."));
    const int column = m_columns[static_cast<size_t>(position)];
    return m_onKeptRow ? m_keptRow[static_cast<size_t>(column)] : m_row->value(0, column);
}

} // namespace velarin
