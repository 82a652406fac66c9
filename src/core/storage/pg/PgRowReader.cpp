#include "core/storage/pg/PgRowReader.h"

#include "core/storage/DbError.h"
#include "core/storage/pg/PgTypes.h"

namespace velarin {

namespace {
using namespace pgtype;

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

PgRowReader::PgRowReader(PgResult result, const StoredField& storedField) : m_result(std::move(result))
{
    for (int i = 0; i < m_result.columnCount(); ++i) {
        const QString name = m_result.columnName(i);
        const unsigned table = m_result.columnTable(i);
        if (table != 0 && name == QLatin1String("_rowid_"))
            continue;
        FieldDef field{name, computedType(m_result.columnType(i)), 0};
        if (table != 0) {
            const FieldDef stored = storedField(table, m_result.columnNumber(i));
            field.type = stored.type;
            field.size = stored.size;
        }
        m_columns.push_back(i);
        m_fields << field;
    }
}

FieldValue PgRowReader::value(int position) const
{
    if (m_row < 0 || m_row >= m_result.rowCount())
        throw DbError(DbErr::kNoCurrentRow, QStringLiteral("Aucun enregistrement en cours."));
    if (position < 0 || position >= fieldCount())
        throw DbError(DbErr::kFieldNotFound, QStringLiteral("Élément non trouvé dans cette collection."));
    return m_result.value(m_row, m_columns[static_cast<size_t>(position)]);
}

} // namespace velarin
