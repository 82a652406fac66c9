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
    int saves = 0;
    int lostUpdates = 0;       // saves whose token is missing from their idea's final text
    int phantomSaves = 0;      // tokens in a text whose save did not report success
    int misorderedIdeas = 0;   // ideas whose tokens are not in the order of the commits
    int keyRowMismatches = 0;  // ideas whose key rows differ from their key list
    int unexplainedRefusals = 0;
    QStringList faults;        // one line per broken invariant, for the report

    static Verdict of(const std::vector<WorkerJournal>& journals, const QHash<QString, FinalIdea>& ideas);
    bool sound() const { return faults.isEmpty(); }
};

} // namespace velarin::bench
