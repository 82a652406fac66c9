#pragma once
// The two base-wide corrections of the key vocabulary: eliminating a key and
// replacing a key by another.  Both change every idea that carries the key and
// the key table in one transaction; the word lists and the vocabulary options
// change only once it committed.
#include <QString>

namespace velarin {

class IdeaBase;
class KeyAnalyzer;

class KeyCorrections {
public:
    KeyCorrections(IdeaBase& base, KeyAnalyzer& analyzer) : m_base(base), m_analyzer(analyzer) {}

    bool eliminateKey(const QString& key);
    bool replaceKey(const QString& oldKey, const QString& newKey);

    // A key list without any whole word `key` (each with the character after it).
    static QString removeKeyFromList(const QString& list, const QString& key);

private:
    // Rewrites the key list of every idea that carries `oldKey`; then the key
    // table.  Throws DbError; the caller's transaction rolls it back.
    void rewriteIdeas(const QString& oldKey, const QString& newKey);
    bool runInTransaction(const QString& oldKey, const QString& newKey, const QString& failure);
    void forgetKey(const QString& key);

    IdeaBase& m_base;
    KeyAnalyzer& m_analyzer;
};

} // namespace velarin
