#pragma once
// Copies what can be read of a damaged base into a fresh file: the schema, then
// the rows of every table, passing over the parts that cannot be read.
#include <QString>

namespace velarin {

class SqliteRepair {
public:
    // Throws DbError 3049 when not even the schema can be read.
    static void copyReadableRows(const QString& damaged, const QString& fresh);
};

} // namespace velarin
