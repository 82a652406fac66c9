#include "support/ServerCopy.h"

#include "core/storage/BaseCopy.h"
#include "core/storage/DbError.h"
#include "core/storage/pg/PgConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace velarin::bench {

ServerCopy::ServerCopy(const QString& file)
{
    m_admin = qEnvironmentVariable("VELARIN_BENCH_PG", qEnvironmentVariable("VELARIN_TEST_PG"));
    if (m_admin.isEmpty())
        return;
    m_name = QStringLiteral("mesure_%1").arg(QCoreApplication::applicationPid());
    PgConnection admin(m_admin);
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    admin.exec(QStringLiteral("CREATE DATABASE %1").arg(m_name));
    m_connect = m_admin + QStringLiteral(" dbname=") + m_name;
    QElapsedTimer timer;
    timer.start();
    const auto engine = makeEngine();
    BaseCopy::copy(*engine, file, m_connect);
    PgConnection(m_connect).exec(QStringLiteral("VACUUM (ANALYZE)"));
    m_copySeconds = static_cast<double>(timer.elapsed()) / 1000.0;
}

ServerCopy::~ServerCopy()
{
    if (m_name.isEmpty())
        return;
    try {
        PgConnection(m_admin).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (const DbError&) {
        // The cluster may be gone already.
    }
}

} // namespace velarin::bench
