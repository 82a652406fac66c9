/*
 * Builds the ordered list of known keys, each with a count, as a vector of entries plus a hash
 * from key to position; append and removeKey keep the two in step. m_length tracks the length of
 * the written-out list, and the bulk adders stop once it passes kCapacity.
 */
#include "core/keys/KnownKeys.h"

#include "core/shell/UpperCase.h"

namespace velarin {

namespace {

qsizetype entryLength(const QString& key, int count)
{
    // Two separators, at least five characters for the count, then the key: "ARBRE" with count 12
    // takes 2 + 5 + 5 = 12, and with count 123456 it takes 2 + 6 + 5 = 13.
    return 2 + std::max<qsizetype>(5, QString::number(count).size()) + key.size();
}

} // namespace

void KnownKeys::clear()
{
    m_entries.clear();
    m_index.clear();
    m_length = 1;
}

void KnownKeys::append(const QString& upperKey, int count)
{
    m_index.insert(upperKey, static_cast<int>(m_entries.size()));
    m_entries.push_back({upperKey, count});
    m_length += entryLength(upperKey, count);
}

void KnownKeys::addCounted(const std::vector<std::pair<QString, int>>& keyCounts)
{
    for (const auto& [key, count] : keyCounts) {
        // full is tested before each add, so the entry that crosses kCapacity is still kept.
        if (full())
            return;
        const QString upper = upperCase(key);
        if (!upper.isEmpty() && !contains(upper))
            append(upper, count);
    }
}

void KnownKeys::addItems(const QString& option, bool skipLeadingDigit)
{
    for (const QString& raw : option.split(QLatin1Char(';'))) {
        if (full())
            return;
        const QString item = upperCase(raw).trimmed();
        if (item.isEmpty() || contains(item))
            continue;
        // Only in value lists: an item starting with 1 to 9 is skipped, so "3 ROUGE" is dropped
        // while "0ABC" is kept.
        if (skipLeadingDigit && item.at(0) >= QLatin1Char('1') && item.at(0) <= QLatin1Char('9'))
            continue;
        append(item, 0);
    }
}

void KnownKeys::addInitialKeys(const QString& initialKeysOption)
{
    addItems(initialKeysOption, false);
}

void KnownKeys::addValueList(const QString& valueListOption) { addItems(valueListOption, true); }

void KnownKeys::addKnownKey(const QString& word)
{
    const QString key = upperCase(word.trimmed());
    if (key.isEmpty() || contains(key))
        return;
    append(key, 1);
}

void KnownKeys::removeKey(const QString& key)
{
    const QString upper = upperCase(key);
    const auto it = m_index.constFind(upper);
    if (it == m_index.cend())
        return;
    const int at = it.value();
    m_length -= entryLength(upper, m_entries[at].count);
    m_entries.erase(m_entries.begin() + at);
    // Erasing shifts every later entry down by one, so the whole index is rebuilt from the vector.
    m_index.clear();
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i)
        m_index.insert(m_entries[i].key, i);
}

int KnownKeys::keyCount(const QString& key) const
{
    const auto it = m_index.constFind(upperCase(key));
    return it == m_index.cend() ? 0 : m_entries[it.value()].count;
}

} // namespace velarin
