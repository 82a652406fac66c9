/*
 * Creates an empty PostgreSQL database through an administrator connection read from the
 * environment, and drops it again when the object is destroyed. When neither variable is set,
 * nothing is created and the destructor does nothing.
 */
#include "support/ScratchDatabase.h"

#include "core/storage/DbError.h"
#include "core/storage/pg/PgConnection.h"

#include <QCoreApplication>

namespace velarin::bench {

namespace {

void dropDatabase(PgConnection& admin, const QString& name)
{
    // IF EXISTS makes the drop harmless when there is no such database. FORCE ends other
    // connections to it, so an open one does not make the drop fail.
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

} // namespace

ScratchDatabase::ScratchDatabase(const QString& prefix)
    : m_admin(qEnvironmentVariable("VELARIN_BENCH_PG", qEnvironmentVariable("VELARIN_TEST_PG")))
{
    if (m_admin.isEmpty())
        return;
    // Prefix "mesure" in process 4242 gives "mesure_4242". Dropping it first clears one left
    // behind by an earlier run with the same process id.
    const QString name = QStringLiteral("%1_%2").arg(prefix).arg(QCoreApplication::applicationPid());
    PgConnection admin(m_admin);
    dropDatabase(admin, name);
    admin.exec(QStringLiteral("CREATE DATABASE %1").arg(name));
    // The name and connection string are set only after both statements ran, so connect() stays
    // empty unless the database was made.
    m_name = name;
    m_connect = m_admin + QStringLiteral(" dbname=") + m_name;
}

ScratchDatabase::~ScratchDatabase()
{
    if (m_name.isEmpty())
        return;
    // A destructor must not throw, so a failing drop is swallowed.
    try {
        PgConnection admin(m_admin);
        dropDatabase(admin, m_name);
    } catch (const DbError&) {
        // The cluster may be gone already.
    }
}

} // namespace velarin::bench
