#pragma once
// The words that are never keys: the built-in French and English grammatical
// words, then the base's own common nouns ("NomsCommuns").
#include <QSet>
#include <QString>
#include <QStringList>

namespace velarin {

class StopWords {
public:
    // The built-in words followed by `commonNouns` (items cut at spaces and ";").
    // A base open read-only has no stop words.
    void build(bool readOnly, const QString& commonNouns);
    void clear();

    // Adds one word (in capitals) while the list is below its capacity.
    bool add(const QString& upperWord);
    bool contains(const QString& upperWord) const { return m_words.contains(upperWord); }
    int size() const { return static_cast<int>(m_words.size()); }

    // The built-in words, as listed (lower case).
    static QStringList builtInWords();
    static constexpr int kCapacity = 4000000; // characters of the list written out

private:
    QSet<QString> m_words;
    qsizetype m_length = 1; // the list written as ";" then each word and ";"
};

} // namespace velarin
