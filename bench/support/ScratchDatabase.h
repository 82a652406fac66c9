#pragma once
// A database of its own on the benchmark's server (VELARIN_BENCH_PG, or the
// test cluster named by VELARIN_TEST_PG: a libpq connection string to an
// administrator's database), created empty and dropped at the end.
#include <QString>

namespace velarin::bench {

class ScratchDatabase {
public:
    // Without a server named, nothing is made; a server that refuses throws DbError.
    explicit ScratchDatabase(const QString& prefix);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    bool serverNamed() const { return !m_admin.isEmpty(); }
    // The connection string of the database, empty when none was made.
    const QString& connect() const { return m_connect; }

private:
    QString m_admin;
    QString m_name;
    QString m_connect;
};

} // namespace velarin::bench
