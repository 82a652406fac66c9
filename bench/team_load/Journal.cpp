/*
 * Writes and reads the journal each session keeps of what it did. JournalWriter appends one
 * tab-separated line per event and flushes it at once. WorkerJournal::read replays those lines in
 * order into counts, saves and lock intervals, and keeps the lock and the save still open where
 * the journal stops. Messages are flattened so that a field never holds a tab or a newline.
 * failureOf sorts a failure message by its text.
 */
#include "team_load/Journal.h"

#include <QTextStream>
#include <time.h>

namespace velarin::bench {

Failure failureOf(const QString& message)
{
    // Deadlock is matched in English or French, regardless of case, and is checked first. A
    // message that also mentions a lock refused by someone else is counted as a deadlock.
    if (message.contains(QLatin1String("deadlock"), Qt::CaseInsensitive)
        || message.contains(QLatin1String("interblocage"), Qt::CaseInsensitive))
        return Failure::Deadlock;
    // The lock refusal is matched only on this exact French phrase, with case.
    if (message.contains(QLatin1String("en cours de modification par un autre")))
        return Failure::LockRefused;
    return Failure::Other;
}

qint64 monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    // CLOCK_MONOTONIC is shared system-wide, so times from different sessions can be compared. For
    // example, 3 s and 5 ns give 3,000,000,005.
    return static_cast<qint64>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

namespace {

QString flat(QString text)
{
    // Tabs would split fields and newlines would split lines when the journal is read back.
    text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

Interval intervalOf(int worker, const QStringList& f)
{
    // Fields 1 to 3 of an H or R line hold the idea, the start and the end. A missing field gives
    // an empty idea or 0.
    return {worker, f.value(1), f.value(2).toLongLong(), f.value(3).toLongLong()};
}

} // namespace

WorkerJournal WorkerJournal::read(int worker, const QString& path)
{
    WorkerJournal j;
    j.worker = worker;
    QFile file(path);
    // A journal that cannot be opened gives only the worker number, unfinished and empty.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return j;
    QTextStream in(&file);
    for (QString text = in.readLine(); !text.isNull(); text = in.readLine()) {
        const QStringList f = text.split(QLatin1Char('\t'));
        const QString kind = f.value(0);
        // A save's outcome (S or F) closes the token in doubt, and a held or refused line (H or R)
        // closes the open lock. A session that writes B, A, H, S leaves neither open. One killed
        // after A and before H leaves both open.
        if (kind == QLatin1String("S") || kind == QLatin1String("F"))
            j.tokenInDoubt.clear();
        if (kind == QLatin1String("H") || kind == QLatin1String("R"))
            j.openHold.reset();
        if (kind == QLatin1String("B"))
            j.openHold = Interval{worker, f.value(1), f.value(2).toLongLong(), 0};
        else if (kind == QLatin1String("A"))
            j.tokenInDoubt = f.value(1);
        else if (kind == QLatin1String("S"))
            j.saves << SaveEntry{worker, f.value(1), f.value(2), f.value(3).toLongLong()};
        else if (kind == QLatin1String("H"))
            j.holds << intervalOf(worker, f);
        else if (kind == QLatin1String("R"))
            j.refusals << intervalOf(worker, f);
        else if (kind == QLatin1String("Q"))
            ++j.searches;
        else if (kind == QLatin1String("F") || kind == QLatin1String("C") || kind == QLatin1String("E")) {
            // An E line has its message in field 1. F and C lines have it in field 2, after the
            // idea or the done flag.
            const QString message = f.value(kind == QLatin1String("E") ? 1 : 2);
            if (kind == QLatin1String("C"))
                ++j.corrections;
            if (kind == QLatin1String("F"))
                ++j.failedSaves;
            // A correction that succeeded has nothing to classify.
            if (kind == QLatin1String("C") && f.value(1) == QLatin1String("1"))
                continue;
            switch (failureOf(message)) {
            case Failure::Deadlock: ++j.deadlocks; break;
            // A refused lock is counted only for corrections. For a failed save, it is already
            // counted in failedSaves and is not an error. Any other failure keeps the whole line.
            case Failure::LockRefused: j.correctionsRefused += kind == QLatin1String("C") ? 1 : 0; break;
            case Failure::Other: j.errors << text; break;
            }
        } else if (kind == QLatin1String("FIN"))
            j.finished = true;
    }
    return j;
}

JournalWriter::JournalWriter(const QString& path) : m_file(path)
{
    // Truncating means a rerun with the same path starts a fresh journal.
    m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void JournalWriter::line(const QStringList& fields)
{
    m_file.write((fields.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
    // Flushing each line puts it in the file even if the process is killed right after.
    m_file.flush();
}

void JournalWriter::taking(const QString& idea, qint64 from)
{
    line({QStringLiteral("B"), idea, QString::number(from)});
}

// Written before a save. It is paired with the S or F line that follows.
void JournalWriter::saving(const QString& token) { line({QStringLiteral("A"), token}); }

void JournalWriter::saved(const QString& idea, const QString& token, qint64 order)
{
    line({QStringLiteral("S"), idea, token, QString::number(order)});
}

void JournalWriter::saveFailed(const QString& idea, const QString& message)
{
    line({QStringLiteral("F"), idea, flat(message)});
}

void JournalWriter::held(const QString& idea, qint64 from, qint64 to)
{
    line({QStringLiteral("H"), idea, QString::number(from), QString::number(to)});
}

void JournalWriter::refused(const QString& idea, qint64 from, qint64 to)
{
    line({QStringLiteral("R"), idea, QString::number(from), QString::number(to)});
}

void JournalWriter::searched(const QString& key, int found)
{
    line({QStringLiteral("Q"), key, QString::number(found)});
}

void JournalWriter::corrected(bool done, const QString& message)
{
    line({QStringLiteral("C"), done ? QStringLiteral("1") : QStringLiteral("0"), flat(message)});
}

void JournalWriter::error(const QString& message) { line({QStringLiteral("E"), flat(message)}); }

// The last line of a session that did all its operations.
void JournalWriter::finished() { line({QStringLiteral("FIN")}); }

} // namespace velarin::bench
