/*
 * Stores the engine number and description; what() returns the description as std::string.
 */
#include "core/storage/DbError.h"

namespace velarin {

DbError::DbError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

} // namespace velarin
