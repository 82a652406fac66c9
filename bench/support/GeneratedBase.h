#pragma once
// A standard idea base filled with generated ideas, built once per benchmark
// program in a temporary directory.
#include "core/storage/Engine.h"

#include <QStringList>
#include <QTemporaryDir>

namespace velarin::bench {

struct GeneratedBaseShape {
    int ideas = 100000;
    int keysPerIdea = 10;
    // Key "CLEFnn" is carried by every idea whose number ends in nn (ideas / 100 each).
    bool carrierKeys = false;
};

class GeneratedBase {
public:
    explicit GeneratedBase(const GeneratedBaseShape& shape);

    QString directory() const { return m_dir.path(); }
    QString file() const { return m_dir.filePath(QStringLiteral("IDEES.MDB")); }
    double writeSeconds() const { return m_writeSeconds; }
    // The closing after the writing (it copies the write-ahead log into the file).
    double closeSeconds() const { return m_closeSeconds; }
    // The database, open in exclusive mode while the base is generated; closed after.
    static QString cluqOf(int i);
    static QStringList vocabulary();

private:
    void write(Database& db, const GeneratedBaseShape& shape);

    QTemporaryDir m_dir;
    double m_writeSeconds = 0;
    double m_closeSeconds = 0;
};

// The number of ideas to generate: VELARIN_BENCH_IDEAS, or `fallback`.
int benchIdeaCount(int fallback = 100000);

} // namespace velarin::bench
