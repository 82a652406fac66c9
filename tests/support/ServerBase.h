#pragma once
// An empty database of its own on the test server (the cluster that
// scripts/test.sh starts and names in VELARIN_TEST_PG), dropped at the end.
#include <QString>
#include <memory>

namespace velarin::test {

class ServerBase {
public:
    // Null when no test server is named.
    static std::unique_ptr<ServerBase> make();
    ~ServerBase();
    ServerBase(const ServerBase&) = delete;
    ServerBase& operator=(const ServerBase&) = delete;

    // The connection string of the database.
    const QString& connect() const { return m_connect; }

private:
    ServerBase(QString admin, QString name);

    QString m_admin;
    QString m_name;
    QString m_connect;
};

} // namespace velarin::test
