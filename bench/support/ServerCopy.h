#pragma once
// A generated base copied into a database of its own on the benchmark's
// server: VELARIN_BENCH_PG, or the test cluster named by VELARIN_TEST_PG (a
// libpq connection string to an administrator's database).  Dropped at the end.
#include <QString>

namespace velarin::bench {

class ServerCopy {
public:
    // Copies the base file; without a server named, nothing is done.
    explicit ServerCopy(const QString& file);
    ~ServerCopy();
    ServerCopy(const ServerCopy&) = delete;
    ServerCopy& operator=(const ServerCopy&) = delete;

    bool available() const { return !m_connect.isEmpty(); }
    // The connection string of the copy.
    const QString& connect() const { return m_connect; }
    double copySeconds() const { return m_copySeconds; }

private:
    QString m_admin;
    QString m_name;
    QString m_connect;
    double m_copySeconds = 0;
};

} // namespace velarin::bench
