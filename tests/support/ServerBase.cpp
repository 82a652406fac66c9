/*
 * make creates a database with a fresh random name through the admin connection named in
 * VELARIN_TEST_PG. The object's connection string is that admin string with the new dbname added.
 * The destructor drops the database with FORCE, which also closes connections still open.
 */
#include "support/ServerBase.h"

#include "core/storage/DbError.h"
#include "core/storage/pg/PgConnection.h"

#include <QCoreApplication>
#include <QUuid>

namespace velarin::test {

std::unique_ptr<ServerBase> ServerBase::make()
{
    const QString admin = qEnvironmentVariable("VELARIN_TEST_PG");
    if (admin.isEmpty())
        return nullptr;
    // Id128 gives the UUID as hex digits only, so 16 of them after "essai_" make a name that works
    // unquoted in CREATE and DROP.
    const QString name = QStringLiteral("essai_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    PgConnection(admin).exec(QStringLiteral("CREATE DATABASE %1").arg(name));
    return std::unique_ptr<ServerBase>(new ServerBase(admin, name));
}

ServerBase::ServerBase(QString admin, QString name)
    : m_admin(std::move(admin)), m_name(std::move(name)), m_connect(m_admin + QStringLiteral(" dbname=") + m_name)
{
}

ServerBase::~ServerBase()
{
    try {
        PgConnection(m_admin).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (const DbError&) {
        // The cluster goes at the end of the run anyway.
    }
}

} // namespace velarin::test
