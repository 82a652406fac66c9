/*
 * Copies a base file into a scratch database with the prefix "mesure". It times the copy together
 * with a vacuum and analyse of the result, in seconds.
 */
#include "support/ServerCopy.h"

#include "core/storage/base/BaseCopy.h"
#include "core/storage/pg/PgConnection.h"

#include <QElapsedTimer>

namespace velarin::bench {

ServerCopy::ServerCopy(const QString& file) : m_database(QStringLiteral("mesure"))
{
    if (m_database.connect().isEmpty())
        return;
    QElapsedTimer timer;
    timer.start();
    const auto engine = makeEngine();
    BaseCopy::copy(*engine, file, m_database.connect());
    // Gathers planner statistics on the copied tables before anything queries them. Its time
    // counts in copySeconds.
    PgConnection(m_database.connect()).exec(QStringLiteral("VACUUM (ANALYZE)"));
    m_copySeconds = static_cast<double>(timer.elapsed()) / 1000.0;
}

} // namespace velarin::bench
