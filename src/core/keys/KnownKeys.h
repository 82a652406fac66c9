#pragma once
// The keys already in use in the base, each with the number of ideas that
// carried it when the list was built, in the order they were added.
#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace velarin {

class KnownKeys {
public:
    struct Entry {
        QString key;
        int count;
    };

    void clear();
    // The three sources, in this order: the key table's keys with their counts
    // (most used first), the option "ClefsInitiales", the value lists of the
    // classification and reference fields.  Each stops at the capacity.
    void addCounted(const std::vector<std::pair<QString, int>>& keyCounts);
    void addInitialKeys(const QString& initialKeysOption);
    void addValueList(const QString& valueListOption);

    // A key accepted while the base is open: count 1, unless already known.
    void addKnownKey(const QString& word);
    void removeKey(const QString& key);

    bool contains(const QString& upperKey) const { return m_index.contains(upperKey); }
    int keyCount(const QString& key) const;
    const std::vector<Entry>& entries() const { return m_entries; }

    static constexpr qsizetype kCapacity = 3999999; // characters of the list written out

private:
    bool full() const { return m_length > kCapacity; }
    void append(const QString& upperKey, int count);
    void addItems(const QString& option, bool skipLeadingDigit);

    std::vector<Entry> m_entries;
    QHash<QString, int> m_index;
    qsizetype m_length = 1; // written out: ";count;KEY" per entry, then ";"
};

} // namespace velarin
