/*
 * Keeps the SYSOrigines table, which maps an idea of another base, known by its identifier and
 * creation date, to the local copy it was imported as. Whether the table exists is asked of the
 * base once and cached in m_exists (1 present, 0 absent). Lookups on a base without the table
 * return empty.
 */
#include "core/exchange/ImportOrigins.h"

#include "core/storage/Database.h"

namespace velarin {

namespace {
// Half a minute either side: dates are compared to the minute.
constexpr double kHalfMinute = 0.5 / 1440.0;
} // namespace

bool ImportOrigins::tableExists()
{
    if (m_exists < 0)
        m_exists = m_db.hasTable(kTable) ? 1 : 0;
    return m_exists == 1;
}

QString ImportOrigins::localCopy(const QString& id, double created)
{
    if (!tableExists())
        return {};
    // The window is open at both ends. For a creation date of 45000.0 days, only stored dates
    // strictly between 45000.0 − 0.000347 and 45000.0 + 0.000347 match, and the first matching row
    // is taken.
    const auto rows = m_db.openSnapshot(
        QStringLiteral("SELECT CluqLocal FROM SYSOrigines WHERE Cluq = ? AND DteCre > ? AND DteCre < ?"),
        {id, created - kHalfMinute, created + kHalfMinute});
    return rows->rows().empty() ? QString() : rows->rows()[0][0].toString().trimmed();
}

void ImportOrigins::remember(const QString& id, double created, const QString& localId)
{
    if (!tableExists()) {
        m_db.createTable({kTable,
                          {{QStringLiteral("Cluq"), FieldType::Text, 12},
                           {QStringLiteral("DteCre"), FieldType::Date, 0},
                           {QStringLiteral("CluqLocal"), FieldType::Text, 12}},
                          {{QStringLiteral("SYSOrigineCluq"), {QStringLiteral("Cluq")}, false, false}}});
        m_exists = -1; // a rollback may undo the creation: asked again next time
    }
    m_db.execute(QStringLiteral("INSERT INTO SYSOrigines (Cluq, DteCre, CluqLocal) VALUES (?, ?, ?)"),
                 {id, created, localId});
}

} // namespace velarin
