/*
 * Maps statement text to prepared-statement names, each stamped with a use clock for
 * least-recently-used eviction. Names that are pushed out or forgotten gather in m_closing until
 * takeClosing hands them over.
 */
#include "core/storage/pg/PgStatementCache.h"

namespace velarin {

QByteArray PgStatementCache::find(const QByteArray& sql)
{
    const auto it = m_entries.find(sql);
    if (it == m_entries.end())
        return {};
    it->used = ++m_clock;
    return it->name;
}

QByteArray PgStatementCache::add(const QByteArray& sql)
{
    // A linear scan over at most kCapacity entries finds the smallest use stamp.
    if (m_entries.size() >= kCapacity) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        m_closing << oldest->name;
        m_entries.erase(oldest);
    }
    // m_named is never reset, not even by clear, so a new name never clashes with one still
    // waiting to be closed.
    const QByteArray name = "velarin_" + QByteArray::number(++m_named);
    m_entries.insert(sql, {name, ++m_clock});
    return name;
}

// Not listed for closing, since the server never kept it.
void PgStatementCache::drop(const QByteArray& sql) { m_entries.remove(sql); }

void PgStatementCache::forget(const QByteArray& sql)
{
    const auto it = m_entries.find(sql);
    if (it == m_entries.end())
        return;
    m_closing << it->name;
    m_entries.erase(it);
}

void PgStatementCache::forgetAll()
{
    for (const Entry& e : std::as_const(m_entries))
        m_closing << e.name;
    m_entries.clear();
}

QByteArrayList PgStatementCache::takeClosing() { return std::exchange(m_closing, {}); }

void PgStatementCache::clear()
{
    m_entries.clear();
    // The closing list goes too, because the server holds none of those statements.
    m_closing.clear();
}

} // namespace velarin
