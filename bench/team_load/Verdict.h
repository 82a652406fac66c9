#pragma once
// What the load test checks once every session ended: each shared idea's text
// holds the token of every save that succeeded on it, in the order the saves
// committed, and nothing else (a missing token is a lost update); each idea's
// key rows follow its key list; each refused edit lock was held meanwhile by
// another session.
#include "team_load/Journal.h"

#include <QHash>
#include <vector>

namespace velarin::bench {

// The shared ideas as the base holds them at the end.
struct FinalIdea {
    QString text;
    QStringList keyList;  // the words of its "Analyse" field
    QStringList keyRows;  // its rows of the key table
};

struct Verdict {
    // What the sessions did.
    int operations = 0;
    int refusals = 0;
    int failedSaves = 0;
    int searches = 0;
    int corrections = 0;
    int correctionsRefused = 0;
    int deadlocks = 0;         // broken by the server, reported, and the session went on
    int unfinished = 0;        // sessions (other than the killed one) that did not end their work
    // What the checks found.
    int saves = 0;
    int lostUpdates = 0;       // saves whose token is missing from their idea's final text
    int phantomSaves = 0;      // tokens in a text whose save did not report success
    int misorderedIdeas = 0;   // ideas whose tokens are not in the order of the commits
    int keyRowMismatches = 0;  // ideas whose key rows differ from their key list
    int unexplainedRefusals = 0;
    QStringList faults;        // one line per broken rule or error shown, for the report

    static Verdict of(const std::vector<WorkerJournal>& journals, const QHash<QString, FinalIdea>& ideas);
    bool sound() const { return faults.isEmpty(); }
};

} // namespace velarin::bench
