#pragma once
// The key table "Analyse": one row per key of each idea's key list, kept in
// step with the lists, and what searches and counts read from it.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace velarin {

class BaseMaintenance;
class Database;
class IdeaBase;
class ErrorReporter;
class StatusIndicator;

using KeyCounts = std::vector<std::pair<QString, int>>;

class KeyTable {
public:
    // Replaces the key rows of one idea by the keys of `keyList` (cut at spaces,
    // "???" meaning none).  Engine errors are thrown (DbError) to the caller,
    // whose transaction they roll back; a key longer than 24 characters fails.
    static void writeIdeaKeys(Database& db, const QString& identifier, const QString& keyList);
    // Lets compaction write the key table again from every idea's key list.
    static void connectCompaction(BaseMaintenance& maintenance, IdeaBase& base);

    // Every distinct key with its number of rows, most frequent first.  Throws.
    static KeyCounts keyCounts(Database& db);
    // The same keys for the key search's list, under the busy state, with the
    // messages of a failed or empty list.
    static QStringList fillKeyList(Database& db, ErrorReporter& errors, StatusIndicator& status);
    // The identifiers of the ideas that carry `key`, the last in index order first.
    static QStringList ideasWithKey(Database& db, ErrorReporter& errors, const QString& key);

    static const QString kEmptyMark; // "???": no keys
};

} // namespace velarin
