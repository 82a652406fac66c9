#pragma once
// A generated base copied into a database of its own on the benchmark's
// server (see ScratchDatabase), dropped at the end.
#include "support/ScratchDatabase.h"

#include <QString>

namespace velarin::bench {

class ServerCopy {
public:
    // Copies the base file; without a server named, nothing is done.
    explicit ServerCopy(const QString& file);

    bool available() const { return !connect().isEmpty(); }
    // The connection string of the copy.
    const QString& connect() const { return m_database.connect(); }
    double copySeconds() const { return m_copySeconds; }

private:
    ScratchDatabase m_database;
    double m_copySeconds = 0;
};

} // namespace velarin::bench
