#pragma once
// What each session of the load test did, one line per event in a file of its
// own, written as it goes so that the journal of a session killed midway is
// still read.  Times are the system's monotonic clock, shared by the processes.
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velarin::bench {

// Why an operation failed, from the message the program showed.
enum class Failure { LockRefused, Deadlock, Other };
Failure failureOf(const QString& message);

qint64 monotonicNs();

// A save that succeeded: the token it added to the idea's text and the order
// of its commit among all saves (a sequence read inside its transaction).
struct SaveEntry {
    int worker = 0;
    QString idea;
    QString token;
    qint64 order = -1;
};

// A time during which an edit lock was refused, or may have been held; an
// empty idea stands for every idea (a key correction).
struct Interval {
    int worker = 0;
    QString idea;
    qint64 from = 0;
    qint64 to = 0;
};

struct WorkerJournal {
    int worker = 0;
    bool finished = false;
    bool killed = false; // by the benchmark, midway
    QList<SaveEntry> saves;
    QList<Interval> holds;
    QList<Interval> refusals;
    int failedSaves = 0;
    int searches = 0;
    int corrections = 0;
    int correctionsRefused = 0;
    int deadlocks = 0;
    QStringList errors;
    // Of a session killed midway: the lock it was taking or holding (the end
    // of the interval unknown) and the token of the save it was making, which
    // may have committed or not.
    std::optional<Interval> openHold;
    QString tokenInDoubt;

    static WorkerJournal read(int worker, const QString& path);
};

class JournalWriter {
public:
    explicit JournalWriter(const QString& path);

    // Before an edit lock is asked for, and before a save.
    void taking(const QString& idea, qint64 from);
    void saving(const QString& token);
    void saved(const QString& idea, const QString& token, qint64 order);
    void saveFailed(const QString& idea, const QString& message);
    void held(const QString& idea, qint64 from, qint64 to);
    void refused(const QString& idea, qint64 from, qint64 to);
    void searched(const QString& key, int found);
    void corrected(bool done, const QString& message);
    void error(const QString& message);
    void finished();

private:
    void line(const QStringList& fields);

    QFile m_file;
};

} // namespace velarin::bench
