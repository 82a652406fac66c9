/*
 * Turns the sessions' journals and the shared ideas' final state into a Verdict. countWork adds up
 * what each session did and reports its errors and unfinished work. Then three checks run over the
 * tokens in the texts, the key rows and the refused locks. Every broken rule appends one line to
 * faults, and sound() is true only when none was appended.
 */
#include "team_load/Verdict.h"

#include <QRegularExpression>
#include <algorithm>

namespace velarin::bench {

namespace {

QStringList tokensOf(const QString& text)
{
    // A token is "[p", digits, ".", digits, "]". The tokens are returned in text order, with
    // duplicates kept: "Suite :[p2.7][p1.3]" gives [p2.7], [p1.3].
    static const QRegularExpression token(QStringLiteral("\\[p\\d+\\.\\d+\\]"));
    QStringList tokens;
    for (auto m = token.globalMatch(text); m.hasNext();)
        tokens << m.next().captured();
    return tokens;
}

void checkTexts(const std::vector<WorkerJournal>& journals, const QHash<QString, FinalIdea>& ideas, Verdict& v)
{
    QHash<QString, std::vector<SaveEntry>> savesOf;
    QStringList inDoubt;
    for (const WorkerJournal& j : journals) {
        for (const SaveEntry& s : j.saves)
            savesOf[s.idea].push_back(s);
        if (!j.tokenInDoubt.isEmpty())
            inDoubt << j.tokenInDoubt;
    }
    for (auto it = ideas.cbegin(); it != ideas.cend(); ++it) {
        // An idea with no saves expects nothing, so every token in its text counts as a phantom.
        std::vector<SaveEntry> saves = savesOf.value(it.key());
        // Sorting by order, the sequence value taken at commit, gives the order in which the
        // tokens are expected to appear in the text.
        std::sort(saves.begin(), saves.end(), [](const SaveEntry& a, const SaveEntry& b) { return a.order < b.order; });
        QStringList expected;
        for (const SaveEntry& s : saves)
            expected << s.token;
        QStringList found = tokensOf(it->text);
        // Tokens a journal marks as in doubt are taken out of the found list, so they cannot count
        // as phantoms.
        for (const QString& t : inDoubt)
            found.removeAll(t);
        v.saves += static_cast<int>(saves.size());
        int lost = 0;
        for (const QString& t : expected)
            lost += found.contains(t) ? 0 : 1;
        int phantoms = 0;
        for (const QString& t : found)
            phantoms += expected.contains(t) ? 0 : 1;
        v.lostUpdates += lost;
        v.phantomSaves += phantoms;
        // Lost and phantom tokens are reported first; the order is only judged when both counts
        // are zero. Expected [a, b] and found [b, a] is misordered, and so is found [a, a, b],
        // because a duplicate token breaks the equality.
        if (lost > 0 || phantoms > 0)
            v.faults << QStringLiteral("idée %1 : %2 sauvegarde(s) perdue(s), %3 inconnue(s) ; dernière attendue %4, texte final …%5")
                            .arg(it.key()).arg(lost).arg(phantoms)
                            .arg(expected.value(expected.size() - 1), it->text.right(60));
        else if (found != expected) {
            ++v.misorderedIdeas;
            v.faults << QStringLiteral("idée %1 : sauvegardes dans un autre ordre que leurs validations").arg(it.key());
        }
    }
}

void checkKeyRows(const QHash<QString, FinalIdea>& ideas, Verdict& v)
{
    for (auto it = ideas.cbegin(); it != ideas.cend(); ++it) {
        QStringList list = it->keyList;
        list.removeAll(QStringLiteral("???"));
        QStringList rows = it->keyRows;
        list.sort();
        rows.sort();
        if (list == rows)
            continue;
        ++v.keyRowMismatches;
        v.faults << QStringLiteral("idée %1 : clefs « %2 » mais lignes de clefs « %3 »")
                        .arg(it.key(), list.join(QLatin1Char(' ')), rows.join(QLatin1Char(' ')));
    }
}

// The intervals are half-open: [1, 3) and [3, 5) do not overlap.
bool overlaps(const Interval& a, const Interval& b) { return a.from < b.to && b.from < a.to; }

void checkRefusals(const std::vector<WorkerJournal>& journals, Verdict& v)
{
    for (const WorkerJournal& j : journals) {
        for (const Interval& r : j.refusals) {
            bool held = false;
            for (const WorkerJournal& other : journals) {
                if (other.worker == j.worker)
                    continue;
                for (const Interval& h : other.holds)
                    held = held || ((h.idea.isEmpty() || h.idea == r.idea) && overlaps(h, r));
            }
            if (held)
                continue;
            ++v.unexplainedRefusals;
            v.faults << QStringLiteral("personne %1 : verrou de l'idée %2 refusé alors que personne ne le tenait")
                            .arg(j.worker).arg(r.idea);
        }
    }
}

void countWork(const std::vector<WorkerJournal>& journals, Verdict& v)
{
    for (const WorkerJournal& j : journals) {
        v.refusals += static_cast<int>(j.refusals.size());
        v.failedSaves += j.failedSaves;
        v.searches += j.searches;
        v.corrections += j.corrections;
        v.correctionsRefused += j.correctionsRefused;
        v.deadlocks += j.deadlocks;
        // Refused corrections and deadlocks are counted apart and are not added to operations.
        v.operations += static_cast<int>(j.saves.size() + j.refusals.size()) + j.failedSaves + j.searches
                        + j.corrections;
        for (const QString& e : j.errors)
            v.faults << QStringLiteral("personne %1 : %2").arg(j.worker).arg(e);
        // The killed session is never reported as unfinished.
        if (!j.finished && !j.killed) {
            ++v.unfinished;
            v.faults << QStringLiteral("personne %1 : travail inachevé").arg(j.worker);
        }
    }
}

} // namespace

Verdict Verdict::of(const std::vector<WorkerJournal>& journals, const QHash<QString, FinalIdea>& ideas)
{
    Verdict v;
    // Running countWork first puts the sessions' own errors ahead of the check faults in the
    // report.
    countWork(journals, v);
    checkTexts(journals, ideas, v);
    checkKeyRows(ideas, v);
    checkRefusals(journals, v);
    return v;
}

} // namespace velarin::bench
