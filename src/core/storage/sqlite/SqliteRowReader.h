#pragma once
// The forward-only reader of the SQLite backend, and its cancellable count.
#include "core/storage/RowReader.h"
#include "core/storage/sqlite/SqliteStatement.h"

#include <functional>

namespace velarin {

class SqliteRowReader final : public RowReader {
public:
    // Takes a statement that only reads (3075 otherwise).
    explicit SqliteRowReader(SqliteStatement statement);

    int fieldCount() const override { return m_statement.columnCount(); }
    FieldDef fieldDef(int position) const override;
    bool next() override { return m_statement.step(); }
    FieldValue value(int position) const override { return m_statement.column(position); }

private:
    SqliteStatement m_statement;
};

// SELECT Count(*) over a translated selection; `stop` is asked every few
// thousand steps of the engine and a true answer interrupts the count
// (DbError kInterrupted).
qint64 sqliteCountRows(sqlite3* db, const QString& translatedSql, const std::function<bool()>& stop);

} // namespace velarin
