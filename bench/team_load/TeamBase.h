#pragma once
// The team's base for the load test: a database of its own on the benchmark's
// server (VELARIN_BENCH_PG, or the test cluster named by VELARIN_TEST_PG), a
// base directory whose IDEES.ini names it in "Connect", the standard base
// created in it and a few shared ideas that every session works on.  The
// database is dropped at the end.
#include "support/ScratchDatabase.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace velarin::bench {

// The keys the sessions give to ideas, search and correct.
QStringList teamKeys();

class TeamBase {
public:
    // Without a server named, available() is false and nothing is made.
    explicit TeamBase(int sharedIdeas);
    ~TeamBase();
    TeamBase(const TeamBase&) = delete;
    TeamBase& operator=(const TeamBase&) = delete;

    // A server is named (the base may still have failed: see failure()).
    bool available() const { return !m_failure.isEmpty() || !m_connect.isEmpty(); }
    // Why the base could not be made, empty when it was.
    const QString& failure() const { return m_failure; }
    QString directory() const { return m_dir.path(); }
    const QString& connect() const { return m_connect; }
    const QStringList& sharedIdeas() const { return m_shared; }

private:
    void make(int sharedIdeas);

    QTemporaryDir m_dir;
    std::unique_ptr<ScratchDatabase> m_database;
    QString m_connect;
    QString m_failure;
    QStringList m_shared;
};

} // namespace velarin::bench
